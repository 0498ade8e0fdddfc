// lockroom-library [DIR]: writes the scene's part of the asset library from the room's rows
// into DIR (default: the project's assets/library), and docs/names.md from the game's tables
// (into DIR too when DIR is given).
#include "assets/library_loader.h"
#include "game/game_classes.h"
#include "game/names_doc.h"
#include "game/scene_library.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {
bool write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) {
        std::cerr << "lockroom-library: cannot write " << file.string() << "\n";
        return false;
    }
    std::cout << "wrote " << file.string() << "\n";
    return true;
}
} // namespace

int main(int argc, char** argv) {
    const fs::path source = LOCKROOM_SOURCE_DIR;
    const bool own = argc <= 1;
    const fs::path dir = own ? source / "assets" / "library" : fs::path(argv[1]);
    for (const game::LibraryFile& f : game::sceneLibrary()) {
        if (!write(dir / f.name, f.text)) {
            return 1;
        }
    }
    // The names come from the library as it now stands, with the files just written.
    try {
        engine::ClipLibrary library =
            assets::loadLibrary(source / "assets" / "library", {source / "assets" / "art"});
        game::registerGameClasses(library);
        fs::path names = own ? source / "docs" / "names.md" : dir / "names.md";
        return write(names, game::namesDoc(library, source / "src")) ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "lockroom-library: the library does not load, so docs/names.md is not "
                     "written: "
                  << e.what() << "\n";
        return 1;
    }
}
