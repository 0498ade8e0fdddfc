# cpp-httplib, a real HTTP server for the tests of what the game loads.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
lockroom_tests(state_tests tests/state lockroom_state)
if(TARGET lockroom_assets)
  lockroom_tests(shell_tests tests/shell lockroom_game lockroom_engine_testing lockroom_assets lockroom_sdl PkgConfig::HTTPLIB Threads::Threads)
  lockroom_tests(scene_tests tests/scene lockroom_game lockroom_engine_testing lockroom_assets)
  lockroom_tests(room_tests tests/room lockroom_game lockroom_engine_testing lockroom_assets)
  lockroom_tests(e2e_tests tests/e2e lockroom_driver lockroom_game lockroom_engine_testing lockroom_assets)
  lockroom_tests(app_tests tests/app lockroom_driver lockroom_game lockroom_engine_testing lockroom_assets lockroom_sdl PkgConfig::HTTPLIB Threads::Threads)
endif()
if(TARGET lockroom)
  add_test(NAME Install.TheInstalledGameStartsFromItsPrefix
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/install_test.cmake)
endif()
