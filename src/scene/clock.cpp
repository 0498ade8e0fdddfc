// The game clock and the end of the game.
#include "scene_clip.h"

#include "platform/stage.h"
#include "shell/game_shell.h"
#include "state/my_var.h"

namespace scene {

using state::MyVar;

namespace {
std::string twoDigits(int v) {
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}
} // namespace

std::string SceneClip::clockText(int32_t seconds) {
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void SceneClip::startClock() {
    gtime = every(1000, [this] { gtimefun(); });
    ssec.clear();
    smin.clear();
    sec = 0;
    min = 0;
    tvar = 0;
    tvar1 = 0;
    if (auto* times = dynamic_cast<engine::TextField*>(child("times"))) {
        times->setText("00:00");
    }
}

void SceneClip::gtimefun() {
    shell::GameShell* sh = shell();
    if (sh && sh->Pause) {
        return; // a tick while paused is lost, not deferred
    }
    MyVar::gcount += 1;
    sec = MyVar::gcount % 60;
    ssec = twoDigits(sec);
    min = MyVar::gcount / 60;
    smin = twoDigits(min);
    if (auto* times = dynamic_cast<engine::TextField*>(child("times"))) {
        times->setText(smin + ":" + ssec);
    }
}

void SceneClip::callCong() {
    // The last lock takes input until the end, so a panel may still be open here; close it
    // now, or its pause would carry over into the next game.
    closeOpenPanels();
    remov();
    tvar = min * 60000.0;
    tvar1 = tvar + sec * 1000.0;
    MyVar::MilliSeconds = tvar1;
    MyVar::FinalGameScore = true;
    MyVar::Minutes = smin;
    MyVar::Seconds = ssec;
    gtime.stop();
    inventory_.stopScrolling();
    if (shell::GameShell* sh = shell()) {
        sh->gotoAndStop(shell::GameShell::Frames::kCong);
    }
}

} // namespace scene
