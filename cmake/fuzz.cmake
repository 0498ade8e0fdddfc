# libFuzzer targets (clang, the fuzz preset, ./dev fuzz): one per reader of outside bytes.
if(NOT LOCKROOM_FUZZ)
  return()
endif()
set(lockroom_fuzz_targets
  library_xml_fuzz lockroom_assets
  svg_size_fuzz lockroom_assets
  icon_fuzz lockroom_download
  feed_fuzz lockroom_game)
while(lockroom_fuzz_targets)
  list(POP_FRONT lockroom_fuzz_targets name lib)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${lib})
  target_compile_definitions(${name} PRIVATE LOCKROOM_FUZZ_ART_DIR="${CMAKE_SOURCE_DIR}/assets/art")
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endwhile()
