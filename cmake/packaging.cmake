# Packaging with CPack: a Debian package of what `cmake --install` puts in
# place (the zorvand binary and its manual page), installed under /usr.
#
#   cpack -G DEB                                (in the build directory)
#   cmake --build build --target package
#
# The package's dependencies (the C and C++ run-time libraries) are found by
# dpkg-shlibdeps, from dpkg-dev.

set(ZORVAND_PACKAGE_CONTACT "ZORVAND developers <zorvand@localhost>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME zorvand)
set(CPACK_PACKAGE_VENDOR "ZORVAND developers")
set(CPACK_PACKAGE_CONTACT "${ZORVAND_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "door statistics and bulletins for a Remote Access BBS")
set(CPACK_PACKAGE_DESCRIPTION
    "zorvand reads the system log of a Remote Access bulletin-board system, \
kept under DOSBox or dosemu, counts the use of its doors by door and by \
caller, keeps cumulative statistics and writes bulletin screens of the most \
popular doors and the top door users, in ANSI colour and plain form.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS dosbox)

include(CPack)
