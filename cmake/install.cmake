# Where the programs find their data, in the build tree and installed, and what installs.
#
# Installed, the data lies in LOCKROOM_INSTALL_DATADIR (library, art, sounds, icon, and the
# fonts with their licence); each program knows that folder relative to its own, so the
# prefix can be anywhere and moved as a whole. The build tree lays the same folder out as
# share/lockroom beside its programs: links to the source tree's assets, so that an edited
# picture shows without a build, and its own copy of the fonts.
include(GNUInstallDirs)

set(LOCKROOM_INSTALL_GAMEDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
  "Folder of the game below the prefix (games for Debian's layout)")
set(LOCKROOM_INSTALL_TOOLSDIR ${CMAKE_INSTALL_LIBEXECDIR}/lockroom CACHE STRING
  "Folder of the developer tools (driver, screenshots) below the prefix")
set(LOCKROOM_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/lockroom CACHE STRING
  "Folder of the game's data below the prefix (share/games/lockroom for Debian's layout)")
set(LOCKROOM_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/lockroom CACHE STRING
  "Folder of the licences and notices below the prefix")
option(LOCKROOM_INSTALL_STRIP
  "Install stripped programs, their debug info apart in the debug component (OFF for packagers whose tools strip)" ON)
set(LOCKROOM_DEJAVU_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
  "Folder of DejaVu Sans (Debian's fonts-dejavu-core), copied into the game's data")
set(LOCKROOM_DEJAVU_LICENSE /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH
  "DejaVu's licence, shipped beside the fonts")

set(lockroom_share ${CMAKE_BINARY_DIR}/share/lockroom)
foreach(dir library art sounds icon)
  file(MAKE_DIRECTORY ${lockroom_share})
  if(NOT IS_SYMLINK ${lockroom_share}/${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${dir} ${lockroom_share}/${dir} SYMBOLIC)
  endif()
endforeach()
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${LOCKROOM_DEJAVU_DIR}/${font})
    message(FATAL_ERROR "${LOCKROOM_DEJAVU_DIR}/${font} not found: install fonts-dejavu-core or set LOCKROOM_DEJAVU_DIR")
  endif()
  configure_file(${LOCKROOM_DEJAVU_DIR}/${font} ${lockroom_share}/fonts/${font} COPYONLY)
endforeach()
configure_file(${LOCKROOM_DEJAVU_LICENSE} ${lockroom_share}/fonts/LICENSE COPYONLY)

if(NOT TARGET lockroom)
  return()
endif()

# The library compiled from the XML and checked as the game checks it, which a start reads in
# a tenth of the time; the game reads the XML itself when this is missing or not made from it.
file(GLOB lockroom_library_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/library/*.xml
  ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
add_custom_command(OUTPUT ${lockroom_share}/library.bin
  COMMAND lockroom-library-compiler ${CMAKE_SOURCE_DIR}/assets ${lockroom_share}/library.bin
  DEPENDS lockroom-library-compiler ${lockroom_library_sources}
  COMMENT "Compiling the library")
add_custom_target(lockroom_compiled_library ALL DEPENDS ${lockroom_share}/library.bin)
add_dependencies(lockroom lockroom_compiled_library)

# Each program's way to its data, from the folder it is installed in.
function(lockroom_data_from program dir)
  file(RELATIVE_PATH rel ${CMAKE_INSTALL_PREFIX}/${dir} ${CMAKE_INSTALL_PREFIX}/${LOCKROOM_INSTALL_DATADIR})
  target_compile_definitions(${program} PRIVATE LOCKROOM_DATA_FROM_PROGRAM="${rel}")
endfunction()

# Installs a program into `dir` as part of `component`: stripped, with its debug info in
# dir/.debug (where gdb looks, through the program's debug link) as the debug component,
# which only an install that names it gets.
function(lockroom_install_program program dir component)
  lockroom_data_from(${program} ${dir})
  if(NOT LOCKROOM_INSTALL_STRIP)
    install(TARGETS ${program} RUNTIME DESTINATION ${dir} COMPONENT ${component})
    return()
  endif()
  set(out ${CMAKE_BINARY_DIR}/stripped)
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/.debug
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${program}> ${out}/.debug/${program}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --strip-unneeded
      --add-gnu-debuglink=${out}/.debug/${program}.debug $<TARGET_FILE:${program}> ${out}/${program}
    VERBATIM)
  install(PROGRAMS ${out}/${program} DESTINATION ${dir} COMPONENT ${component})
  install(FILES ${out}/.debug/${program}.debug DESTINATION ${dir}/.debug COMPONENT debug
    EXCLUDE_FROM_ALL)
endfunction()

# The game alone: the program, its data, the desktop's entry, icons, metainfo and man page,
# and the licences.
lockroom_install_program(lockroom ${LOCKROOM_INSTALL_GAMEDIR} game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/library ${CMAKE_SOURCE_DIR}/assets/art
  ${CMAKE_SOURCE_DIR}/assets/sounds ${CMAKE_SOURCE_DIR}/assets/icon ${lockroom_share}/fonts
  DESTINATION ${LOCKROOM_INSTALL_DATADIR} COMPONENT game)
install(FILES ${lockroom_share}/library.bin DESTINATION ${LOCKROOM_INSTALL_DATADIR}
  COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/NOTICE
  DESTINATION ${LOCKROOM_INSTALL_DOCDIR} COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/assets/LICENSE DESTINATION ${LOCKROOM_INSTALL_DOCDIR}
  RENAME LICENSE.assets COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/assets/LICENSE-CC-BY-4.0.txt
  DESTINATION ${LOCKROOM_INSTALL_DOCDIR} COMPONENT game)
include(${CMAKE_SOURCE_DIR}/cmake/desktop.cmake)

# The developer tools: the scripted driver and the screenshot tool. The library writer
# stays in the build tree: it writes into the source tree.
lockroom_install_program(lockroom-driver ${LOCKROOM_INSTALL_TOOLSDIR} tools)
lockroom_install_program(lockroom-shots ${LOCKROOM_INSTALL_TOOLSDIR} tools)
