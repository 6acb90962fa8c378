# What the programs need beside themselves, in the build tree and installed.
# The programs look for Languages.ini, the language files and the help in
# their own folder, else in ../share/corvane-timer/ (core/program_folder.h).
# ctimer and corvane-timer install themselves (cli/, app/); this adds the
# rest.

include(GNUInstallDirs)

set(CTIMER_PROGRAM_FILES
  ${PROJECT_SOURCE_DIR}/lang/Languages.ini
  ${PROJECT_SOURCE_DIR}/lang/Deutsch.lng
)
set(CTIMER_HELP_DIR ${PROJECT_SOURCE_DIR}/help)

install(FILES ${PROJECT_SOURCE_DIR}/assets/corvane-timer.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/corvane-timer.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/assets/org.corvane.timer.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CTIMER_PROGRAM_FILES}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane-timer)
install(DIRECTORY ${CTIMER_HELP_DIR}/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane-timer/help)

# In the build tree: copied beside each program at every build (cheap, and a
# changed language file or help page is never stale).
function(ctimer_copy_program_files target)
  if(NOT TARGET ${target})
    return()
  endif()
  set(copy ${target}_program_files)
  add_custom_target(${copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/help
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CTIMER_PROGRAM_FILES} $<TARGET_FILE_DIR:${target}>
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CTIMER_HELP_DIR} $<TARGET_FILE_DIR:${target}>/help
    COMMENT "Language files and help beside ${target}"
    VERBATIM)
  add_dependencies(${target} ${copy})
endfunction()

ctimer_copy_program_files(corvane-timer)
ctimer_copy_program_files(ctimer)
