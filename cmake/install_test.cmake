# cmake -DBUILD_DIR=... -P install_test.cmake: installs the build into a fresh temporary
# prefix and starts what was installed there, headless: the game runs until it is told to
# end, refuses a library broken in its own prefix, and the driver plays a tiny script.
string(RANDOM LENGTH 8 tag)
set(prefix "/tmp/lockroom_install_${tag}")
file(REMOVE_RECURSE "${prefix}")

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install into ${prefix} failed: ${err}")
endif()

set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
# In a sanitizer build the window's graphics driver leaves allocations made from code it
# generated at run time, which no suppression can name; the programs' leaks are the tests'
# business, in process, and memory errors are still caught here.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
set(bin "${prefix}/bin")

function(fail why)
  file(REMOVE_RECURSE "${prefix}")
  message(FATAL_ERROR "${why}")
endfunction()

# SDL turns the TERM into a quit, which the game answers by ending with status 0; a game
# that could not start would have ended at once with its refusal.
execute_process(COMMAND timeout --preserve-status -s TERM 1 "${bin}/lockroom"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "lockroom:")
  fail("the installed game did not start (status ${rc}): ${err}")
endif()

file(WRITE "${prefix}/script.txt" "expect gameAll label start\ntap gameAll.playbtn\nexpect gameAll label how\n")
execute_process(COMMAND "${bin}/lockroom-driver" "${prefix}/script.txt"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the installed driver did not play the script (status ${rc}): ${out}${err}")
endif()

# Broken in the prefix only: a refusal proves the game reads the assets installed beside it.
set(rootXml "${prefix}/share/lockroom/library/root.xml")
if(NOT EXISTS "${rootXml}")
  fail("no ${rootXml} installed")
endif()
file(READ "${rootXml}" text)
string(REPLACE "<clip name=\"AppRoot\">" "<clip name=\"Root\">" text "${text}")
file(WRITE "${rootXml}" "${text}")
execute_process(COMMAND timeout --preserve-status -s TERM 5 "${bin}/lockroom"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "lockroom: .*share/lockroom/library: clip AppRoot: missing")
  fail("the installed game did not refuse its broken library (status ${rc}): ${err}")
endif()

file(REMOVE_RECURSE "${prefix}")
