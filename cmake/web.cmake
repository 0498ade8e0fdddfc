# The game for web browsers: Debian's emscripten, with SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, freetype and pugixml built for WebAssembly by web/libs.sh into
# LOCKROOM_WEB_PREFIX (./dev web does both). The output is a site folder, build/web/site:
# our page, the code, and the assets as one data package, each also compressed.
if(NOT LOCKROOM_WEB_PREFIX OR NOT EXISTS "${LOCKROOM_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "LOCKROOM_WEB_PREFIX must name the libraries that web/libs.sh built; ./dev web sets it")
endif()

# Libraries built another way live in another prefix (web/libs.sh): a build folder that found
# them in the one before would link those. ./dev configures such a folder afresh.
if(DEFINED CACHE{SDL2_DIR})
  string(FIND "$CACHE{SDL2_DIR}" "${LOCKROOM_WEB_PREFIX}/" lockroom_at)
  if(NOT lockroom_at EQUAL 0)
    message(FATAL_ERROR "This build folder found its libraries outside ${LOCKROOM_WEB_PREFIX}: "
      "remove its CMakeCache.txt and configure again (./dev web does)")
  endif()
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
  # SDL's GLES2 renderer asks for no WebGL extension; enabling every one the browser has
  # took about 0.1 s of a slow phone's start.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  # SDL 2.26's audio calls these from its JavaScript; emscripten 3.1.6 leaves them out
  # unless asked, and opening audio would throw. In a file, since their names start with a
  # '$' that no shell would leave alone.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json")

# The data package's own copies of what is not in assets/ as it stands: the fonts cut down
# to the characters the game can show, with their licence beside them, and the effects
# encoded as Ogg Vorbis like the music (the game plays an .ogg before a .wav of the same
# name). The game's texts are in the library; the catalogue's game names come from our
# server and may be any Latin text, so printable ASCII, Latin-1 and the rest of
# Windows-1252's letters and punctuation are kept whatever the texts hold.
set(lockroom_font_dir /usr/share/fonts/truetype/dejavu)
set(lockroom_font_chars "U+0020-007E,U+00A0-00FF,U+0152-0153,U+0160-0161,U+0178,U+017D-017E,U+0192,U+02C6,U+02DC,U+2013-2014,U+2018-201A,U+201C-201E,U+2020-2022,U+2026,U+2030,U+2039-203A,U+20AC,U+2122")
set(lockroom_data_dir ${CMAKE_BINARY_DIR}/data)
find_program(LOCKROOM_PYFTSUBSET pyftsubset REQUIRED)
find_program(LOCKROOM_OGGENC oggenc REQUIRED)
file(GLOB lockroom_library_xml CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/library/*.xml)
set(lockroom_text_files)
foreach(xml ${lockroom_library_xml})
  list(APPEND lockroom_text_files --text-file=${xml})
endforeach()
set(lockroom_web_data)
foreach(font DejaVuSans DejaVuSans-Bold)
  set(out ${lockroom_data_dir}/fonts/${font}.ttf)
  # SDL_ttf reads no layout tables (it lays text out itself) and FreeType here reads no
  # MATH table; the fonts' own hinting stays.
  add_custom_command(OUTPUT ${out}
    COMMAND ${LOCKROOM_PYFTSUBSET} ${lockroom_font_dir}/${font}.ttf --output-file=${out}
      --unicodes=${lockroom_font_chars} ${lockroom_text_files}
      --drop-tables+=GSUB,GPOS,GDEF,MATH,FFTM
    DEPENDS ${lockroom_font_dir}/${font}.ttf ${lockroom_library_xml}
    COMMENT "Subsetting ${font} to the characters the game shows")
  list(APPEND lockroom_web_data ${out})
endforeach()
set(lockroom_font_licence /usr/share/doc/fonts-dejavu-core/copyright)
add_custom_command(OUTPUT ${lockroom_data_dir}/fonts/LICENSE-DejaVu.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${lockroom_font_licence} ${lockroom_data_dir}/fonts/LICENSE-DejaVu.txt
  DEPENDS ${lockroom_font_licence})
list(APPEND lockroom_web_data ${lockroom_data_dir}/fonts/LICENSE-DejaVu.txt)
file(GLOB lockroom_sounds CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*)
set(lockroom_web_sounds)
foreach(sound ${lockroom_sounds})
  get_filename_component(name ${sound} NAME_WE)
  get_filename_component(ext ${sound} EXT)
  set(out ${lockroom_data_dir}/sounds/${name}.ogg)
  if(ext STREQUAL ".ogg")
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${sound} ${out} DEPENDS ${sound})
  else()
    # A fixed serial number: the same samples always make the same bytes.
    add_custom_command(OUTPUT ${out}
      COMMAND ${LOCKROOM_OGGENC} --quiet --quality=4 --serial=1 --output=${out} ${sound}
      DEPENDS ${sound} COMMENT "Encoding ${name} as Ogg Vorbis")
  endif()
  list(APPEND lockroom_web_sounds ${out})
endforeach()
# The art as the browser reads it: each gradient in the units of the shape it fills given
# again at that shape's box, measured by headless Chromium (web/gradients.mjs).
find_program(LOCKROOM_NODE node REQUIRED)
file(GLOB lockroom_art CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*)
set(lockroom_art_stamp ${lockroom_data_dir}/art.stamp)
add_custom_command(OUTPUT ${lockroom_art_stamp}
  COMMAND ${LOCKROOM_NODE} ${CMAKE_SOURCE_DIR}/web/gradients.mjs ${CMAKE_SOURCE_DIR}/assets/art
    ${lockroom_data_dir}/art
  COMMAND ${CMAKE_COMMAND} -E touch ${lockroom_art_stamp}
  DEPENDS ${lockroom_art} ${CMAKE_SOURCE_DIR}/web/gradients.mjs
  COMMENT "Measuring the art's gradients for the browser")
list(APPEND lockroom_web_data ${lockroom_art_stamp})

# The library as the page reads it, with no parsing or checking (src/assets/compiled_library.h):
# made by the game's own start-up from the XML, which stays beside it in the data package as
# the source of truth.
add_executable(lockroom-library-compiler ${CMAKE_SOURCE_DIR}/src/app/library_compiler_main.cpp)
set_target_properties(lockroom-library-compiler PROPERTIES SUFFIX ".js")
target_link_libraries(lockroom-library-compiler PRIVATE lockroom_game lockroom_assets)
# Compiled at once from the file: this emscripten's loader would fetch() it, which Node
# now has, but not for a file's path.
target_link_options(lockroom-library-compiler PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
  -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0)
set(lockroom_compiled_library ${lockroom_data_dir}/library.bin)
add_custom_command(OUTPUT ${lockroom_compiled_library}
  COMMAND ${LOCKROOM_NODE} ${CMAKE_BINARY_DIR}/lockroom-library-compiler.js
    ${CMAKE_SOURCE_DIR}/assets ${lockroom_compiled_library}
  DEPENDS lockroom-library-compiler ${lockroom_library_xml} ${lockroom_art}
  COMMENT "Compiling the library for the page")
list(APPEND lockroom_web_data ${lockroom_compiled_library})
add_custom_target(lockroom_web_data DEPENDS ${lockroom_web_data})

add_executable(lockroom ${CMAKE_SOURCE_DIR}/src/app/web_main.cpp)
set_target_properties(lockroom PROPERTIES SUFFIX ".js")
target_link_libraries(lockroom PRIVATE lockroom_game lockroom_assets lockroom_sdl)
add_dependencies(lockroom lockroom_web_data)
# The assets and the fonts at the paths the game reads them from. The sounds are not in it:
# the title needs none, so web/pack.mjs makes them a package of their own, which the page
# fetches once the title is shown.
# FS: the page puts the last visit's first frame into the program's file system and takes
# this one's from it.
target_link_options(lockroom PRIVATE ${lockroom_web_link_options} -sEXPORTED_RUNTIME_METHODS=FS
  "--js-library=${CMAKE_SOURCE_DIR}/src/platform/web/pixel_ratio.js"
  "--js-library=${CMAKE_SOURCE_DIR}/src/platform/web/svg_raster.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets/library@/assets/library"
  "--preload-file=${lockroom_compiled_library}@/assets/library.bin"
  "--preload-file=${lockroom_data_dir}/art@/assets/art"
  "--preload-file=${lockroom_data_dir}/fonts@${lockroom_font_dir}")
file(GLOB_RECURSE lockroom_web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/library/*
  ${CMAKE_SOURCE_DIR}/assets/art/*)
set_property(TARGET lockroom APPEND PROPERTY LINK_DEPENDS ${lockroom_web_assets} ${lockroom_web_data}
  ${CMAKE_SOURCE_DIR}/src/platform/web/pixel_ratio.js ${CMAKE_SOURCE_DIR}/src/platform/web/svg_raster.js)

# The browser's HTTP and browser ports alone on a page of their own, for
# tests/web/ports.test.mjs.
add_executable(lockroom-ports-probe ${CMAKE_SOURCE_DIR}/tests/web/ports_probe.cpp)
set_target_properties(lockroom-ports-probe PROPERTIES SUFFIX ".js")
target_link_libraries(lockroom-ports-probe PRIVATE lockroom_sdl)
target_link_options(lockroom-ports-probe PRIVATE ${lockroom_web_link_options})

# The site: our page, its manifest, icons and service worker, the hashed code and data,
# each compressed too. The ports' probe goes to a folder of its own, for the tests only.
find_program(LOCKROOM_RSVG_CONVERT rsvg-convert REQUIRED)
set(lockroom_site_inputs index.html manifest.webmanifest sw.js pack.mjs)
list(TRANSFORM lockroom_site_inputs PREPEND ${CMAKE_SOURCE_DIR}/web/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/index.html
  COMMAND ${CMAKE_COMMAND} -E env LOCKROOM_RSVG_CONVERT=${LOCKROOM_RSVG_CONVERT}
    ${LOCKROOM_NODE} ${CMAKE_SOURCE_DIR}/web/pack.mjs ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/site
  DEPENDS lockroom ${lockroom_site_inputs} ${lockroom_web_sounds} ${CMAKE_SOURCE_DIR}/assets/icon/lockroom.svg
    ${lockroom_data_dir}/fonts/LICENSE-DejaVu.txt
  COMMENT "Packing the site: the page, its icons and service worker, the code and the data")
add_custom_target(lockroom_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/index.html)

set(lockroom_probe_files)
foreach(file lockroom-ports-probe.js lockroom-ports-probe.wasm)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/probe/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/${file} ${CMAKE_BINARY_DIR}/probe/${file}
    DEPENDS lockroom-ports-probe)
  list(APPEND lockroom_probe_files ${CMAKE_BINARY_DIR}/probe/${file})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/probe/ports-probe.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tests/web/ports-probe.html
    ${CMAKE_BINARY_DIR}/probe/ports-probe.html
  DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/ports-probe.html)
add_custom_target(lockroom_probe ALL DEPENDS ${lockroom_probe_files} ${CMAKE_BINARY_DIR}/probe/ports-probe.html)
