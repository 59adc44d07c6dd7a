# The compiler and linker flags that do not depend on the target: the
# preprocessor flags of the environment, and, for the package's build, the
# distribution's hardening and a binary that does not depend on where it
# was built.
#
# Included by the top-level CMakeLists.txt before any target is defined.
# The distribution's flags go into the directory's CMAKE_CXX_FLAGS and
# linker flags ahead of whatever the caller gave there, so that the
# caller's own flags and the build type's come later on the command line
# and win over them.

# CMake takes CXXFLAGS and LDFLAGS from the environment at the first
# configure, but not CPPFLAGS: without this, Debian's _FORTIFY_SOURCE, for
# one, never reached the compiler. A flag the caller's CXXFLAGS hold
# already (debhelper adds CPPFLAGS to them) is not given twice.
if(NOT DEFINED CACHE{QUORBEL_CPPFLAGS})
  set(QUORBEL_CPPFLAGS "$ENV{CPPFLAGS}" CACHE STRING
    "Preprocessor flags for every compilation: CPPFLAGS at the first configure")
endif()
separate_arguments(quorbel_cppflags UNIX_COMMAND "${QUORBEL_CPPFLAGS}")
separate_arguments(quorbel_given_cxxflags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
foreach(flag IN LISTS quorbel_cppflags)
  if(NOT flag IN_LIST quorbel_given_cxxflags)
    string(APPEND CMAKE_CXX_FLAGS " ${flag}")
  endif()
endforeach()

option(QUORBEL_RELEASE_FLAGS
  "Build as the package is built: the distribution's hardening flags (dpkg-buildflags) and no build path in the binary"
  OFF)

if(NOT QUORBEL_RELEASE_FLAGS)
  return()
endif()

# A distribution's own build (debhelper configures with CMAKE_BUILD_TYPE
# None and passes its flags in the environment) decides every flag itself.
string(TOUPPER "${CMAKE_BUILD_TYPE}" quorbel_build_type)
if(quorbel_build_type STREQUAL "NONE")
  message(STATUS "Build type None: the flags given are used as they are, nothing is added")
  return()
endif()

find_program(QUORBEL_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(QUORBEL_DPKG_BUILDFLAGS)

# Prints dpkg-buildflags' value of $kind into $out, as a list.
function(quorbel_dpkg_buildflags kind out)
  # Every hardening feature, unless the caller chose others.
  set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
  if(maint_options STREQUAL "")
    set(maint_options "hardening=+all")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
            ${QUORBEL_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${status})")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  # dpkg-buildflags maps its own working directory out of the binary; the
  # source and build trees are mapped below instead.
  list(FILTER flags EXCLUDE REGEX "^-f(file|debug|macro)-prefix-map=")
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

if(QUORBEL_DPKG_BUILDFLAGS)
  quorbel_dpkg_buildflags(CPPFLAGS dpkg_cppflags)
  quorbel_dpkg_buildflags(CXXFLAGS dpkg_cxxflags)
  quorbel_dpkg_buildflags(LDFLAGS dpkg_ldflags)
  list(JOIN dpkg_cppflags " " dpkg_cppflags)
  list(JOIN dpkg_cxxflags " " dpkg_cxxflags)
  list(JOIN dpkg_ldflags " " dpkg_ldflags)
  message(STATUS "Hardened by dpkg-buildflags: ${dpkg_cxxflags} ${dpkg_cppflags}; linked with ${dpkg_ldflags}")
  set(CMAKE_CXX_FLAGS "${dpkg_cxxflags} ${dpkg_cppflags} ${CMAKE_CXX_FLAGS}")
  foreach(kind IN ITEMS EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS "${dpkg_ldflags} ${CMAKE_${kind}_LINKER_FLAGS}")
  endforeach()
else()
  message(STATUS "dpkg-buildflags not found: built with the compiler's own defaults, not hardened further")
endif()

# The build path stays out of the debug information and of every string in
# the binary, so that two builds of the same source in different places give
# the same bytes. A build tree inside the source tree is mapped with it.
set(quorbel_path_maps "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE quorbel_build_inside)
if(NOT quorbel_build_inside)
  string(APPEND quorbel_path_maps " -ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()
string(APPEND CMAKE_CXX_FLAGS " ${quorbel_path_maps}")
