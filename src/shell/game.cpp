/*
 * Builds the game in the order its parts need: the rating prompt goes in the ports and the root
 * gets its state before the root reaches the stage.
 */
#include "game.h"

#include <stdexcept>

namespace shell {

Game::Game(engine::Stage& stage, engine::ClipLibrary& library, Settings settings, Rating rating)
    : stage_(stage), settings_(std::move(settings)) {
    if (rating == Rating::Own) {
        prompt_ =
            std::make_unique<RatingPrompt>(stage, library, settings_.get(Settings::kRatingsPage));
        stage.ports().rating = prompt_.get();
    }
    auto root = library.createAs<AppRoot>(AppRoot::kClassName);
    if (!root) {
        throw std::runtime_error("the library has no application root");
    }
    root->attach(state_, settings_, prompt_.get());
    root->setName("root");
    root_.reset(root.get());
    stage.addChild(root);
}

Game::~Game() {
    // The root goes first, while the state, settings and prompt it points to still exist.
    if (AppRoot* r = root_.get()) {
        stage_.destroyChild(r);
    }
    if (prompt_ && stage_.ports().rating == prompt_.get()) {
        stage_.ports().rating = nullptr;
    }
}

} // namespace shell
