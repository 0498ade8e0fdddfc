lockroom_tests(assets_tests tests/assets lockroom_assets)
if(TARGET assets_tests)
  target_compile_definitions(assets_tests PRIVATE
    LOCKROOM_ASSET_FIXTURES="${CMAKE_SOURCE_DIR}/tests/assets/fixtures")
endif()
