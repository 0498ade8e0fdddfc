# The asset library loader, its validation and the needs checker.
find_package(pugixml REQUIRED)

lockroom_library(lockroom_assets src/assets)
if(TARGET pugixml::pugixml)
  target_link_libraries(lockroom_assets PRIVATE pugixml::pugixml)
else()
  target_link_libraries(lockroom_assets PRIVATE pugixml)
endif()
target_link_libraries(lockroom_assets PUBLIC lockroom_engine)
