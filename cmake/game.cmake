# The game above the engine: state, shell, rows, services, scene, room, puzzles, extras and game;
# and its programs.

set(LOCKROOM_PROBE_SERVER "http://lockroom-games.example" CACHE STRING "Server whose /amfphp/gateway.php the connectivity probe loads")
set(LOCKROOM_CATALOGUE_SERVER "http://lockroom-games.example" CACHE STRING "Server of the more-games catalogue feed and click counter")
set(LOCKROOM_VIDEO_HOST "http://www.youtube.com" CACHE STRING "Host of the walkthrough video service")
set(LOCKROOM_VIDEO_ID "" CACHE STRING "Id of the walkthrough video")
set(LOCKROOM_VIDEO_THUMBNAILS "https://i.ytimg.com" CACHE STRING "Host of the video service's still pictures, /vi/ID/hqdefault.jpg")
set(LOCKROOM_STORE_PAGE "https://lockroom-games.example/store/lockroom-attic" CACHE STRING "Store page of another of our games, opened from the end screen")
set(LOCKROOM_RATINGS_PAGE "https://lockroom-games.example/store/lockroom/reviews" CACHE STRING "The app's own ratings page")
configure_file(${CMAKE_SOURCE_DIR}/cmake/settings_defaults.h.in ${CMAKE_BINARY_DIR}/generated/settings_defaults.h)

# One library per folder, each linking only what lies below it (docs/architecture.md has
# the table; tools/check_layers.py holds the includes to it).
lockroom_library(lockroom_state src/state)
lockroom_library(lockroom_shell src/shell)
target_include_directories(lockroom_shell PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(lockroom_shell PUBLIC lockroom_state lockroom_engine)
lockroom_library(lockroom_rows src/rows)
target_link_libraries(lockroom_rows PUBLIC lockroom_state lockroom_engine)
lockroom_library(lockroom_services src/services)
target_link_libraries(lockroom_services PUBLIC lockroom_state lockroom_engine)
lockroom_library(lockroom_scene src/scene)
target_link_libraries(lockroom_scene PUBLIC lockroom_services lockroom_rows lockroom_shell)
lockroom_library(lockroom_room src/room)
target_link_libraries(lockroom_room PUBLIC lockroom_services lockroom_rows)
lockroom_library(lockroom_puzzles src/puzzles)
target_link_libraries(lockroom_puzzles PUBLIC lockroom_room lockroom_services lockroom_rows)
find_package(pugixml REQUIRED)
lockroom_library(lockroom_extras src/extras)
target_link_libraries(lockroom_extras PUBLIC lockroom_services lockroom_shell)
if(TARGET pugixml::pugixml)
  target_link_libraries(lockroom_extras PRIVATE pugixml::pugixml)
else()
  target_link_libraries(lockroom_extras PRIVATE pugixml)
endif()
# The game: the table of game classes that puts them all together, the library writer and
# the start-up every program shares.
lockroom_library(lockroom_game src/game)
target_link_libraries(lockroom_game PUBLIC lockroom_scene lockroom_room lockroom_puzzles
  lockroom_extras lockroom_shell lockroom_assets)
# The settings' defaults and the version, which the programs show.
target_include_directories(lockroom_game PUBLIC ${CMAKE_BINARY_DIR}/generated)

if(EMSCRIPTEN)
  return() # the web build makes its own program (cmake/web.cmake)
endif()

# The scripted driver's core and the random player, without SDL, so that tests can drive them.
add_library(lockroom_driver STATIC ${CMAKE_SOURCE_DIR}/src/app/driver.cpp
  ${CMAKE_SOURCE_DIR}/src/app/monkey.cpp ${CMAKE_SOURCE_DIR}/src/app/monkey_starts.cpp
  ${CMAKE_SOURCE_DIR}/src/app/tap_targets.cpp)
target_link_libraries(lockroom_driver PUBLIC lockroom_game lockroom_engine_testing)
# The random player starts midway from the whole-game play, which the tests play too.
target_include_directories(lockroom_driver PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# The programs: the game, the scripted driver, the screenshot tool.
if(TARGET lockroom_sdl)
  add_executable(lockroom ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(lockroom PRIVATE lockroom_game lockroom_assets lockroom_sdl)
  add_executable(lockroom-driver ${CMAKE_SOURCE_DIR}/src/app/driver_main.cpp)
  target_link_libraries(lockroom-driver PRIVATE lockroom_driver lockroom_assets lockroom_sdl)
  # The walk of every screen, view and panel that the shots take, which tests walk too.
  add_library(lockroom_shots STATIC ${CMAKE_SOURCE_DIR}/src/app/shot_list.cpp)
  target_link_libraries(lockroom_shots PUBLIC lockroom_game lockroom_sdl lockroom_engine_testing
    PkgConfig::SDL2_DRAWING)
  add_executable(lockroom-shots ${CMAKE_SOURCE_DIR}/src/app/shots_main.cpp)
  target_link_libraries(lockroom-shots PRIVATE lockroom_shots lockroom_assets)
endif()

# Writes the scene's part of the asset library from the room's rows (./dev library).
add_executable(lockroom-library ${CMAKE_SOURCE_DIR}/src/app/library_main.cpp)
target_link_libraries(lockroom-library PRIVATE lockroom_game)
target_compile_definitions(lockroom-library PRIVATE LOCKROOM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# The library in the form a start reads without parsing or checking, made beside the data
# (cmake/install.cmake; the web build makes its own, cmake/web.cmake).
add_executable(lockroom-library-compiler ${CMAKE_SOURCE_DIR}/src/app/library_compiler_main.cpp)
target_link_libraries(lockroom-library-compiler PRIVATE lockroom_game)

# What installs where: cmake/install.cmake.
