# `cpack -G DEB` in the build folder makes corvane-timer_VERSION_ARCH.deb from
# the install rules: both programs, desktop entry, icon, metainfo, language
# files and help, with the copyright file and changelog Debian wants.

include(GNUInstallDirs)

set(CTIMER_PACKAGE_CONTACT "Corvane Timer developers <timer@corvane.example>"
    CACHE STRING "Maintainer named in the Debian package")

# Debian keeps a package's changelog compressed, without a time stamp.
set(CTIMER_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/package/changelog.gz)
add_custom_command(
  OUTPUT ${CTIMER_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/package
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/deb/changelog > ${CTIMER_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/deb/changelog
  COMMENT "Compressing the package changelog")
add_custom_target(ctimer_package_changelog ALL DEPENDS ${CTIMER_CHANGELOG_GZ})
# The manual pages, compressed the same way.
set(CTIMER_MAN_PAGES)
foreach(page corvane-timer ctimer)
  set(gz ${PROJECT_BINARY_DIR}/package/${page}.1.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/package
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/man/${page}.1 > ${gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/man/${page}.1
    COMMENT "Compressing the manual page of ${page}")
  list(APPEND CTIMER_MAN_PAGES ${gz})
endforeach()
add_custom_target(ctimer_package_man ALL DEPENDS ${CTIMER_MAN_PAGES})
install(FILES ${CTIMER_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/deb/copyright ${CTIMER_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvane-timer)

set(CPACK_PACKAGE_NAME corvane-timer)
set(CPACK_PACKAGE_VENDOR "Corvane")
set(CPACK_PACKAGE_CONTACT "${CTIMER_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal working-time recorder")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Record the working day with Begin, Break, Continue and End. Corvane Timer
keeps one file per month and shows today's and the month's working time,
breaks, overtime against daily targets, the balance carried over and the
salary it is worth. Days can be edited or marked as vacation, illness,
sliding day or public holiday; months export as text, HTML and CSV and can
be protected with a password.
.
The package holds the desktop program corvane-timer and the ctimer command
for scripts, terminals and status bars.")
# The libraries come from dpkg-shlibdeps; the windows are laid out for
# Liberation Sans' letter widths.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_GENERATOR DEB)

include(CPack)
