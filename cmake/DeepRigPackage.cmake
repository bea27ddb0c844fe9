# What `cmake --install` puts where, and the Debian package CPack makes of it
# (tools/package.sh). The layout is Debian's for games: the program in
# games/, its content in share/games/deeprig, found from the program's own
# folder (see main.cpp), so an unpacked package runs wherever it lies.

set(DEEPRIG_APP_ID org.deeprig.DeepRig)
set(DEEPRIG_INSTALL_GAMESDIR games)
set(DEEPRIG_INSTALL_CONTENTDIR ${CMAKE_INSTALL_DATADIR}/games/deeprig)
set(DEEPRIG_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(DEEPRIG_PACKAGED ${CMAKE_BINARY_DIR}/packaging)

# The icons, painted from the game's own pixel map at each size.
add_executable(deeprig_icon packaging/PaintIcon.cpp)
target_link_libraries(deeprig_icon PRIVATE engine_render engine_sdl)
deeprig_warnings(deeprig_icon)
set(deeprig_icon_map ${CMAKE_SOURCE_DIR}/content/icon/deeprig.txt)
set(deeprig_icon_files)
foreach(size 48 128 256 512)
  set(png ${DEEPRIG_PACKAGED}/icons/${size}x${size}/${DEEPRIG_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEEPRIG_PACKAGED}/icons/${size}x${size}
    COMMAND deeprig_icon ${deeprig_icon_map} ${size} ${png}
    DEPENDS deeprig_icon ${deeprig_icon_map}
    COMMENT "Painting the ${size} px icon" VERBATIM)
  list(APPEND deeprig_icon_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian wants manual pages and changelogs compressed, without a time stamp.
find_program(DEEPRIG_GZIP gzip REQUIRED)
set(deeprig_gzipped)
foreach(pair "deeprig.6|deeprig.6.gz" "changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${DEEPRIG_PACKAGED}/${to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEEPRIG_PACKAGED}
    COMMAND ${DEEPRIG_GZIP} -9nc ${DEEPRIG_PACKAGING}/${from} > ${DEEPRIG_PACKAGED}/${to}
    DEPENDS ${DEEPRIG_PACKAGING}/${from} VERBATIM)
  list(APPEND deeprig_gzipped ${DEEPRIG_PACKAGED}/${to})
endforeach()
add_custom_target(deeprig_package_files ALL DEPENDS ${deeprig_icon_files} ${deeprig_gzipped})

install(TARGETS deeprig RUNTIME DESTINATION ${DEEPRIG_INSTALL_GAMESDIR})
install(DIRECTORY content/ DESTINATION ${DEEPRIG_INSTALL_CONTENTDIR} PATTERN README.md EXCLUDE)
install(FILES ${DEEPRIG_PACKAGING}/${DEEPRIG_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DEEPRIG_PACKAGING}/${DEEPRIG_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DEEPRIG_PACKAGED}/deeprig.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${DEEPRIG_PACKAGING}/copyright ${DEEPRIG_PACKAGED}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/deeprig)
# The findings lintian reports that are not faults (packaging/README.md).
install(FILES ${DEEPRIG_PACKAGING}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME deeprig)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME deeprig)
set(CPACK_PACKAGE_VENDOR "The Deep Rig developers")
set(CPACK_PACKAGE_CONTACT "The Deep Rig developers <team@deeprig.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://deeprig.org/)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "side-view mining game
Deep Rig is a single-player 2D side-view mining game. Drive a drilling rig
built from five upgradeable components down through an endless world, fill
the cargo hold with ore, sell it at the surface base, upgrade the rig and
defend the base against the monsters that come for it.

All text in the game is Chinese. It plays with the keyboard, the mouse,
touch or a gamepad.")
# The libraries come from the program's own links; SDL_mixer is opened only
# when a sound device is, and the font is data, so both are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
