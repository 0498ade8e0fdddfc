#pragma once

#include <string>
#include <vector>

namespace game {

// A file of the asset library and the text that belongs in it.
struct LibraryFile {
    std::string name; // e.g. "scene.xml", under assets/library/
    std::string text;
};

// The scene's part of the asset library, drawn from the room's rows: the views, the walls'
// objects and hotspots, the contents of the close-ups, the inventory bar and its slots.
// `lockroom-library` writes these files; a test holds the checked-in ones against them.
std::vector<LibraryFile> sceneLibrary();

} // namespace game
