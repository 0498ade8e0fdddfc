// lockroom-library-compiler ASSET_DIR OUT_FILE: the library in the form a start reads without
// parsing or checking (assets/compiled_library.h), made when the data is built. The game's own
// start-up reads and checks the XML, as every program of the game does, and refuses as they do.
// The desktop build runs it natively, the web build under node.
#include "command_line.h"

#include "assets/asset_paths.h"
#include "game/start_up.h"

#include <fstream>
#include <iostream>

namespace {

constexpr app::ProgramHelp kHelp{"lockroom-library-compiler",
                                 R"(usage: lockroom-library-compiler ASSET_DIR OUT_FILE

Reads and checks the game's library in ASSET_DIR (its library/ and art/) as the game does,
and writes it to OUT_FILE in the form the game reads at start without parsing or checking,
behind a key of the XML files it was made from. Ends with status 2 when the library is
refused, 1 when OUT_FILE cannot be written.

  -h, --help     show this help and exit
      --version  show the version and exit
)"};

int compile(const std::filesystem::path& assetDir, const std::filesystem::path& outFile) {
    const assets::AssetPaths paths = assets::assetPathsAt(assetDir);
    std::optional<engine::ClipLibrary> library = game::startUp(paths, kHelp.name, std::cerr);
    if (!library) {
        return game::kRefusedStatus;
    }
    const std::string bytes = game::compileStartUp(*library, paths);
    std::ofstream out(outFile, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << kHelp.name << ": " << outFile.string() << ": cannot be written\n";
        return app::kFileErrorStatus;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    app::Arguments args = app::readArguments(kHelp, argc, argv);
    if (args.endWith) {
        return *args.endWith;
    }
    if (args.names.size() != 2) {
        return app::refuseCommandLine(kHelp.name, "it takes ASSET_DIR and OUT_FILE");
    }
    return app::sayingFileErrors(kHelp.name,
                                 [&] { return compile(args.names.front(), args.names.back()); });
}
