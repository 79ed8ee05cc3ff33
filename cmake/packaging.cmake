# Packaging with CPack: a Debian package of what `cmake --install` puts in
# place (the zorvand binary, its manual page, the copyright file, the
# changelog, the operations files and the bulletin templates of examples/
# and the one lintian override), installed under /usr.
#
#   cpack -G DEB                                (in the build directory)
#   cmake --build build --target package
#
# The package's dependencies (the C and C++ run-time libraries) are found by
# dpkg-shlibdeps, from dpkg-dev.

set(ZORVAND_PACKAGE_CONTACT "ZORVAND developers <zorvand@localhost>"
    CACHE STRING "Maintainer named in the Debian package")
set(ZORVAND_DEBIAN_VERSION "${PROJECT_VERSION}-1")
# The day this version was released, as the changelog writes it; fixed, so
# that the same source always makes the same package.
set(ZORVAND_RELEASE_DATE "Sun, 20 Dec 2026 00:00:00 +0000")

# The Debian copyright file, made from LICENSE: the notice, then the licence
# under its Debian name (Expat, the MIT licence), every line indented by one
# space and every empty line written " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE ZORVAND_LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" ZORVAND_COPYRIGHT "${ZORVAND_LICENSE}")
set(ZORVAND_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" ZORVAND_LICENSE_TEXT "${ZORVAND_LICENSE}")
string(STRIP "${ZORVAND_LICENSE_TEXT}" ZORVAND_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" ZORVAND_LICENSE_TEXT "${ZORVAND_LICENSE_TEXT}")
string(REPLACE "\n" "\n " ZORVAND_LICENSE_TEXT " ${ZORVAND_LICENSE_TEXT}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in
               ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
               ${PROJECT_BINARY_DIR}/debian/changelog.Debian @ONLY)

# Installed where Debian keeps them; the changelog compressed to the most,
# without a name or time stamp (gzip -9n), as lintian asks.
include(GNUInstallDirs)
find_program(ZORVAND_GZIP gzip)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(ZORVAND_GZIP)
  set(compressedChangelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
  add_custom_command(
    OUTPUT ${compressedChangelog}
    COMMAND ${ZORVAND_GZIP} -9 -n -f -k ${PROJECT_BINARY_DIR}/debian/changelog.Debian
    DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
  add_custom_target(zorvand_debian_changelog ALL DEPENDS ${compressedChangelog})
  install(FILES ${compressedChangelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
# The files a sysop copies and adapts to run zorvand every night: a systemd
# service and timer, a crontab line and a logrotate snippet.
set(ZORVAND_OPERATIONS_FILES zorvand.service zorvand.timer zorvand.crontab zorvand.logrotate)
list(TRANSFORM ZORVAND_OPERATIONS_FILES PREPEND ${PROJECT_SOURCE_DIR}/examples/)
install(FILES ${ZORVAND_OPERATIONS_FILES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# The bulletin templates: one per bulletin that gives the classic look, and
# one in a look of its own, to start a sysop's own from.
set(ZORVAND_TEMPLATE_FILES DOORS.ANS USERS.ANS WEEK.ANS MONTH.ANS TIME.ANS NEON.ANS README.md)
list(TRANSFORM ZORVAND_TEMPLATE_FILES PREPEND ${PROJECT_SOURCE_DIR}/examples/templates/)
install(FILES ${ZORVAND_TEMPLATE_FILES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/templates)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME zorvand)

set(CPACK_PACKAGE_NAME zorvand)
set(CPACK_PACKAGE_VENDOR "ZORVAND developers")
set(CPACK_PACKAGE_CONTACT "${ZORVAND_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "door statistics and bulletins for a Remote Access BBS")
# The long description: lines within lintian's 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "zorvand reads the system log of a Remote Access bulletin-board system,
kept under DOSBox or dosemu, and counts the use of its doors by door and
by caller. It keeps cumulative statistics and writes bulletin screens of
the most popular doors and the top door users, in ANSI colour and plain
form, for the BBS to show to its callers.")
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
