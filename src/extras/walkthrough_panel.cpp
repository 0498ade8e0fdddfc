/*
 * Loads the walkthrough video into the panel and tells the scene when it is ready. load hands the
 * video's settings to the stage's player, whose events drive the rest: Initialised moves the
 * player's view into the panel, Ready sizes the player and shows the close button, and Failed
 * shows a note with the same button. myPlayer_ records that the view was placed, and failed_ that
 * loading came to nothing.
 */
#include "walkthrough_panel.h"

#include "platform/stage.h"
#include "services/scene_services.h"
#include "shell/settings.h"

namespace extras {

using shell::Settings;

WalkthroughPanel::WalkthroughPanel() {
    // load looks up the stage and the panel's children, so it is left to the frame script instead
    // of being called here.
    addFrameScript(1, [this] { load(); });
}

// Null while the panel is on no stage or when the stage has no player, so callers test the result
// each time.
engine::VideoPlayer* WalkthroughPanel::player() const {
    engine::Stage* s = stage();
    return s ? s->ports().video : nullptr;
}

void WalkthroughPanel::load() {
    stop();
    // Both notes start hidden, and onLoadFailed later shows just the one that applies.
    for (const char* name : {kFailedNote, kMissingNote}) {
        if (DisplayObject* note = child(name)) {
            note->setVisible(false);
        }
    }
    engine::VideoPlayer* video = player();
    services::SceneServices* scene = services::SceneServices::of(this);
    if (!video || !scene || scene->settings().get(Settings::kVideoId).empty()) {
        // Without a player the note is kMissingNote; with a player but no scene or no video id it
        // is kFailedNote.
        onLoadFailed(video ? kFailedNote : kMissingNote);
        return;
    }
    engine::Handle<WalkthroughPanel> self(this);
    const Settings& settings = scene->settings();
    engine::VideoSource source{settings.get(Settings::kVideoHost),
                               settings.get(Settings::kVideoThumbnails),
                               settings.get(Settings::kVideoId)};
    video->load(source, [self](engine::VideoEvent e) {
        // The player may report after the panel is gone, and the handle is then empty.
        WalkthroughPanel* panel = self.get();
        if (!panel) {
            return;
        }
        switch (e) {
        case engine::VideoEvent::Initialised:
            panel->onPlayerMade();
            break;
        case engine::VideoEvent::Ready:
            panel->onPlayerReady();
            break;
        case engine::VideoEvent::Failed:
            panel->onLoadFailed(kFailedNote);
            break;
        case engine::VideoEvent::StateChange:
            break;
        }
    });
}

void WalkthroughPanel::onPlayerMade() {
    engine::VideoPlayer* video = player();
    std::shared_ptr<DisplayObject> view = video ? video->takeView() : nullptr;
    DisplayObject* holder = child(kPlayerHolder);
    // Without a view or a place for it, myPlayer_ stays false, and stopAndRewind then leaves the
    // player alone.
    if (!view || !holder) {
        return;
    }
    holder->addChild(std::move(view));
    myPlayer_ = true;
}

void WalkthroughPanel::onPlayerReady() {
    if (services::SceneServices* scene = services::SceneServices::of(this)) {
        // The scene is told even if the close button or the player cannot be found below.
        scene->walkthroughReady();
    }
    if (DisplayObject* close = child(kClose)) {
        close->setVisible(true);
    }
    if (engine::VideoPlayer* video = player()) {
        video->setSize(kPlayerWidth, kPlayerHeight);
    }
}

void WalkthroughPanel::onLoadFailed(const char* note) {
    // Nothing is pending any more, so the panel may be closed like a loaded one.
    failed_ = true;
    if (DisplayObject* shown = child(note)) {
        shown->setVisible(true);
    }
    if (DisplayObject* close = child(kClose)) {
        close->setVisible(true);
    }
}

void WalkthroughPanel::stopAndRewind() {
    engine::VideoPlayer* video = player();
    services::SceneServices* scene = services::SceneServices::of(this);
    // Only a panel that has placed the player's view may act on the player, which belongs to the
    // stage and not to the panel.
    if (!myPlayer_ || !video || !scene) {
        return;
    }
    video->destroy();
    video->cueVideoById(scene->settings().get(Settings::kVideoId), 1);
}

} // namespace extras
