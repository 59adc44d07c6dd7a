# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): without
# dpkg-shlibdeps, CPack would write a Debian package that lists none of the
# libraries the program links, one that installs and then cannot start.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(QUORBEL_SHLIBDEPS dpkg-shlibdeps)
  find_program(QUORBEL_FILE file)
  if(NOT QUORBEL_SHLIBDEPS OR NOT QUORBEL_FILE)
    message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps (package dpkg-dev) and file, "
      "to list the libraries quorbel links among its dependencies; install them "
      "(bash scripts/bootstrap.sh package does) and pack again.")
  endif()
endif()
