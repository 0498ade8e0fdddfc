// lockroom-library [DIR]: writes the scene's part of the asset library from the room's rows
// into DIR (default: the project's assets/library).
#include "game/scene_library.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : std::string(LOCKROOM_ASSET_DIR) + "/library";
    for (const game::LibraryFile& f : game::sceneLibrary()) {
        std::ofstream out(dir + "/" + f.name, std::ios::binary);
        out << f.text;
        if (!out) {
            std::cerr << "lockroom-library: cannot write " << dir << "/" << f.name << "\n";
            return 1;
        }
        std::cout << "wrote " << dir << "/" << f.name << "\n";
    }
    return 0;
}
