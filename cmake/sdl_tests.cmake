# Tests of the SDL2 backend; they run headless (offscreen video, dummy audio).
# Debian builds cpp-httplib as a library; its pkg-config flags must match the build
# of that library (TLS, zlib, brotli), so they come from pkg-config too.
# A game built without the network has neither libcurl nor the server its tests talk to.
if(LOCKROOM_NETWORK)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  lockroom_tests(sdl_tests tests/platform/sdl lockroom_sdl lockroom_engine_testing PkgConfig::HTTPLIB
    PkgConfig::SDL2_MIXER PkgConfig::SDL2_DRAWING Threads::Threads)
endif()
lockroom_tests(download_tests tests/platform/download lockroom_download PkgConfig::SDL2_DRAWING)
if(TARGET sdl_tests)
  target_compile_definitions(sdl_tests PRIVATE
    LOCKROOM_SDL_FIXTURES="${CMAKE_SOURCE_DIR}/tests/platform/sdl/fixtures")
endif()
