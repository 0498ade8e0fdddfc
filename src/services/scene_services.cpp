/*
 * Finds the game scene from any clip inside it by climbing the parents, and lets clips reach its
 * state and input lock without testing for a scene themselves.
 */
#include "scene_services.h"

#include "platform/display_object.h"

namespace services {

// The search starts at the object itself, so a scene finds itself, and a null object gives
// nullptr.
SceneServices* SceneServices::of(engine::DisplayObject* object) {
    for (engine::DisplayObject* o = object; o; o = o->parent()) {
        if (auto* s = dynamic_cast<SceneServices*>(o)) {
            return s;
        }
    }
    return nullptr;
}

state::GameState* gameStateOf(engine::DisplayObject* object) {
    SceneServices* s = SceneServices::of(object);
    return s ? &s->gameState() : nullptr;
}

void lockInput(engine::DisplayObject* clip) {
    if (SceneServices* s = SceneServices::of(clip)) {
        s->lockInput();
    }
}

void unlockInput(engine::DisplayObject* clip) {
    if (SceneServices* s = SceneServices::of(clip)) {
        s->unlockInput();
    }
}

engine::GlowFilter pickupGlow() {
    return engine::GlowFilter{0xFFFFFF, 1, 7, 7, 5, 1};
}

} // namespace services
