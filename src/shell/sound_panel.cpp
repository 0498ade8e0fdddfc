/*
 * Turns the place of two draggable handles into the music and effects volumes. Frame 1 measures
 * each track and takes the starting volume from where its handle stands. A press then starts the
 * drag and a per-frame update, and a stage release ends both. The shell is the panel's parent;
 * under any other parent no volume changes.
 */
#include "sound_panel.h"

#include "game_shell.h"

#include "platform/stage.h"

#include <cmath>

namespace shell {

using engine::Event;
using engine::EventType;

SoundPanel::SoundPanel() {
    addFrameScript(1, [this] { create(); });
}

std::string SoundPanel::percentText(double volume) {
    // 0.125 gives floor(12.5 + 0.5) = 13.
    return std::to_string(static_cast<int>(std::floor(volume * 100 + 0.5)));
}

GameShell* SoundPanel::shell() const {
    return dynamic_cast<GameShell*>(parent());
}

engine::DisplayObject* SoundPanel::handle(const Slider& s) const {
    return path(std::string(s.track) + "." + kHandle);
}

void SoundPanel::create() {
    stop();
    setUp(music_);
    setUp(effects_);
}

void SoundPanel::setUp(Slider& s) {
    DisplayObject* track = child(s.track);
    DisplayObject* knob = handle(s);
    if (!track || !knob) {
        return;
    }
    engine::Rect own = track->boundsOrEmpty(track);
    // The handle's width comes off the track's: 200 wide with a 20 wide handle leaves 180, so x =
    // 90 means volume 0.5.
    s.travel = own.w - knob->width();
    s.dragRect = {0, own.y, s.travel, 0};
    update(s);
    knob->addListener(
        EventType::Press, s.pressHandler, [this, &s](Event&) { startDrag(s); }, this);
    stage()->addListener(
        EventType::StageRelease, s.releaseHandler, [this, &s](Event&) { stopDragging(s); }, this);
}

void SoundPanel::startDrag(Slider& s) {
    if (DisplayObject* knob = handle(s)) {
        knob->startDrag(s.dragRect);
        stage()->addListener(
            EventType::EnterFrame, s.followHandler, [this, &s](Event&) { update(s); }, this);
    }
}

// Both sliders hear a stage release, so this also runs for a handle that was not being dragged.
void SoundPanel::stopDragging(Slider& s) {
    if (DisplayObject* knob = handle(s)) {
        knob->stopDrag();
    }
    stage()->removeListener(EventType::EnterFrame, s.followHandler, this);
}

void SoundPanel::update(Slider& s) {
    DisplayObject* knob = handle(s);
    GameShell* sh = shell();
    if (!knob || !sh || s.travel <= 0) {
        return;
    }
    double volume = std::clamp(knob->x() / s.travel, 0.0, 1.0);
    if (isMusic(s)) {
        sh->setMusicVolume(volume);
    } else {
        sh->setEffectsVolume(volume);
    }
    if (auto* txt = dynamic_cast<engine::TextField*>(knob->child(kPercent))) {
        txt->setText(percentText(volume));
    }
}

} // namespace shell
