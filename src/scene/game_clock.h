#pragma once

#include "platform/scheduler.h"

#include <cstdint>
#include <string>

namespace scene {

class SceneClip;

// The clock of the game: it counts the seconds of play while the game is not paused and
// shows them as minutes and seconds; at the end it records the time of the game.
class GameClock {
public:
    static constexpr const char* kText = "times";
    static constexpr int kTickMs = 1000;

    explicit GameClock(SceneClip& scene) : scene_(scene) {}

    void start();
    void stop();
    // The time as the clock shows it: "00:00", "12:34", "100:00".
    static std::string text(int32_t seconds);
    // Writes the completion record: the time the clock showed at its last tick.
    void recordFinish();

private:
    void tick();

    SceneClip& scene_;
    engine::TimerHandle timer_;
    int32_t shownSeconds_ = 0;
};

} // namespace scene
