// lockroom-library [DIR]: writes the scene's part of the asset library from the room's rows
// into DIR (default: the project's assets/library), and docs/names.md from the game's tables
// (into DIR too when DIR is given).
#include "command_line.h"

#include "assets/library_loader.h"
#include "game/game_classes.h"
#include "game/names_doc.h"
#include "game/scene_library.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

constexpr app::ProgramHelp kHelp{"lockroom-library", R"(usage: lockroom-library [DIR]

Writes the scene's part of the asset library, made from the room's rows, and the table of
names (docs/names.md), made from the game's tables and its sources, into DIR (the project's
assets/library and docs/ when not given). Ends with status 1 when a file could not be
written.

  -h, --help     show this help and exit
      --version  show the version and exit
)"};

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

int writeAll(const fs::path& source, bool own, const fs::path& dir) {
    for (const game::LibraryFile& f : game::sceneLibrary()) {
        if (!write(dir / f.name, f.text)) {
            return app::kFileErrorStatus;
        }
    }
    // The names come from the library as it now stands, with the files just written.
    try {
        engine::ClipLibrary library =
            assets::loadLibrary(source / "assets" / "library", {source / "assets" / "art"});
        game::registerGameClasses(library);
        fs::path names = own ? source / "docs" / "names.md" : dir / "names.md";
        return write(names, game::namesDoc(library, source / "src")) ? 0 : app::kFileErrorStatus;
    } catch (const assets::AssetError& e) {
        std::cerr << "lockroom-library: the library does not load, so docs/names.md is not "
                     "written: "
                  << e.what() << "\n";
        return app::kFileErrorStatus;
    }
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
    const fs::path source = LOCKROOM_SOURCE_DIR;
    const bool own = args.names.empty();
    const fs::path dir = own ? source / "assets" / "library" : fs::path(args.names.front());
    return app::sayingFileErrors(kHelp.name, [&] { return writeAll(source, own, dir); });
}
