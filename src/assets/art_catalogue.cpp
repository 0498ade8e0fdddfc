/*
 * Looks up a picture's size by id and reads its file only on first use, keeping a failed result
 * too.
 */
#include "art_catalogue.h"

namespace assets {

const SvgSize& ArtCatalogue::size(const std::string& artId) {
    auto it = sizes_.find(artId);
    if (it == sizes_.end()) {
        it = sizes_.emplace(artId, readSvgSize(fileOf(artId))).first;
    }
    return it->second;
}

std::filesystem::path ArtCatalogue::fileOf(const std::string& artId) const {
    return folder_.dir / (artId + ".svg");
}

} // namespace assets
