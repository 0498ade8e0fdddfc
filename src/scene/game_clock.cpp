/*
 * Counts the seconds of play and shows them in the scene's text field. The timer set by start
 * calls tick once a second; tick raises the count in the game state and keeps a copy of it, from
 * which recordFinish writes the final time.
 */
#include "game_clock.h"

#include "scene_clip.h"

#include "platform/leaves.h"
#include "shell/game_shell.h"
#include "state/game_state.h"

namespace scene {

namespace {
std::string twoDigits(int v) {
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}
} // namespace

std::string GameClock::text(int32_t seconds) {
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void GameClock::start() {
    timer_ = scene_.every(kTickMs, [this] { tick(); });
    // The count in the game state is left alone here, so the first tick shows that count plus one.
    shownSeconds_ = 0;
    if (auto* shown = dynamic_cast<engine::TextField*>(scene_.child(kText))) {
        shown->setText(text(0));
    }
}

void GameClock::stop() {
    timer_.stop();
}

void GameClock::tick() {
    shell::GameShell* sh = scene_.shell();
    if (sh && sh->pause().playPaused()) {
        return; // a tick while paused is lost, not deferred
    }
    state::GameState& st = scene_.gameState();
    st.secondsPlayed += 1;
    shownSeconds_ = st.secondsPlayed;
    if (auto* shown = dynamic_cast<engine::TextField*>(scene_.child(kText))) {
        shown->setText(text(shownSeconds_));
    }
}

void GameClock::recordFinish() {
    state::GameState& st = scene_.gameState();
    int minutes = shownSeconds_ / 60;
    int seconds = shownSeconds_ % 60;
    // A last shown time of 754 seconds splits into 12 minutes and 34 seconds and gives 754000.
    st.finishMilliseconds = minutes * 60000.0 + seconds * 1000.0;
    st.gameCompleted = true;
    // Nothing shown yet, nothing recorded: before the first tick the clock's texts are empty.
    st.finishMinutes = shownSeconds_ ? twoDigits(minutes) : "";
    st.finishSeconds = shownSeconds_ ? twoDigits(seconds) : "";
}

} // namespace scene
