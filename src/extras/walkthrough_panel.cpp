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
    if (DisplayObject* note = child(kFailedNote)) {
        note->setVisible(false);
    }
    engine::VideoPlayer* video = player();
    const Settings& settings = Settings::current();
    const std::string& id = settings.get(Settings::kVideoId);
    if (!video || id.empty()) {
        onLoadFailed();
        return;
    }
    engine::Handle<WalkthroughPanel> self(this);
    engine::VideoSource source{settings.get(Settings::kVideoHost),
                               settings.get(Settings::kVideoThumbnails), id};
    video->load(source, [self](engine::VideoEvent e) {
        WalkthroughPanel* panel = self.get();
        if (!panel) {
            return;
        }
        switch (e) {
        case engine::VideoEvent::Initialised:
            panel->onLoaderInit();
            break;
        case engine::VideoEvent::Ready:
            panel->onPlayerReady();
            break;
        case engine::VideoEvent::Failed:
            panel->onLoadFailed();
            break;
        case engine::VideoEvent::StateChange:
            break;
        }
    });
}

void WalkthroughPanel::onLoaderInit() {
    engine::VideoPlayer* video = player();
    std::shared_ptr<DisplayObject> view = video ? video->takeView() : nullptr;
    DisplayObject* holder = child("vLoad");
    if (!view || !holder) {
        return;
    }
    holder->addChild(std::move(view));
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

void WalkthroughPanel::onLoadFailed() {
    // Nothing is pending any more, so the panel may be closed like a loaded one.
    failed_ = true;
    if (DisplayObject* note = child(kFailedNote)) {
        note->setVisible(true);
    }
    if (DisplayObject* close = child("wclsBtn")) {
        close->setVisible(true);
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
