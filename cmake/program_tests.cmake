# Tests of what the build makes as a user and a packager meet it: the programs' command
# lines, the install and its components, ./dev, the desktop files, a real window, and,
# where asked for, the browser's tests.
if(TARGET lockroom)
  add_test(NAME Install.EachComponentInstallsIntoAPrefixAndTheGamePlaysFromThere
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DGAMEDIR=${LOCKROOM_INSTALL_GAMEDIR} -DTOOLSDIR=${LOCKROOM_INSTALL_TOOLSDIR}
      -DDATADIR=${LOCKROOM_INSTALL_DATADIR} -P ${CMAKE_SOURCE_DIR}/cmake/install_test.cmake)
  set_tests_properties(Install.EachComponentInstallsIntoAPrefixAndTheGamePlaysFromThere
    PROPERTIES LABELS play)

  foreach(check_name help:AnswerHelpAndVersionOnStandardOutput
      unknown:RefuseWhatTheyDoNotUnderstandWithStatus2
      files:SayAFileSystemErrorInOneLineWithStatus1)
    string(REPLACE ":" ";" check_name ${check_name})
    list(GET check_name 0 check)
    list(GET check_name 1 name)
    add_test(NAME Programs.${name}
      COMMAND ${CMAKE_COMMAND} -DBIN_DIR=${CMAKE_BINARY_DIR} -DVERSION=${PROJECT_VERSION}
        -DCHECK=${check} -P ${CMAKE_SOURCE_DIR}/tests/programs/command_line_test.cmake)
    set_tests_properties(Programs.${name} PROPERTIES LABELS unit)
  endforeach()
  add_test(NAME Game.WithoutADisplaySaysSoAndEndsWithStatus1
    COMMAND ${CMAKE_COMMAND} -DBIN_DIR=${CMAKE_BINARY_DIR} -DVERSION=${PROJECT_VERSION}
      -DCHECK=display -P ${CMAKE_SOURCE_DIR}/tests/programs/command_line_test.cmake)
  add_test(NAME Game.InAWindowOfItsOwnHasTheMenuEntrysClassAnIconAndAMinimumSize
    COMMAND ${CMAKE_SOURCE_DIR}/tests/programs/window_test.sh $<TARGET_FILE:lockroom>)
  add_test(NAME Desktop.TheMenuEntryMetainfoManPageAndIconsAreValidAndOfThisVersion
    COMMAND ${CMAKE_SOURCE_DIR}/tests/programs/desktop_files_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(Game.WithoutADisplaySaysSoAndEndsWithStatus1
    Game.InAWindowOfItsOwnHasTheMenuEntrysClassAnIconAndAMinimumSize
    Desktop.TheMenuEntryMetainfoManPageAndIconsAreValidAndOfThisVersion
    PROPERTIES LABELS unit)
endif()

# The whole-game play through the real driver opens no socket to the network when the game
# is built without it, and its probe's when built with it (which shows that the count sees).
if(TARGET lockroom-driver AND TARGET lockroom_game)
  add_executable(print-whole-game ${CMAKE_SOURCE_DIR}/tests/programs/print_whole_game.cpp)
  target_link_libraries(print-whole-game PRIVATE lockroom_game)
  target_include_directories(print-whole-game PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  if(LOCKROOM_NETWORK)
    set(lockroom_network_test Network.TheWholeGamePlayOpensTheProbesSocket some)
  else()
    set(lockroom_network_test Network.TheWholeGamePlayOpensNoSocketToTheNetwork none)
  endif()
  list(GET lockroom_network_test 0 name)
  list(GET lockroom_network_test 1 expect)
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/programs/network_test.sh
    $<TARGET_FILE:lockroom-driver> $<TARGET_FILE:print-whole-game> ${expect})
  set_tests_properties(${name} PROPERTIES LABELS play)
endif()

add_test(NAME Dev.RefusesAnUnknownCommandListsItsOwnAndRunsNoneAskedForHelp
  COMMAND ${CMAKE_SOURCE_DIR}/tests/programs/dev_test.sh commands)
add_test(NAME Dev.FormatCheckChangesNothingAndFailsOnAnUnformattedFile
  COMMAND ${CMAKE_SOURCE_DIR}/tests/programs/dev_test.sh format)
set_tests_properties(Dev.RefusesAnUnknownCommandListsItsOwnAndRunsNoneAskedForHelp
  Dev.FormatCheckChangesNothingAndFailsOnAnUnformattedFile
  PROPERTIES LABELS unit ENVIRONMENT BUILD_DIR=${CMAKE_BINARY_DIR})

# The web build played in headless Chromium (./dev web-test) as one test, so that the
# default preset's ctest runs every test; alone, since it builds the web version first.
option(LOCKROOM_BROWSER_TESTS "Run the browser's tests (./dev web-test) as a CTest test" OFF)
if(LOCKROOM_BROWSER_TESTS)
  add_test(NAME Browser.TheWebBuildPlaysInHeadlessChromium
    COMMAND ${CMAKE_SOURCE_DIR}/dev web-test WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(Browser.TheWebBuildPlaysInHeadlessChromium
    PROPERTIES LABELS browser RUN_SERIAL TRUE TIMEOUT 3600)
endif()
