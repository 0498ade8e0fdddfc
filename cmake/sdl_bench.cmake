# Drawing cost of the SDL backend with the software renderer.
file(GLOB render_bench_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/render_*.cpp)
if(render_bench_srcs)
  add_executable(render_bench ${render_bench_srcs})
  target_link_libraries(render_bench PRIVATE lockroom_sdl benchmark::benchmark)
  target_compile_definitions(render_bench PRIVATE
    LOCKROOM_SDL_FIXTURES="${CMAKE_SOURCE_DIR}/tests/platform/sdl/fixtures")
endif()
