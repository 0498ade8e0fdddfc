#include "library_loader.h"

#include "asset_paths.h"
#include "clip_parser.h"
#include "library_checks.h"
#include "platform/asset_limits.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

namespace assets {

namespace {

// What a file system error says, after the name of the file or folder it came from.
[[noreturn]] void failOn(const std::string& name, const std::string& what, std::error_code ec) {
    throw AssetError(name + ": " + what + " (" + ec.message() + ")");
}

// The library's files, in name order. Every error of the file system is a refusal that
// names what it was reading: a link that leads nowhere or round in a loop, a folder that
// cannot be listed.
std::vector<std::filesystem::path> libraryFiles(const std::filesystem::path& libraryDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(libraryDir, ec)) {
        if (ec && ec != std::errc::no_such_file_or_directory) {
            failOn(libraryDir.string(), "library folder cannot be read", ec);
        }
        throw AssetError(libraryDir.string() + ": library folder not found");
    }
    std::vector<std::filesystem::path> files;
    std::filesystem::directory_iterator it(libraryDir, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() != ".xml") {
            continue;
        }
        std::error_code typeError;
        bool regular = it->is_regular_file(typeError);
        if (typeError) {
            failOn(path.filename().string(), "cannot be read", typeError);
        }
        if (regular) {
            files.push_back(path);
        }
    }
    if (ec) {
        failOn(libraryDir.string(), "library folder cannot be listed", ec);
    }
    // A fixed order keeps "defined twice" naming the same file on every machine.
    std::sort(files.begin(), files.end());
    return files;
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

std::string readLibraryFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        failOn(name, "cannot be read", ec);
    }
    if (size > engine::AssetLimits::kLibraryFile) {
        throw AssetError(name + ": " +
                         engine::AssetLimits::tooLarge(size, engine::AssetLimits::kLibraryFile,
                                                       "a library file"));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AssetError(name + ": cannot be read");
    }
    // Read at once into its size: copying it through a stream buffer took a slow phone's
    // browser tens of milliseconds.
    std::string text(size_t(size), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (in.gcount() != std::streamsize(text.size()) || in.peek() != std::char_traits<char>::eof()) {
        throw AssetError(name + ": cannot be read (it changed while it was read)");
    }
    return text;
}

std::vector<XmlSource> readLibrarySources(const std::filesystem::path& libraryDir) {
    std::vector<XmlSource> sources;
    for (const auto& file : libraryFiles(libraryDir)) {
        sources.push_back({file.filename().string(), readLibraryFile(file)});
    }
    return sources;
}

engine::ClipLibrary loadLibrary(const std::filesystem::path& libraryDir, const ArtFolder& art) {
    return loadLibraryFromSources(readLibrarySources(libraryDir), art);
}

engine::ClipLibrary loadGameLibrary() {
    AssetPaths paths = assetPaths();
    return loadLibrary(paths.library, ArtFolder{paths.art});
}

} // namespace assets
