/*
 * Keeps the game's addresses in a map from setting name to text, filled with the build's defaults
 * on construction; a later set can replace a value but never add a name.
 */
#include "settings.h"

#include "settings_defaults.h"

namespace shell {

Settings::Settings()
    : values_{{kProbeServer, LOCKROOM_DEFAULT_PROBE_SERVER},
              {kCatalogueServer, LOCKROOM_DEFAULT_CATALOGUE_SERVER},
              {kVideoHost, LOCKROOM_DEFAULT_VIDEO_HOST},
              {kVideoId, LOCKROOM_DEFAULT_VIDEO_ID},
              {kVideoThumbnails, LOCKROOM_DEFAULT_VIDEO_THUMBNAILS},
              {kStorePage, LOCKROOM_DEFAULT_STORE_PAGE},
              {kRatingsPage, LOCKROOM_DEFAULT_RATINGS_PAGE}} {}

const std::string& Settings::get(const std::string& name) const {
    // An unknown name returns a reference to this static empty string, so the reference stays
    // valid after the call.
    static const std::string none;
    auto it = values_.find(name);
    return it == values_.end() ? none : it->second;
}

bool Settings::set(const std::string& name, const std::string& value) {
    auto it = values_.find(name);
    if (it == values_.end()) {
        return false;
    }
    it->second = value;
    return true;
}

std::vector<std::string> Settings::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : values_) {
        out.push_back(k);
    }
    return out;
}

} // namespace shell
