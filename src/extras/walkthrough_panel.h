#pragma once

#include "platform/clip.h"
#include "shell/walkthrough_control.h"

namespace extras {

// The walkthrough panel `jillaale219copy2_238` (instance `wthrough1`): it starts loading
// the video player as soon as it is created, before anyone opens it.
class WalkthroughPanel : public engine::Clip, public shell::WalkthroughControl {
public:
    static constexpr const char* kClassName = "jillaale219copy2_238";
    static constexpr const char* kFailedNote = "vFail";
    static constexpr int kPlayerWidth = 650;
    static constexpr int kPlayerHeight = 450;

    WalkthroughPanel();
    void delVideoFun() override;
    bool loadFailed() const override { return failed_; }

private:
    void load();
    void onLoaderInit();
    void onPlayerReady();
    void onLoadFailed();
    engine::VideoPlayer* player() const;

    bool myPlayer_ = false;
    bool failed_ = false;
};

} // namespace extras
