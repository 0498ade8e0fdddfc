# Start-up of the game itself beside an SDL program that shows the same window.
if(TARGET lockroom_sdl AND TARGET lockroom)
  add_executable(startup_probe_sdl ${CMAKE_SOURCE_DIR}/bench/startup_probe_sdl.cpp)
  target_link_libraries(startup_probe_sdl PRIVATE PkgConfig::SDL2)
  add_executable(startup_bench ${CMAKE_SOURCE_DIR}/bench/startup_bench.cpp)
  add_dependencies(startup_bench lockroom startup_probe_sdl)
endif()
# The game in a real window: an idle screen's CPU and a warm frame's cost.
if(TARGET lockroom_sdl)
  add_executable(window_probe ${CMAKE_SOURCE_DIR}/bench/window_probe.cpp)
  target_link_libraries(window_probe PRIVATE lockroom_game lockroom_assets lockroom_sdl)
  add_executable(window_bench ${CMAKE_SOURCE_DIR}/bench/window_bench.cpp)
  add_dependencies(window_bench window_probe)
endif()
# A headless play of every screen, view and panel: the worst frame.
if(TARGET lockroom_sdl)
  add_executable(views_bench ${CMAKE_SOURCE_DIR}/bench/views_bench.cpp)
  target_link_libraries(views_bench PRIVATE lockroom_game lockroom_assets lockroom_sdl
    lockroom_engine_testing)
endif()
# What a big or deep library costs to load and build.
add_executable(asset_load_bench ${CMAKE_SOURCE_DIR}/bench/asset_load_bench.cpp)
target_link_libraries(asset_load_bench PRIVATE lockroom_assets lockroom_game)
target_compile_definitions(asset_load_bench PRIVATE LOCKROOM_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")
# Many games in a row in one app: the heap in use stays flat.
if(TARGET lockroom_sdl)
  add_executable(games_memory_bench ${CMAKE_SOURCE_DIR}/bench/games_memory_bench.cpp)
  target_link_libraries(games_memory_bench PRIVATE lockroom_driver lockroom_assets lockroom_sdl)
endif()
# The whole-game play by taps, every frame timed, and the memory it takes.
if(TARGET lockroom_sdl AND TARGET lockroom_driver)
  add_executable(route_bench ${CMAKE_SOURCE_DIR}/bench/route_bench.cpp)
  target_link_libraries(route_bench PRIVATE lockroom_driver lockroom_game lockroom_assets
    lockroom_sdl lockroom_engine_testing)
  target_include_directories(route_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
