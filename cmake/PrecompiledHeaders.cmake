# Precompiled headers shared by a group of targets that compile alike (the libraries; the test
# binaries). Parsing a header of all QtCore once saves about a third of each file's compile
# time, but making it takes as long as three ordinary files, so with GCC one target of the
# group makes it and the others reuse it. That target must be the one with the fewest macro
# definitions: GCC takes a header made without a macro the file defines (QT_GUI_LIB...), but
# refuses one made with a macro the file lacks ("not used because `QT_SQL_LIB' not defined").
# Clang refuses any difference, so there each target makes its own.
#
#   r01_precompile_headers(DONOR r01_hostdb_translator TARGETS r01_dac ... HEADERS <QtCore/QtCore>)
function(r01_precompile_headers)
  cmake_parse_arguments(ARG "" "DONOR" "TARGETS;HEADERS" ${ARGN})
  target_precompile_headers(${ARG_DONOR} PRIVATE ${ARG_HEADERS})
  foreach(target IN LISTS ARG_TARGETS)
    # The Windows build has no command-line tool; a target this build lacks has nothing to share.
    if(target STREQUAL ARG_DONOR OR NOT TARGET ${target})
      continue()
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_precompile_headers(${target} REUSE_FROM ${ARG_DONOR})
    else()
      target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
    endif()
  endforeach()
endfunction()
