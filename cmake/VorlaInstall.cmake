# What `cmake --install` puts under the prefix on Linux: what a user gets.
#   lib/vst3/VORLA.vst3, lib/lv2/VORLA.lv2   the plug-in bundles, where hosts look
#   share/vst3/presets/Quillmarsh/VORLA/     the factory presets as VST 3 preset files
#   bin/vorla-render                         the renderer, and its page
#   share/man/man1/vorla-render.1            (made from its --help text)
#   share/doc/vorla/                         README, manual, CHANGELOG, LICENSE, THIRD-PARTY
# The bundles' folders are the hosts' conventions, <prefix>/lib/<format>, not the
# library folder (lib64, lib/x86_64-linux-gnu): hosts scan lib/vst3, lib/lv2 and
# lib/clap. A distribution whose hosts look elsewhere sets VORLA_INSTALL_VST3DIR,
# VORLA_INSTALL_LV2DIR and VORLA_INSTALL_CLAPDIR.
set(CMAKE_INSTALL_DOCDIR share/doc/vorla CACHE PATH "Documentation (share/doc/vorla)")
include(GNUInstallDirs)
foreach(format VST3 LV2 CLAP)
  string(TOLOWER ${format} folder)
  set(VORLA_INSTALL_${format}DIR lib/${folder} CACHE STRING "Folder under the prefix for the ${format} bundle")
endforeach()
# Where the installed vorla-render finds the installed VST3 bundle: relative to its own
# folder, so the tree works wherever it is installed (--prefix, DESTDIR, a package), or
# the folder itself where a distribution names an absolute one.
if(IS_ABSOLUTE ${VORLA_INSTALL_VST3DIR})
  set(VORLA_INSTALL_VST3DIR_FROM_BINDIR ${VORLA_INSTALL_VST3DIR})
else()
  file(RELATIVE_PATH VORLA_INSTALL_VST3DIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_PREFIX}/${VORLA_INSTALL_VST3DIR})
endif()

# vorla_install_bundle(FORMAT FOLDER): installs a bundle folder where FORMAT's hosts
# look (FORMAT is VST3, LV2 or CLAP).
function(vorla_install_bundle format folder)
  install(DIRECTORY ${folder} DESTINATION ${VORLA_INSTALL_${format}DIR} USE_SOURCE_PERMISSIONS)
endfunction()

# Called once every target is defined. `vorla_installed` builds everything the rules
# install, and nothing else.
function(vorla_install_finish)
  add_custom_target(vorla_installed)
  add_dependencies(vorla_installed vorla_bundle vorla_vst3_presets)
  if(WIN32)
    return()  # the prefix is the hosts' VST3 folder: the bundle alone
  endif()
  if(TARGET vorla-render)
    install(TARGETS vorla-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    set(page ${CMAKE_BINARY_DIR}/installed/vorla-render.1)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:vorla-render> -DNAME=vorla-render
        "-DSUMMARY=render sound files through the VORLA equaliser" -DVERSION=${PROJECT_VERSION}
        -DOUTPUT=${page} -P ${PROJECT_SOURCE_DIR}/cmake/HelpToMan.cmake
      DEPENDS vorla-render ${PROJECT_SOURCE_DIR}/cmake/HelpToMan.cmake
      COMMENT "Writing the manual page ${page} from vorla-render --help"
      VERBATIM)
    add_custom_target(vorla_man ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    add_dependencies(vorla_installed vorla-render vorla_man)
  endif()

  set(docs README.md CHANGELOG.md LICENSE THIRD-PARTY.md docs/manual.md)
  list(TRANSFORM docs PREPEND ${PROJECT_SOURCE_DIR}/)
  install(FILES ${docs} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/manual DESTINATION ${CMAKE_INSTALL_DOCDIR})  # the manual's plots
endfunction()
