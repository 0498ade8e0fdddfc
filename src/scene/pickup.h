#pragma once

#include "platform/clip.h"
#include "platform/display_object.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace scene {

class SceneClip;

// One object of the room that the player picks up, and how its pickup plays.
struct PickupRow {
    std::string_view object;              // instance name of the object in its holding clip
    std::string_view holder;              // class of the holding clip ("" : the scene itself)
    std::string_view view;                // where it lies
    bool* flag;                           // its `_Taken` flag
    std::string_view slot;                // the slot clip that enters the bar
    std::optional<double> x;              // target x; none: where it is now
    std::optional<double> y;              // target y; none: where it is now
    double scale;                         // target scale, both axes
    std::function<void(SceneClip&)> then; // further steps, after the slot was added
    int holdMs = 200;                     // pause between the grow and the fade
    int growMs = 100;
    int fadeMs = 100;
    bool startsByItself = false;
};

const std::vector<PickupRow>& pickups();
const PickupRow* pickupFor(std::string_view object);

// The white glow every pickup shows.
engine::GlowFilter pickupGlow();

// Arms the object of a holding clip: hidden when already taken, else its pickup waits for
// a tap (or, for an object that starts by itself, for the next frame).
void armPickup(engine::Clip& holder, std::string_view object);

// A plain item holder: a clip that only offers one item for pickup.
class PlainHolder : public engine::Clip {
public:
    explicit PlainHolder(std::string_view object);

private:
    std::string_view object_;
};

} // namespace scene
