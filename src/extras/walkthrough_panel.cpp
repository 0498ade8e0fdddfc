#include "walkthrough_panel.h"

#include "platform/stage.h"
#include "shell/game_shell.h"
#include "shell/settings.h"

namespace extras {

using shell::Settings;

WalkthroughPanel::WalkthroughPanel() {
    addFrameScript(1, [this] { load(); });
}

engine::VideoPlayer* WalkthroughPanel::player() const {
    engine::Stage* s = stage();
    return s ? s->ports().video : nullptr;
}

void WalkthroughPanel::load() {
    stop();
    engine::VideoPlayer* video = player();
    const std::string& id = Settings::current().get(Settings::kVideoId);
    if (!video || id.empty()) {
        return; // no player: the panel opens empty and only the Back key closes it
    }
    engine::Handle<WalkthroughPanel> self(this);
    video->load(Settings::current().get(Settings::kVideoHost), id, [self](engine::VideoEvent e) {
        WalkthroughPanel* panel = self.get();
        if (!panel) {
            return;
        }
        if (e == engine::VideoEvent::Initialised) {
            panel->onLoaderInit();
        } else if (e == engine::VideoEvent::Ready) {
            panel->onPlayerReady();
        }
    });
}

void WalkthroughPanel::onLoaderInit() {
    myPlayer_ = true;
}

void WalkthroughPanel::onPlayerReady() {
    if (auto* sh = dynamic_cast<shell::GameShell*>(parent() ? parent()->parent() : nullptr)) {
        sh->walkLoaded = true;
    }
    if (DisplayObject* close = child("wclsBtn")) {
        close->setVisible(true);
    }
    if (engine::VideoPlayer* video = player()) {
        video->setSize(kPlayerWidth, kPlayerHeight);
    }
}

void WalkthroughPanel::delVideoFun() {
    engine::VideoPlayer* video = player();
    if (!myPlayer_ || !video) {
        return;
    }
    video->destroy();
    video->cueVideoById(Settings::current().get(Settings::kVideoId), 1);
}

} // namespace extras
