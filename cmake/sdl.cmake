# The SDL2 backend: drawing, window and input, audio, HTTP, browser and app ports.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# SDL_image, SDL_ttf, SDL_mixer and libcurl are loaded while the game runs (dlopen of their
# runtime names), not linked: the game's start waits for none of them. Only their headers are
# used here; what calls them directly (the shots program, the tests) links them.
pkg_check_modules(SDL2_DRAWING REQUIRED IMPORTED_TARGET SDL2_image SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
if(LOCKROOM_NETWORK)
  find_package(CURL REQUIRED)
endif()
find_package(Threads REQUIRED)

# What both HTTP ports share: their limits and the decoding of a downloaded picture.
lockroom_library(lockroom_download src/platform/download)
target_link_libraries(lockroom_download PUBLIC lockroom_engine PkgConfig::SDL2 ${CMAKE_DL_LIBS})
target_include_directories(lockroom_download PUBLIC ${SDL2_DRAWING_INCLUDE_DIRS})

file(GLOB lockroom_sdl_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/sdl/*.cpp)
if(NOT LOCKROOM_NETWORK)
  # libcurl is the only way out: without it the programs get no HTTP port (LOCKROOM_NETWORK).
  list(REMOVE_ITEM lockroom_sdl_srcs ${CMAKE_SOURCE_DIR}/src/platform/sdl/http.cpp)
endif()
add_library(lockroom_sdl STATIC ${lockroom_sdl_srcs})
target_include_directories(lockroom_sdl PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_include_directories(lockroom_sdl PRIVATE ${SDL2_MIXER_INCLUDE_DIRS})
target_link_libraries(lockroom_sdl PUBLIC lockroom_engine lockroom_download PkgConfig::SDL2
  Threads::Threads ${CMAKE_DL_LIBS})
if(LOCKROOM_NETWORK)
  target_include_directories(lockroom_sdl PRIVATE
    $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(lockroom_sdl PUBLIC LOCKROOM_NETWORK=1)
else()
  target_compile_definitions(lockroom_sdl PUBLIC LOCKROOM_NETWORK=0)
endif()
