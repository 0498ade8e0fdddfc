# The game on a Linux desktop: its entry in the menus, hicolor icons made from our one
# picture, AppStream metainfo and the man page, all in the game component.
find_program(LOCKROOM_RSVG_CONVERT rsvg-convert REQUIRED)

set(lockroom_icon_svg ${CMAKE_SOURCE_DIR}/assets/icon/lockroom.svg)
set(lockroom_icon_sizes 16 22 24 32 48 64 128 256 512)
set(lockroom_icons)
foreach(size ${lockroom_icon_sizes})
  set(png ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/lockroom.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
    COMMAND ${LOCKROOM_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${lockroom_icon_svg}
    DEPENDS ${lockroom_icon_svg}
    COMMENT "Icon at ${size} x ${size}"
    VERBATIM)
  list(APPEND lockroom_icons ${png})
endforeach()
add_custom_target(lockroom_icons ALL DEPENDS ${lockroom_icons})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
  COMPONENT game)
install(FILES ${lockroom_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  COMPONENT game)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/example.lockroom_games.lockroom.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/example.lockroom_games.lockroom.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# The man page names the folders of this build's layout.
set(LOCKROOM_MAN_DATADIR ${CMAKE_INSTALL_PREFIX}/${LOCKROOM_INSTALL_DATADIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/lockroom.6.in ${CMAKE_BINARY_DIR}/man/lockroom.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/man/lockroom.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
  COMPONENT game)
