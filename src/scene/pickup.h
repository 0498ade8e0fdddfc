#pragma once

#include "platform/clip.h"
#include "state/game_state.h"

#include <optional>
#include <string_view>
#include <vector>

namespace scene {

class SceneClip;

// One object of the room that the player picks up, and how its pickup plays: it grows
// (and may move) to its target, holds, fades, and its slot enters the bar.
struct PickupRow {
    std::string_view object; // instance name of the object in its holding clip
    std::string_view holder; // class of the holding clip ("" : the scene itself)
    std::string_view view;   // where it lies
    state::Flag flag;        // its `_Taken` flag
    std::string_view slot;   // the slot clip that enters the bar
    std::optional<double> x; // target x; none: where it is now
    std::optional<double> y; // target y; none: where it is now
    double scale;            // target scale, both axes
    // After the slot was added: a further rule, the slots that leave the bar (hidden ones
    // are made invisible first), and whether the inspection view closes by itself.
    void (*then)(SceneClip&) = nullptr;
    std::vector<std::string_view> removes = {};
    std::vector<std::string_view> hidesAndRemoves = {};
    bool returnsFromInspection = false;
    int holdMs = 200; // pause between the grow and the fade
    int growMs = 100;
    int fadeMs = 100;
    bool startsByItself = false; // no tap: it is taken on the frame after it is shown
};

const std::vector<PickupRow>& pickups();
const PickupRow* pickupFor(std::string_view object);

// Arms the object of a holding clip: hidden when already taken, else its pickup waits for
// a tap (or, for an object that starts by itself, for the next frame).
void armPickup(SceneClip& scene, engine::Clip& holder, std::string_view object);

// A plain item holder: a clip that only offers one item for pickup.
class PlainHolder : public engine::Clip {
public:
    explicit PlainHolder(std::string_view object);

private:
    std::string_view object_;
};

} // namespace scene
