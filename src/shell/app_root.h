#pragma once

#include "platform/clip.h"
#include "platform/ports.h"

#include <string>

namespace state {
struct GameState;
}

namespace shell {

class GameShell;
class RatingPrompt;
class Settings;

// The application root `AppRoot`: lays the game out over the stage, probes the network once
// and, when the maker's server answers, sets up the rating prompt. It holds what the whole
// app shares: the game state and the settings, which the game that made it owns.
class AppRoot : public engine::Clip {
public:
    static constexpr const char* kClassName = "AppRoot";
    struct Names {
        static constexpr const char* kDesignSize = "game1";
        static constexpr const char* kMarker = "ref";
        static constexpr const char* kBelowMarker = "game2";
        static constexpr const char* kStrip = "aclip";
        static constexpr const char* kShell = "gameAll";
    };
    // The connectivity probe as scripts read it: 0 pending, 1 reached, 2 failed.
    enum class Probe { Pending = 0, Reached = 1, Failed = 2 };

    AppRoot();

    // Given by the game before the root is put on the stage; they outlive it.
    void attach(state::GameState& state, Settings& settings, RatingPrompt* prompt);
    state::GameState& gameState() const { return *state_; }
    Settings& settings() const { return *settings_; }
    // Our own rating prompt, when the game made one.
    RatingPrompt* ratingPrompt() const { return prompt_; }

    Probe probeStatus() const { return probe_; }
    // Lays the shell over the whole stage, stretched on each axis.
    void layOut();
    void signalLaunchToRating();
    void showRatingsPageNow();
    bool ratingReady() const { return ratingReady_; }
    GameShell* gameShell() const;

private:
    void startUp();
    void onProbeAnswered();
    void onProbeFailed();
    void setUpRating();

    state::GameState* state_ = nullptr;
    Settings* settings_ = nullptr;
    RatingPrompt* prompt_ = nullptr;
    Probe probe_ = Probe::Pending;
    bool probeListening_ = false;
    bool ratingReady_ = false;
};

} // namespace shell
