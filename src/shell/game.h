#pragma once

#include "app_root.h"
#include "rating_prompt.h"
#include "settings.h"

#include "platform/library.h"
#include "platform/stage.h"
#include "state/game_state.h"

#include <memory>

namespace shell {

// The whole game on a stage: it owns the game state and the settings, puts our rating
// prompt in the stage's ports and the application root on the stage, which starts
// everything else. The library must have the game classes registered and outlive the game.
// Two games on two stages share nothing.
class Game {
public:
    enum class Rating { Own, KeepStagePort };
    Game(engine::Stage& stage, engine::ClipLibrary& library, Settings settings = {},
         Rating rating = Rating::Own);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    AppRoot* root() const { return root_.get(); }
    RatingPrompt* ratingPrompt() const { return prompt_.get(); }
    state::GameState& state() { return state_; }
    const state::GameState& state() const { return state_; }
    Settings& settings() { return settings_; }

private:
    engine::Stage& stage_;
    Settings settings_;
    state::GameState state_;
    std::unique_ptr<RatingPrompt> prompt_;
    engine::Handle<AppRoot> root_;
};

} // namespace shell
