#pragma once

#include "library_loader.h"
#include "svg_size.h"

#include <map>
#include <string>

namespace assets {

// Reads each picture's natural size once, however many clips place it.
class ArtCatalogue {
public:
    explicit ArtCatalogue(ArtFolder folder) : folder_(std::move(folder)) {}

    // The caller has checked that `artId` is a safe file name.
    const SvgSize& size(const std::string& artId);
    std::filesystem::path fileOf(const std::string& artId) const;

private:
    ArtFolder folder_;
    std::map<std::string, SvgSize> sizes_;
};

} // namespace assets
