/*
 * Gets the game a library it can play, either by reading and checking the XML or by reading a form
 * compiled from it earlier. Both ways end by registering the game classes on the library, and both
 * answer with an empty optional when they fail. The compiled form is tied to the XML by a key made
 * from the library sources, computed when it is written and again when it is read.
 */
#include "start_up.h"

#include "game_classes.h"

#include "assets/asset_error.h"
#include "assets/compiled_library.h"
#include "assets/library_loader.h"
#include "assets/needs.h"
#include "shell/app_root.h"

namespace game {

std::vector<std::string> checkGameLibrary(const engine::ClipLibrary& library,
                                          const std::filesystem::path& libraryDir) {
    // A class that is absent, or has no source file recorded, is reported against the library
    // directory.
    auto fileOf = [&](const std::string& className) {
        const engine::ClipClassData* data = library.classData(className);
        return data && !data->sourceFile.empty() ? data->sourceFile : libraryDir.string();
    };
    if (!library.hasClass(shell::AppRoot::kClassName)) {
        return {libraryDir.string() + ": clip " + shell::AppRoot::kClassName +
                ": missing, and the game begins with it"};
    }
    std::vector<std::string> faults;
    for (const assets::ClassNeeds& need : gameNeeds()) {
        // One need is checked at a time, so that each fault can be prefixed with the file of its
        // own class.
        for (const std::string& fault : assets::checkNeeds(library, {need})) {
            faults.push_back(fileOf(need.className) + ": " + fault);
        }
    }
    return faults;
}

std::optional<engine::ClipLibrary> startUp(const assets::AssetPaths& paths,
                                           std::string_view program, std::ostream& err) {
    engine::ClipLibrary library;
    try {
        library = assets::loadLibrary(paths.library, assets::ArtFolder{paths.art});
    } catch (const assets::AssetError& e) {
        err << program << ": " << e.what() << "\n";
        return std::nullopt;
    }
    std::vector<std::string> faults = checkGameLibrary(library, paths.library);
    if (!faults.empty()) {
        for (const std::string& fault : faults) {
            err << program << ": " << fault << "\n";
        }
        return std::nullopt;
    }
    registerGameClasses(library);
    return library;
}

std::optional<engine::ClipLibrary> compiledStartUp(const assets::AssetPaths& paths) {
    std::optional<engine::ClipLibrary> library;
    try {
        library = assets::readCompiledLibrary(
            assets::readLibraryFile(paths.compiledLibrary),
            assets::libraryKey(assets::readLibrarySources(paths.library)));
    } catch (const assets::AssetError&) {
        return std::nullopt; // none there, or the XML's own reading says what is wrong with it
    }
    if (library) {
        registerGameClasses(*library);
    }
    return library;
}

std::string compileStartUp(const engine::ClipLibrary& library, const assets::AssetPaths& paths) {
    // The key must be made just as compiledStartUp makes it, or the result would not be accepted
    // there.
    return assets::compileLibrary(library,
                                  assets::libraryKey(assets::readLibrarySources(paths.library)));
}

} // namespace game
