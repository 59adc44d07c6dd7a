# The Debian package: `cpack -G DEB` in a build directory packs whatever
# `cmake --install` installs, under /usr.
set(CPACK_PACKAGE_NAME quorbel)
set(CPACK_PACKAGE_VENDOR "The quorbel developers")
set(CPACK_PACKAGE_CONTACT "${QUORBEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/debian/description.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build tree; the package ships stripped code.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A game, as its menu entry and its manual page's section 6 say too; its
# program is in /usr/games, where lintian expects a game's.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links come from dpkg-shlibdeps. What it cannot
# see: the screens' larger texts and a tooltip need a Traditional Chinese
# face, and Qt's Wayland back end is a plugin of its own (the X11 one comes
# with the Qt GUI library, and serves Wayland desktops through XWayland).
# The screens ask for the Ming faces of AR PL UMing and, failing that, for
# Noto's CJK TC faces (screens/screenfonts.cpp); either package will do,
# the smaller one first.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# Never a package without its libraries: cpack stops when it cannot ask
# dpkg-shlibdeps, and removes a package whose Depends miss the Qt libraries.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-checks.cmake)
set(CPACK_POST_BUILD_SCRIPTS
  ${CMAKE_CURRENT_LIST_DIR}/check-deb-depends.cmake
  ${CMAKE_CURRENT_LIST_DIR}/deb-member-modes.cmake)

# The same bytes from every build of the same source: the package's files
# and directories have the installed modes, which do not depend on the
# umask (CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS), nor do the modes of
# the package's own members (deb-member-modes.cmake); file times come from
# SOURCE_DATE_EPOCH, which bootstrap.sh package sets to the last commit's
# time; the binary holds no build path (cmake/BuildFlags.cmake).

include(CPack)
