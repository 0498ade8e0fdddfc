// lockroom-library [DIR]: writes the scene's part of the asset library from the room's rows
// into DIR (default: the project's assets/library).
#include "command_line.h"

#include "game/scene_library.h"

#include <fstream>
#include <iostream>

namespace {

constexpr app::ProgramHelp kHelp{"lockroom-library", R"(usage: lockroom-library [DIR]

Writes the scene's part of the asset library, made from the room's rows, into DIR
(the project's assets/library when not given). Ends with status 1 when a file could
not be written.

  -h, --help     show this help and exit
      --version  show the version and exit
)"};

int write(const std::string& dir) {
    for (const game::LibraryFile& f : game::sceneLibrary()) {
        std::ofstream out(dir + "/" + f.name, std::ios::binary);
        out << f.text;
        if (!out) {
            std::cerr << "lockroom-library: cannot write " << dir << "/" << f.name << "\n";
            return app::kFileErrorStatus;
        }
        std::cout << "wrote " << dir << "/" << f.name << "\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    app::Arguments args = app::readArguments(kHelp, argc, argv);
    if (args.endWith) {
        return *args.endWith;
    }
    if (args.names.size() > 1) {
        return app::refuseCommandLine(kHelp.name, "one folder DIR at most");
    }
    std::string dir =
        args.names.empty() ? std::string(LOCKROOM_ASSET_DIR) + "/library" : args.names.front();
    return app::sayingFileErrors(kHelp.name, [&] { return write(dir); });
}
