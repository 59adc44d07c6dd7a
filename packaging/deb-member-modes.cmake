# Run by cpack after it has packed (CPACK_POST_BUILD_SCRIPTS). A .deb is an
# ar archive of three members, debian-binary, control.tar.gz and
# data.tar.gz, and CPack records in each member's header the mode its file
# got from the umask of whoever packed: 0664 under umask 002, 0644 under 022.
# dpkg ignores that mode, but it makes two packages of the same build
# differ, so every member is set to 0644 here.
#
# An ar archive is "!<arch>\n" and then, for each member, a 60-byte header
# (name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n") and the
# member's bytes, padded to an even length.
set(mode_field "100644  ")

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$" OR NOT EXISTS ${package})
    continue()
  endif()
  set(mode_file ${package}.mode)
  file(WRITE ${mode_file} "${mode_field}")
  file(READ ${package} magic LIMIT 8 HEX)
  if(NOT magic STREQUAL "213c617263683e0a")
    message(FATAL_ERROR "${package} is not an ar archive")
  endif()
  file(SIZE ${package} package_size)
  set(offset 8)
  while(offset LESS package_size)
    file(READ ${package} header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
    endif()
    if(NOT mode STREQUAL mode_field)
      math(EXPR mode_offset "${offset} + 40")
      execute_process(
        COMMAND dd of=${package} bs=1 seek=${mode_offset} conv=notrunc status=none
        INPUT_FILE ${mode_file}
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "${package}: could not set the mode of a member (dd: ${status})")
      endif()
    endif()
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
  file(REMOVE ${mode_file})
endforeach()
