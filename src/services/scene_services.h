#pragma once

#include <functional>
#include <string_view>

#include "platform/display_object.h"

namespace engine {
class Clip;
class DisplayObject;
} // namespace engine

namespace shell {
class Settings;
}

namespace state {
struct GameState;
}

namespace services {

// What the clips of the room, the puzzle locks and the extras ask of the game scene that
// holds them. They reach it from below through of(), never by the scene's own class, so
// that the scene can be changed without them.
class SceneServices {
public:
    // The scene that holds this object, or nullptr outside a scene.
    static SceneServices* of(engine::DisplayObject* object);

    virtual state::GameState& gameState() = 0;
    virtual const shell::Settings& settings() const = 0;

    // The input lock: a plain on/off switch, not a count. A run turns it on as it starts and
    // off as it ends, and one clip may turn off what another turned on.
    virtual void lockInput() = 0;
    virtual void unlockInput() = 0;

    // The room's effects play at full volume; the colour dials' turn alone follows the
    // effects slider of the sound panel.
    enum class Volume { Full, EffectsSlider };
    virtual void playEffect(std::string_view id, Volume volume = Volume::Full) = 0;

    virtual void showView(std::string_view label) = 0;
    // Back to the view that was shown when the inspection view was opened.
    virtual void returnFromInspection() = 0;
    virtual std::string_view shownView() const = 0;
    // An object of the view shown, by its path from the scene.
    virtual engine::DisplayObject* inView(std::string_view path) const = 0;
    // The wall arrows go while the exit door swings open.
    virtual void hideWallArrows() = 0;

    // The slot clip of an item in the bar, held or not.
    virtual engine::DisplayObject* slot(std::string_view name) const = 0;
    virtual void addToBar(std::string_view slot) = 0;
    virtual void removeFromBar(std::string_view slot) = 0;
    virtual void showSlot(std::string_view slot, bool shown) = 0;

    // Offers an object of the holder for pickup, or hides it when it was taken.
    virtual void armPickup(engine::Clip& holder, std::string_view object) = 0;
    // The object was picked up (its pickup's flag).
    virtual bool wasTaken(std::string_view object) const = 0;

    // A wait that goes on when the view that started it is left: the scene owns it.
    virtual void afterOnScene(int ms, std::function<void()> then) = 0;

    // The player has escaped: the time is recorded and the end screen shown.
    virtual void endGame() = 0;
    // The walkthrough player reported that it is ready.
    virtual void walkthroughReady() = 0;

protected:
    ~SceneServices() = default;
};

// The game state of the scene that holds the object; nullptr outside a scene. A script
// takes it once as it starts: the state outlives every clip, even one that the script
// itself takes off the stage.
state::GameState* gameStateOf(engine::DisplayObject* object);

// The scene's input lock, from any clip inside it: a run holds input from its first frame
// and gives it back at its release frame. Nothing happens outside a scene.
void lockInput(engine::DisplayObject* clip);
void unlockInput(engine::DisplayObject* clip);

// The white glow of an object being picked up.
engine::GlowFilter pickupGlow();

} // namespace services
