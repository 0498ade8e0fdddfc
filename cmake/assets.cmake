# The asset library loader, its validation and the needs checker.
find_package(pugixml REQUIRED)

lockroom_library(lockroom_assets src/assets)
if(TARGET pugixml::pugixml)
  target_link_libraries(lockroom_assets PRIVATE pugixml::pugixml)
else()
  target_link_libraries(lockroom_assets PRIVATE pugixml)
endif()
target_link_libraries(lockroom_assets PUBLIC lockroom_engine)
# An installed program finds its assets relative to its own folder, wherever the prefix is.
include(GNUInstallDirs)
file(RELATIVE_PATH LOCKROOM_INSTALLED_ASSET_DIR
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lockroom)
target_compile_definitions(lockroom_assets PRIVATE
  LOCKROOM_INSTALLED_ASSET_DIR="${LOCKROOM_INSTALLED_ASSET_DIR}")
