#pragma once

#include "app_root.h"
#include "rating_prompt.h"

#include "platform/library.h"
#include "platform/stage.h"

#include <memory>

namespace shell {

// The whole game on a stage: the rating prompt in the stage's ports and the application
// root on the stage, which starts everything else. The library must have the game classes
// registered (registerGameClasses) and outlive the game.
class Game {
public:
    enum class Rating { Own, KeepStagePort };
    Game(engine::Stage& stage, engine::ClipLibrary& library, Rating rating = Rating::Own);
    ~Game();

    AppRoot* root() const { return root_.get(); }
    RatingPrompt* ratingPrompt() const { return prompt_.get(); }

private:
    engine::Stage& stage_;
    std::unique_ptr<RatingPrompt> prompt_;
    engine::Handle<AppRoot> root_;
};

} // namespace shell
