#pragma once

#include "assets/library_loader.h"
#include "game/game_classes.h"
#include "platform/testing/harness.h"
#include "scene/scene_clip.h"
#include "shell/game.h"
#include "shell/game_shell.h"
#include "shell/settings.h"
#include "state/game_state.h"

#include <gtest/gtest.h>

#include <memory>

// Input that must succeed: the message says what covered or hid the object.
#define LR_TAP(path)                                                                               \
    do {                                                                                           \
        auto r_ = h.tap(path);                                                                     \
        ASSERT_TRUE(r_.ok) << r_.message;                                                          \
    } while (0)

namespace lockroom_test {

// The game library with the game classes registered.
inline engine::ClipLibrary loadGameClasses() {
    engine::ClipLibrary lib = assets::loadGameLibrary();
    game::registerGameClasses(lib);
    return lib;
}

// The real game library, loaded once.
inline engine::ClipLibrary& gameLibrary() {
    static engine::ClipLibrary library = loadGameClasses();
    return library;
}

// A fresh app on a harness stage, standing on the title screen.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<shell::Game>(h.stage(), library(), settings());
        h.advance(100);
    }
    void TearDown() override { game.reset(); }

    // The settings the game starts with; a fixture may give its own.
    virtual shell::Settings settings() { return {}; }
    state::GameState& state() { return game->state(); }

    virtual engine::ClipLibrary& library() { return gameLibrary(); }
    shell::GameShell* shellClip() { return h.findAs<shell::GameShell>("gameAll"); }
    shell::AppRoot* root() { return game->root(); }
    scene::SceneClip* sceneClip() { return h.findAs<scene::SceneClip>("gameAll.games"); }
    std::string screen() { return shellClip()->currentLabel(); }
    // From the title screen into the game, as a player goes.
    void enterGame() {
        LR_TAP("gameAll.playbtn");
        LR_TAP("gameAll.skipbtn");
        h.advance(100);
    }
    bool shown(const std::string& path) {
        engine::DisplayObject* o = h.find(path);
        return o && o->visibleWithAncestors();
    }

    engine::testkit::Harness h;
    std::unique_ptr<shell::Game> game;
};

} // namespace lockroom_test
