# The game for web browsers: Debian's emscripten, with SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, freetype and pugixml built for WebAssembly by web/libs.sh into
# LOCKROOM_WEB_PREFIX (./dev web does both). The output is a site folder, build/web/site:
# our page, the code, and the assets as one data package, each also compressed.
if(NOT LOCKROOM_WEB_PREFIX OR NOT EXISTS "${LOCKROOM_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "LOCKROOM_WEB_PREFIX must name the libraries that web/libs.sh built; ./dev web sets it")
endif()

# Debian's emscripten finds acorn, which its linker runs, only through NODE_PATH; so the
# link sets it, however the build was started.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image 2.6.3's package looks for libjpeg and libpng even when, as here, it reads
# JPEG and PNG through its bundled stb_image and links neither.
foreach(unused JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${unused})
    add_library(${unused} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)

# What both HTTP ports share: their limits and the decoding of a downloaded picture.
lockroom_library(lockroom_download src/platform/download)
target_link_libraries(lockroom_download PUBLIC lockroom_engine SDL2_image::SDL2_image-static
  SDL2::SDL2-static)

# The SDL backend as on the desktop, but for HTTP (the browser's, web/fetch_http) and the
# loop (the page's main loop, web/browser_loop).
file(GLOB lockroom_sdl_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/sdl/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
list(REMOVE_ITEM lockroom_sdl_srcs ${CMAKE_SOURCE_DIR}/src/platform/sdl/http.cpp)
add_library(lockroom_sdl STATIC ${lockroom_sdl_srcs})
target_include_directories(lockroom_sdl PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(lockroom_sdl PUBLIC lockroom_engine lockroom_download
  SDL2_image::SDL2_image-static
  SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

include(cmake/game.cmake)

set(lockroom_web_link_options
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sFETCH=1
  -sFETCH_SUPPORT_INDEXEDDB=0
  # SDL 2.26's audio calls these from its JavaScript; emscripten 3.1.6 leaves them out
  # unless asked, and opening audio would throw. In a file, since their names start with a
  # '$' that no shell would leave alone.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json")

add_executable(lockroom ${CMAKE_SOURCE_DIR}/src/app/web_main.cpp)
set_target_properties(lockroom PROPERTIES SUFFIX ".js")
target_link_libraries(lockroom PRIVATE lockroom_game lockroom_assets lockroom_sdl)
# The assets and the two fonts, at the paths the game reads them from.
set(lockroom_font_dir /usr/share/fonts/truetype/dejavu)
target_link_options(lockroom PRIVATE ${lockroom_web_link_options}
  "--preload-file=${CMAKE_SOURCE_DIR}/assets/library@/assets/library"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets/art@/assets/art"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets/sounds@/assets/sounds"
  "--preload-file=${lockroom_font_dir}/DejaVuSans.ttf@${lockroom_font_dir}/DejaVuSans.ttf"
  "--preload-file=${lockroom_font_dir}/DejaVuSans-Bold.ttf@${lockroom_font_dir}/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE lockroom_web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/library/*
  ${CMAKE_SOURCE_DIR}/assets/art/* ${CMAKE_SOURCE_DIR}/assets/sounds/*)
set_property(TARGET lockroom APPEND PROPERTY LINK_DEPENDS ${lockroom_web_assets})

# The browser's HTTP and browser ports alone on a page of their own, for
# tests/web/ports.test.mjs.
add_executable(lockroom-ports-probe ${CMAKE_SOURCE_DIR}/tests/web/ports_probe.cpp)
set_target_properties(lockroom-ports-probe PROPERTIES SUFFIX ".js")
target_link_libraries(lockroom-ports-probe PRIVATE lockroom_sdl)
target_link_options(lockroom-ports-probe PRIVATE ${lockroom_web_link_options})

find_program(LOCKROOM_NODE node REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/index.html
  COMMAND ${LOCKROOM_NODE} ${CMAKE_SOURCE_DIR}/web/pack.mjs ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/site
  DEPENDS lockroom lockroom-ports-probe ${CMAKE_SOURCE_DIR}/web/index.html
    ${CMAKE_SOURCE_DIR}/web/pack.mjs ${CMAKE_SOURCE_DIR}/tests/web/ports-probe.html
  COMMENT "Packing the site: the page, the code and the data, hashed and compressed")
add_custom_target(lockroom_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/index.html)
