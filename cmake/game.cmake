# The game: registry, shell, scene, room, puzzles, extras, and the table that puts them together; and its programs.

set(LOCKROOM_PROBE_SERVER "http://lockroom-games.example" CACHE STRING "Server whose /amfphp/gateway.php the connectivity probe loads")
set(LOCKROOM_CATALOGUE_SERVER "http://lockroom-games.example" CACHE STRING "Server of the more-games catalogue feed and click counter")
set(LOCKROOM_VIDEO_HOST "http://www.youtube.com" CACHE STRING "Host of the walkthrough video service")
set(LOCKROOM_VIDEO_ID "" CACHE STRING "Id of the walkthrough video")
set(LOCKROOM_VIDEO_THUMBNAILS "https://i.ytimg.com" CACHE STRING "Host of the video service's still pictures, /vi/ID/hqdefault.jpg")
set(LOCKROOM_STORE_PAGE "https://lockroom-games.example/store/lockroom-attic" CACHE STRING "Store page of another of our games, opened from the end screen")
set(LOCKROOM_RATINGS_PAGE "https://lockroom-games.example/store/lockroom/reviews" CACHE STRING "The app's own ratings page")
configure_file(${CMAKE_SOURCE_DIR}/cmake/settings_defaults.h.in ${CMAKE_BINARY_DIR}/generated/settings_defaults.h)

lockroom_library(lockroom_state src/state)

file(GLOB game_srcs CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/shell/*.cpp
  ${CMAKE_SOURCE_DIR}/src/scene/*.cpp
  ${CMAKE_SOURCE_DIR}/src/room/*.cpp
  ${CMAKE_SOURCE_DIR}/src/game/*.cpp
  ${CMAKE_SOURCE_DIR}/src/puzzles/*.cpp
  ${CMAKE_SOURCE_DIR}/src/extras/*.cpp)
add_library(lockroom_game STATIC ${game_srcs})
target_include_directories(lockroom_game PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
find_package(pugixml REQUIRED)
target_link_libraries(lockroom_game PUBLIC lockroom_state lockroom_engine)
if(TARGET pugixml::pugixml)
  target_link_libraries(lockroom_game PRIVATE pugixml::pugixml)
else()
  target_link_libraries(lockroom_game PRIVATE pugixml)
endif()
if(TARGET lockroom_assets)
  target_link_libraries(lockroom_game PUBLIC lockroom_assets)
endif()

if(EMSCRIPTEN)
  return() # the web build makes its own program (cmake/web.cmake)
endif()

# The scripted driver's core and the random player, without SDL, so that tests can drive them.
add_library(lockroom_driver STATIC ${CMAKE_SOURCE_DIR}/src/app/driver.cpp
  ${CMAKE_SOURCE_DIR}/src/app/monkey.cpp)
target_link_libraries(lockroom_driver PUBLIC lockroom_game lockroom_engine_testing)

# The programs: the game, the scripted driver, the screenshot tool.
if(TARGET lockroom_sdl)
  add_executable(lockroom ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(lockroom PRIVATE lockroom_game lockroom_assets lockroom_sdl)
  add_executable(lockroom-driver ${CMAKE_SOURCE_DIR}/src/app/driver_main.cpp)
  target_link_libraries(lockroom-driver PRIVATE lockroom_driver lockroom_assets lockroom_sdl)
  add_executable(lockroom-shots ${CMAKE_SOURCE_DIR}/src/app/shots_main.cpp)
  target_link_libraries(lockroom-shots PRIVATE lockroom_game lockroom_assets lockroom_sdl lockroom_engine_testing)
endif()

# Writes the scene's part of the asset library from the room's rows (./dev library).
add_executable(lockroom-library ${CMAKE_SOURCE_DIR}/src/app/library_main.cpp)
target_link_libraries(lockroom-library PRIVATE lockroom_game)

# What installs where: cmake/install.cmake.
