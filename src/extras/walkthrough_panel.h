#pragma once

#include "platform/clip.h"
#include "services/panels.h"

namespace extras {

// The walkthrough panel `jillaale219copy2_238` (instance `wthrough1`): it starts loading
// the video player as soon as it is created, before anyone opens it.
class WalkthroughPanel : public engine::Clip, public services::WalkthroughControl {
public:
    static constexpr const char* kClassName = services::kWalkthroughPanelClass;
    static constexpr const char* kFailedNote = "vFail";
    // A build without the network has no video player.
    static constexpr const char* kMissingNote = "vNone";
    static constexpr const char* kPlayerHolder = "vLoad";
    static constexpr const char* kClose = "wclsBtn";
    static constexpr int kPlayerWidth = 650;
    static constexpr int kPlayerHeight = 450;

    WalkthroughPanel();
    void stopAndRewind() override;
    bool loadFailed() const override { return failed_; }

private:
    void load();
    void onPlayerMade();
    void onPlayerReady();
    // Shows why there is no video (`note`: kFailedNote or kMissingNote) and the close button.
    void onLoadFailed(const char* note);
    engine::VideoPlayer* player() const;

    bool myPlayer_ = false;
    bool failed_ = false;
};

} // namespace extras
