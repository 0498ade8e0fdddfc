#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// Every address the game uses, in one place. Defaults come from the build (CMake cache
// variables LOCKROOM_*); the scripted driver may change them with --set NAME=VALUE.
// Each game has its own (shell::Game).
class Settings {
public:
    Settings();

    static constexpr const char* kProbeServer = "probe_server";
    static constexpr const char* kCatalogueServer = "catalogue_server";
    static constexpr const char* kVideoHost = "video_host";
    static constexpr const char* kVideoId = "video_id";
    static constexpr const char* kVideoThumbnails = "video_thumbnails";
    static constexpr const char* kStorePage = "store_page";
    static constexpr const char* kRatingsPage = "ratings_page";

    const std::string& get(const std::string& name) const;
    // False for a name that is not a setting.
    bool set(const std::string& name, const std::string& value);
    std::vector<std::string> names() const;

    std::string probeAddress() const { return get(kProbeServer) + "/amfphp/gateway.php"; }

private:
    std::map<std::string, std::string> values_;
};

} // namespace shell
