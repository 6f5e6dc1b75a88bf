# The dependency arrows between the libraries of src/, kept as data and checked at configure
# time. Headers reach a library only through its links (r01_publish_headers: its own folders,
# and what the libraries it links publish or pass on PUBLIC), so an #include against an arrow
# does not compile; this check keeps the links themselves to the arrows: a library that links
# a library of ours its row does not name, or a library of ours without a row, fails the
# configure.
#
#   r01_arrows(r01_lookup r01_forms r01_data r01_dac)   # r01_lookup may link these three
#   r01_check_arrows()                                    # once every library is defined

function(r01_arrows library)
  set_property(GLOBAL APPEND PROPERTY r01_arrow_libraries ${library})
  set_property(GLOBAL PROPERTY r01_arrows_of_${library} ${ARGN})
endfunction()

function(r01_check_arrows)
  get_property(published GLOBAL PROPERTY r01_published_libraries)
  get_property(declared GLOBAL PROPERTY r01_arrow_libraries)
  set(ours ${published} ${declared})
  list(REMOVE_DUPLICATES ours)
  set(faults)
  foreach(library IN LISTS ours)
    if(NOT library IN_LIST declared)
      list(APPEND faults "${library} has no row")
      continue()
    endif()
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${library} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${library} LINK_LIBRARIES)
    endif()
    get_property(allowed GLOBAL PROPERTY r01_arrows_of_${library})
    foreach(other IN LISTS links)
      if(other IN_LIST ours AND NOT other IN_LIST allowed)
        list(APPEND faults "${library} links ${other}")
      endif()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Against the dependency arrows of src/CMakeLists.txt:\n  ${text}")
  endif()
endfunction()
