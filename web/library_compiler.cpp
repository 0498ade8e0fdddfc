// Makes the web build's compiled library (src/assets/compiled_library.h) when the site is
// built: the game's own start-up reads and checks the XML, as every program of the game
// does, and refuses as they do; what it read is written behind the key of those files.
// Run by node (cmake/web.cmake):
//
//   node lockroom-library-compiler.js ASSET_DIR OUT_FILE
#include "assets/asset_paths.h"
#include "assets/compiled_library.h"
#include "game/start_up.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: lockroom-library-compiler ASSET_DIR OUT_FILE\n";
        return 2;
    }
    const assets::AssetPaths paths = assets::assetPathsAt(argv[1]);
    std::optional<engine::ClipLibrary> library =
        game::startUp(paths, "lockroom-library-compiler", std::cerr);
    if (!library) {
        return 1;
    }
    const std::string bytes = assets::compileLibrary(
        *library, assets::libraryKey(assets::readLibrarySources(paths.library)));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "lockroom-library-compiler: " << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
