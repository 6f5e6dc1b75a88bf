# Each library publishes only its own folders of src/: its include root in the build tree holds
# links to those folders alone. A target therefore reaches the headers of its own folders and
# of the libraries it links, and nothing else: an #include that goes against the dependency
# arrows does not compile.
#
#   r01_publish_headers(r01_report report/model report/generation ...)
#
# Folders are relative to src/ and are included as written there ("report/model/Band.h").
function(r01_publish_headers target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${folder})
      message(FATAL_ERROR "r01_publish_headers(${target}): src/${folder} is not a folder")
    endif()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
  # The libraries of ours, for the dependency arrows' check (DependencyArrows.cmake).
  set_property(GLOBAL APPEND PROPERTY r01_published_libraries ${target})
endfunction()
