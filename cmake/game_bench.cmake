# Start-up of the game beside a minimal SDL program.
if(TARGET lockroom_sdl)
  add_executable(startup_probe_game ${CMAKE_SOURCE_DIR}/bench/startup_probe_game.cpp)
  target_link_libraries(startup_probe_game PRIVATE lockroom_game lockroom_assets lockroom_sdl)
  add_executable(startup_probe_sdl ${CMAKE_SOURCE_DIR}/bench/startup_probe_sdl.cpp)
  target_link_libraries(startup_probe_sdl PRIVATE PkgConfig::SDL2)
  add_executable(startup_bench ${CMAKE_SOURCE_DIR}/bench/startup_bench.cpp)
  add_dependencies(startup_bench startup_probe_game startup_probe_sdl)
endif()
