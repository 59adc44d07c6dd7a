# Run by cpack after it has packed (CPACK_POST_BUILD_SCRIPTS): a package
# whose Depends do not name the Qt libraries quorbel links is removed again,
# with the reason, and so is an earlier one of the same name, which would
# pass for it.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  execute_process(COMMAND dpkg-deb --field ${package} Depends
    OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  set(missing)
  foreach(library IN ITEMS libqt6core6 libqt6gui6 libqt6widgets6)
    # libqt6core6t64 on Debian 13, where the library was renamed for its 64-bit time.
    if(NOT depends MATCHES "(^|, )${library}(t64)?( |,|$)")
      list(APPEND missing ${library})
    endif()
  endforeach()
  if(NOT status EQUAL 0 OR missing)
    get_filename_component(name ${package} NAME)
    file(REMOVE ${package} ${CPACK_PACKAGE_DIRECTORY}/${name})
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "${package} does not depend on ${missing} (Depends: ${depends}); "
      "it would install without the libraries quorbel needs, so it was removed.")
  endif()
endforeach()
