# What `cmake --install BUILD [--prefix DIR]` puts where.
#
# Linux (GNU layout): bin/r01 and bin/r01-host; the library in lib (lib/<multiarch> under /usr);
# include/r01module.h; share/doc/r01module/examples: the sample settings r01.ini.sample and the
# example host in C. r01-host finds the installed library through its run path.
#
# Windows (the deploy folder's flat layout): r01module.dll, r01-winhost.exe and r01.ini.sample
# side by side, the header in include/. The Qt DLLs and plug-ins the library needs are added by
# scripts/windows/deploy.sh, which also writes LEIA-ME.txt.
include(GNUInstallDirs)
set(r01_example_dir ${CMAKE_INSTALL_DATADIR}/doc/r01module/examples)
if(WIN32)
  install(TARGETS r01module r01-winhost RUNTIME DESTINATION . LIBRARY DESTINATION . ARCHIVE DESTINATION lib)
  install(FILES ${PROJECT_SOURCE_DIR}/src/module/r01module.h DESTINATION include)
  install(FILES ${PROJECT_SOURCE_DIR}/scripts/windows/r01.ini.sample DESTINATION .)
else()
  install(TARGETS r01module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(TARGETS r01 r01-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  file(RELATIVE_PATH r01_bin_to_lib /r01/${CMAKE_INSTALL_BINDIR} /r01/${CMAKE_INSTALL_LIBDIR})
  set_target_properties(r01-host PROPERTIES INSTALL_RPATH "$ORIGIN/${r01_bin_to_lib}")
  target_compile_definitions(r01-host PRIVATE R01_HOST_LIBRARY_DIR="${r01_bin_to_lib}")
  install(FILES ${PROJECT_SOURCE_DIR}/src/module/r01module.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/src/data/r01.ini.sample
                ${PROJECT_SOURCE_DIR}/tools/r01-example-host/r01_example_host.c
                ${PROJECT_SOURCE_DIR}/tools/r01-example-host/README.md
          DESTINATION ${r01_example_dir})
endif()
