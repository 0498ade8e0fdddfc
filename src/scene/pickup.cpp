/*
 * Takes an item out of the room and puts its slot in the bar, as its PickupRow says. armPickup
 * looks up the row and the object, hides an object already taken, and otherwise leaves a listener
 * that calls runPickup. runPickup locks input, grows the object, waits, fades it, then unlocks,
 * adds the slot and hands over to afterThePickup. The waits hold the scene and the row by
 * reference, so both must outlive the animation.
 */
#include "pickup.h"

#include "scene_clip.h"

#include "platform/stage.h"
#include "services/scene_services.h"
#include "state/game_state.h"

namespace scene {

using engine::DisplayObject;
using engine::Event;
using engine::EventType;

namespace {
constexpr const char* kHandler = "pickup";

void afterThePickup(SceneClip& s, const PickupRow& row) {
    if (row.then) {
        row.then(s);
    }
    for (std::string_view slot : row.removes) {
        s.removeFromBar(slot);
    }
    for (std::string_view slot : row.hidesAndRemoves) {
        s.showSlot(slot, false);
        s.removeFromBar(slot);
    }
    // Last, since it can move the scene to another frame.
    if (row.returnsFromInspection) {
        s.returnFromInspection();
    }
}

// The animation's waits belong to the scene, so that the input lock always comes off even
// if the object's own clip went away in the meantime.
void runPickup(SceneClip& s, DisplayObject& object, const PickupRow& row) {
    s.playEffect("collect");
    object.setGlow(services::pickupGlow());
    // The row decides which of the two listeners was added, so both are taken off. An enter-frame
    // listener left in place would start the pickup again on the next frame.
    object.removeListener(EventType::Tap, kHandler);
    if (engine::Stage* stage = s.stage()) {
        stage->removeListener(EventType::EnterFrame, kHandler, &object);
    }
    if (DisplayObject* p = object.parent()) {
        p->setChildIndex(&object, p->numChildren() - 1);
    }
    s.lockInput();
    engine::TweenProps grow;
    grow.x = row.x.value_or(object.x());
    grow.y = row.y.value_or(object.y());
    grow.scaleX = row.scale;
    grow.scaleY = row.scale;
    s.tween(object, grow, row.growMs);
    // Set before the waits, so that arming the object again while it still animates finds it taken
    // and hides it.
    s.gameState().*row.flag = true;
    engine::Handle<DisplayObject> obj(&object);
    // This wait starts together with the grow tween and so covers it: with the default times the
    // fade begins after 100 + 200 = 300 ms and the slot enters the bar after 400 ms.
    s.after(row.growMs + row.holdMs, [&s, obj, &row] {
        if (DisplayObject* o = obj.get()) {
            engine::TweenProps fade;
            fade.alpha = 0;
            s.tween(*o, fade, row.fadeMs);
        }
        s.after(row.fadeMs, [&s, obj, &row] {
            s.unlockInput();
            if (DisplayObject* o = obj.get()) {
                o->setVisible(false);
            }
            s.showSlot(row.slot, true);
            s.addToBar(row.slot);
            afterThePickup(s, row);
        });
    });
}
} // namespace

void armPickup(SceneClip& s, engine::Clip& holder, std::string_view objectName) {
    const PickupRow* row = pickupFor(objectName);
    DisplayObject* object = holder.child(objectName);
    if (!row || !object) {
        return;
    }
    if (s.gameState().*row->flag) {
        object->setVisible(false);
        return;
    }
    engine::Handle<DisplayObject> obj(object);
    SceneClip* scene = &s;
    auto fire = [scene, obj, row](Event&) {
        if (DisplayObject* o = obj.get()) {
            runPickup(*scene, *o, *row);
        }
    };
    if (row->startsByItself) {
        holder.stage()->addListener(EventType::EnterFrame, kHandler, fire, object);
    } else {
        object->setButtonMode(true);
        object->addListener(EventType::Tap, kHandler, fire, &s);
    }
}

PlainHolder::PlainHolder(std::string_view object) : object_(object) {
    addFrameScript(1, [this] {
        stop();
        if (services::SceneServices* s = services::SceneServices::of(this)) {
            s->armPickup(*this, object_);
        }
    });
}

} // namespace scene
