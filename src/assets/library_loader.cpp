#include "library_loader.h"

#include "asset_paths.h"
#include "clip_parser.h"
#include "library_checks.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace assets {

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AssetError(file.filename().string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

engine::ClipLibrary loadLibraryFromSources(const std::vector<XmlSource>& sources,
                                           const ArtFolder& art) {
    ArtCatalogue catalogue(art);
    std::vector<engine::ClipClassData> classes;
    std::map<std::string, std::string> definedIn;
    for (const XmlSource& source : sources) {
        for (engine::ClipClassData& clip : parseLibraryFile(source, catalogue)) {
            auto [it, added] = definedIn.emplace(clip.name, source.fileName);
            if (!added) {
                throw AssetError(source.fileName + ": clip " + clip.name +
                                 ": defined twice (first in " + it->second + ")");
            }
            classes.push_back(std::move(clip));
        }
    }
    checkReferences(classes);
    engine::ClipLibrary library;
    for (engine::ClipClassData& clip : classes) {
        library.addClass(std::move(clip));
    }
    return library;
}

engine::ClipLibrary loadLibraryFromString(std::string_view xml, std::string fileName,
                                          const ArtFolder& art) {
    return loadLibraryFromSources({XmlSource{std::move(fileName), std::string(xml)}}, art);
}

engine::ClipLibrary loadLibrary(const std::filesystem::path& libraryDir, const ArtFolder& art) {
    std::error_code ec;
    if (!std::filesystem::is_directory(libraryDir, ec)) {
        throw AssetError(libraryDir.string() + ": library folder not found");
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(libraryDir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") {
            files.push_back(entry.path());
        }
    }
    // A fixed order keeps "defined twice" naming the same file on every machine.
    std::sort(files.begin(), files.end());
    std::vector<XmlSource> sources;
    for (const auto& file : files) {
        sources.push_back({file.filename().string(), readFile(file)});
    }
    return loadLibraryFromSources(sources, art);
}

engine::ClipLibrary loadGameLibrary() {
    AssetPaths paths = assetPaths();
    return loadLibrary(paths.library, ArtFolder{paths.art});
}

} // namespace assets
