#pragma once

#include "asset_error.h"
#include "platform/library.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// One library file's text and the name that messages give it.
struct XmlSource {
    std::string fileName;
    std::string text;
};

// Where the pictures that `<art src="id">` names are found: <dir>/<id>.svg.
struct ArtFolder {
    std::filesystem::path dir;
};

// A file of the library, or compiled from it, read whole. Throws AssetError naming it when it
// cannot be read or is past the limit of a library file.
std::string readLibraryFile(const std::filesystem::path& file);

// Every *.xml file of `libraryDir`, in name order, read as it is.
// Throws AssetError naming what cannot be read.
std::vector<XmlSource> readLibrarySources(const std::filesystem::path& libraryDir);

// Every clip class of every *.xml file in `libraryDir`, validated as a whole.
// Throws AssetError naming the file, the clip and the fault; nothing broken is let through.
engine::ClipLibrary loadLibrary(const std::filesystem::path& libraryDir, const ArtFolder& art);
// The game's own library and art, from the asset folder of the build.
engine::ClipLibrary loadGameLibrary();

engine::ClipLibrary loadLibraryFromString(std::string_view xml, std::string fileName,
                                          const ArtFolder& art);
// Several files' worth, as if each were a file of one folder, in this order.
engine::ClipLibrary loadLibraryFromSources(const std::vector<XmlSource>& sources,
                                           const ArtFolder& art);

} // namespace assets
