#pragma once

#include "game_clock.h"
#include "help_menu.h"
#include "inventory.h"
#include "item_use.h"
#include "navigation.h"

#include "platform/clip.h"
#include "services/scene_services.h"
#include "shell/scene_hooks.h"

#include <string>
#include <string_view>

namespace shell {
class GameShell;
class AppRoot;
} // namespace shell

namespace scene {

struct ViewInfo;

// The game scene `Sym312456bol1_87` (instance `games`): every view of the room is one of
// its labelled frames; frame 1 starts a game and ends by showing "main". It owns the
// parts of play that outlive a view, each a class of its own: the input lock, the way
// round the room, the bar, the dragging and use of items, the clock and the help menu.
// The room's clips reach it as services::SceneServices, the shell as shell::SceneHooks.
class SceneClip : public engine::Clip, public services::SceneServices, public shell::SceneHooks {
public:
    static constexpr const char* kClassName = "Sym312456bol1_87";
    static constexpr const char* kFirstView = "main";

    SceneClip();

    // The scene that holds this object, or nullptr.
    static SceneClip* of(engine::DisplayObject* object);

    // What the room's clips ask of the scene.
    state::GameState& gameState() override;
    const state::GameState& gameState() const;
    const shell::Settings& settings() const override;
    void lockInput() override;
    void unlockInput() override;
    bool inputLocked() const { return inputLocked_; }
    void playEffect(std::string_view id, Volume volume = Volume::Full) override;
    void showView(std::string_view label) override;
    void returnFromInspection() override;
    std::string_view shownView() const override;
    engine::DisplayObject* inView(std::string_view path) const override;
    void hideWallArrows() override;
    engine::DisplayObject* slot(std::string_view name) const override;
    void addToBar(std::string_view slot) override;
    void removeFromBar(std::string_view slot) override;
    void showSlot(std::string_view slot, bool shown) override;
    void armPickup(engine::Clip& holder, std::string_view object) override;
    bool wasTaken(std::string_view object) const override;
    void afterOnScene(int ms, std::function<void()> then) override;
    void endGame() override;
    void walkthroughReady() override;

    // What the shell asks of it.
    bool closeWalkthroughByBack() override;

    Inventory& inventory() { return inventory_; }
    const Inventory& inventory() const { return inventory_; }
    Navigation& navigation() { return navigation_; }
    const Navigation& navigation() const { return navigation_; }
    ItemUse& itemUse() { return itemUse_; }
    const ItemUse& itemUse() const { return itemUse_; }
    GameClock& clock() { return clock_; }
    HelpMenu& helpMenu() { return helpMenu_; }

    shell::GameShell* shell() const;
    shell::AppRoot* root() const;

private:
    void startGame();
    void onView(const ViewInfo& v);

    bool inputLocked_ = false;
    Inventory inventory_{*this};
    Navigation navigation_{*this};
    ItemUse itemUse_{*this};
    GameClock clock_{*this};
    HelpMenu helpMenu_{*this};
};

} // namespace scene
