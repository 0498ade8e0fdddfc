# Starts an installed game from where it was put, headless, and plays it.
#
# cmake -DBUILD_DIR=... -DGAMEDIR=... -DTOOLSDIR=... -DDATADIR=... -P install_test.cmake
#   installs the build's components one at a time into a fresh temporary prefix: the game
#   alone (stripped, nothing of the tools), then the tools, then the debug info.
# cmake -DROOT=... -DGAMEDIR=... -DTOOLSDIR=... -DDATADIR=... -P install_test.cmake
#   the same checks of what is already in ROOT, a package unpacked there.
#
# Either way the game runs until it is told to end, the driver plays a few taps into the
# game, the game refuses to start when its library is broken, missing, or not beside it at
# all, and text is drawn with the fonts of the install.
if(ROOT)
  set(root "${ROOT}")
  set(ours FALSE)
else()
  string(RANDOM LENGTH 8 tag)
  set(root "/tmp/lockroom_install_${tag}")
  set(ours TRUE)
  file(REMOVE_RECURSE "${root}")
endif()
set(game "${root}/${GAMEDIR}/lockroom")
set(driver "${root}/${TOOLSDIR}/lockroom-driver")
set(data "${root}/${DATADIR}")

set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
# The game keeps its first frame's pictures in the user's cache; not this user's.
set(ENV{XDG_CACHE_HOME} "${root}/cache")
# In a sanitizer build the window's graphics driver leaves allocations made from code it
# generated at run time, which no suppression can name; the programs' leaks are the tests'
# business, in process, and memory errors are still caught here.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")

function(fail why)
  if(ours)
    file(REMOVE_RECURSE "${root}")
  endif()
  message(FATAL_ERROR "${why}")
endfunction()

function(install_component component)
  execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${root}"
    --component ${component} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("installing the ${component} component into ${root} failed: ${err}")
  endif()
endfunction()

# SDL turns the TERM into a quit, which the game answers by ending with status 0; a game
# that could not start would have ended at once with its refusal.
function(expect_game_starts program)
  execute_process(COMMAND timeout --preserve-status -s TERM 1 "${program}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR err MATCHES "lockroom:")
    fail("the installed game did not start (status ${rc}): ${err}")
  endif()
endfunction()

function(expect_refusal program said why)
  execute_process(COMMAND timeout --preserve-status -s TERM 5 "${program}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${said}")
    fail("the game did not refuse to start ${why} (status ${rc}): ${err}")
  endif()
endfunction()

if(ours)
  install_component(game)
  file(GLOB in_gamedir RELATIVE "${root}/${GAMEDIR}" "${root}/${GAMEDIR}/*")
  if(NOT in_gamedir STREQUAL "lockroom" OR EXISTS "${driver}")
    fail("the game alone installed more than the game: ${in_gamedir}")
  endif()
  execute_process(COMMAND readelf -S "${game}" OUTPUT_VARIABLE sections)
  if(sections MATCHES "\\.debug_info" OR NOT sections MATCHES "\\.gnu_debuglink")
    fail("the installed game is not stripped with a link to its debug info")
  endif()
endif()
expect_game_starts("${game}")

# A lone copy of the program, with no data beside it, does not go looking for a tree.
string(RANDOM LENGTH 8 tag)
set(lone "/tmp/lockroom_lone_${tag}")
file(MAKE_DIRECTORY "${lone}/games")
file(COPY "${game}" DESTINATION "${lone}/games")
expect_refusal("${lone}/games/lockroom" "lockroom: .*/library: library folder not found"
  "without its data")
file(REMOVE_RECURSE "${lone}")

if(ours)
  install_component(tools)
  install_component(debug)
  if(NOT EXISTS "${root}/${GAMEDIR}/.debug/lockroom.debug")
    fail("the debug component put no ${GAMEDIR}/.debug/lockroom.debug")
  endif()
endif()
file(WRITE "${root}/play.txt" "expect gameAll label start
tap gameAll.playbtn
expect gameAll label how
tap gameAll.skipbtn
expect gameAll.games label main
tap gameAll.games.m1
expect gameAll.games label f4
tap gameAll.games.**.bowl
wait until gameAll.games.speedControl.Bowl visible
expect held Bowl
shot ${root}/bowl.png
")
execute_process(COMMAND "${driver}" "${root}/play.txt"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS "${root}/bowl.png")
  fail("the installed driver did not play the script (status ${rc}): ${out}${err}")
endif()
if(err MATCHES "text: cannot open")
  fail("the installed driver drew no text: ${err}")
endif()

# Without the fonts of the install there is no text: they are read from there.
file(RENAME "${data}/fonts" "${data}/fonts.away")
execute_process(COMMAND "${driver}" "${root}/play.txt" OUTPUT_QUIET ERROR_VARIABLE err)
file(RENAME "${data}/fonts.away" "${data}/fonts")
if(NOT err MATCHES "text: cannot open ${data}/fonts/DejaVuSans")
  fail("the installed driver did not read the fonts of its install: ${err}")
endif()

# Broken in the install only: a refusal proves the game reads the data installed beside it,
# and that the library compiled from the XML before it was broken is not taken.
set(rootXml "${data}/library/root.xml")
if(NOT EXISTS "${rootXml}")
  fail("no ${rootXml} installed")
endif()
if(NOT EXISTS "${data}/library.bin")
  fail("no compiled library installed beside the library")
endif()
file(READ "${rootXml}" text)
string(REPLACE "<clip name=\"AppRoot\">" "<clip name=\"Root\">" text "${text}")
file(WRITE "${rootXml}" "${text}")
expect_refusal("${game}" "lockroom: ${data}/library: clip AppRoot: missing"
  "on its broken library")
file(REMOVE_RECURSE "${data}/library")
expect_refusal("${game}" "lockroom: ${data}/library: library folder not found"
  "without its library")

if(ours)
  file(REMOVE_RECURSE "${root}")
endif()
