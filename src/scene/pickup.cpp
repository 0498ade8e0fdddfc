#include "pickup.h"

#include "inventory.h"
#include "scene_clip.h"

#include "platform/stage.h"
#include "state/my_var.h"

namespace scene {

using engine::DisplayObject;
using engine::Event;
using engine::EventType;
using state::MyVar;

namespace {
void removeSlot(SceneClip& s, std::string_view name) {
    s.invSpliceFun(s.inventory().slot(name));
}
void hideAndRemove(SceneClip& s, std::string_view name) {
    if (DisplayObject* slot = s.inventory().slot(name)) {
        slot->setVisible(false);
    }
    removeSlot(s, name);
}
void backToRecordedView(SceneClip& s) {
    s.showRecordedView();
}
} // namespace

const std::vector<PickupRow>& pickups() {
    static const std::vector<PickupRow> rows{
        {"bowl", "Symbol210_679", "f4", &MyVar::bowl_Taken, "Bowl", {}, 970, 2},
        {"matchbox",
         "Symbol20copy2_681",
         "f5",
         &MyVar::matchbox_Taken,
         "Matchbox",
         {},
         1,
         3,
         [](SceneClip& s) {
             removeSlot(s, "Bowl");
             backToRecordedView(s);
         }},
        {"pencilholder",
         "Symbol1copy17_687",
         "f6",
         &MyVar::pencilholder_Taken,
         "Pencilholder",
         {},
         {},
         1.5},
        {"screwdriver",
         "Symbol20_689",
         "f7",
         &MyVar::screwdriver_Taken,
         "Screwdriver",
         {},
         {},
         3.5,
         [](SceneClip& s) {
             removeSlot(s, "Pencilholder");
             backToRecordedView(s);
         }},
        {"bbox", "Symbol2copy23_693", "f8", &MyVar::bbox_Taken, "Bbox", -180, {}, 2},
        {"diomand1",
         "Symbol20copy9_695",
         "f9",
         &MyVar::diomand1_Taken,
         "Diomand1",
         {},
         {},
         5,
         [](SceneClip& s) {
             removeSlot(s, "Bbox");
             backToRecordedView(s);
         }},
        {"diomand2", "Symbol48copy4_700", "f10", &MyVar::diomand2_Taken, "Diomand2", {}, 20, 5},
        {"diomand3", "Symbol51_704", "f12", &MyVar::diomand3_Taken, "Diomand3", {}, 20, 3},
        {"key", "Symbol52copy_775", "f13", &MyVar::key_Taken, "Key1", {}, {}, 2},
        {"cutter", "_sds_780", "f14", &MyVar::cutter_Taken, "Cutter", {}, {}, 2},
        {"knife", "zx784_783", "f15", &MyVar::knife_Taken, "Knife", {}, {}, 2},
        {"redbox", "Symbol63_785", "f16", &MyVar::redbox_Taken, "Redbox", {}, {}, 2},
        {"feilen",
         "_87ucopy4_789",
         "f17",
         &MyVar::feilen_Taken,
         "Feilen",
         {},
         {},
         2,
         [](SceneClip& s) {
             removeSlot(s, "Redbox1");
             removeSlot(s, "Redbox");
             backToRecordedView(s);
         }},
        {"candle", "Symbol66_800", "f18", &MyVar::candle_Taken, "Candle", {}, {}, 3},
        {"dril", "kmghjfgh_804", "f19", &MyVar::dril_Taken, "Dril", {}, {}, 1.5},
        {"darkbox", "", "f27", &MyVar::darkbox_Taken, "Bluebox", {}, 270, 2},
        {"mkey",
         "Symbol20copy5_816",
         "f21",
         &MyVar::mkey_Taken,
         "Mkey",
         {},
         {},
         1.2,
         [](SceneClip& s) {
             if (MyVar::mkey_Taken && !MyVar::splicelight) {
                 MyVar::splicelight = true;
                 hideAndRemove(s, "Light");
             }
             removeSlot(s, "Cutter");
             backToRecordedView(s);
         },
         200,
         100,
         100,
         true},
        {"mkeyfit", "Symbol92copy8_832", "f23", &MyVar::mkeyfit_Taken, "Mkeyfit", {}, {}, 2},
        {"finalkey",
         "Symbol20copy6_846",
         "f24",
         &MyVar::finalkey_Taken,
         "Finalkey",
         {},
         {},
         4,
         [](SceneClip& s) {
             hideAndRemove(s, "Dril");
             backToRecordedView(s);
         }},
        {"jewelbox", "Symbol92copy7_867", "f26", &MyVar::jewelbox_Taken, "Jewelbox", {}, 160, 5},
        {"pinkball",
         "ooi19_912",
         "f28",
         &MyVar::pinkball_Taken,
         "Pinkball",
         {},
         {},
         3.5,
         [](SceneClip& s) {
             removeSlot(s, "Bluebox");
             backToRecordedView(s);
         }},
        {"arrowbox", "Symbol109_919", "f29", &MyVar::arrowbox_Taken, "Arrowbox", {}, 20, 1},
        {"redball", "Symbol29copy_934", "f32", &MyVar::redball_Taken, "Redball", {}, 3, 2.5},
        {"abpaper", "Symbol1copy25_942", "f33", &MyVar::abpaper_Taken, "Abpaper", {}, 52, 4},
        {"yellowball",
         "Symbol30copy2_947",
         "f35",
         &MyVar::yellowball_Taken,
         "Yellowball",
         {},
         {},
         2},
        {"card45", "Symbol32copy_959", "f36", &MyVar::card45_Taken, "Card45", {}, {}, 1.5},
        {"pinkbox", "Symbol144copy_972", "f38", &MyVar::pinkbox_Taken, "Pinkbox", {}, {}, 3},
        {"silverkey",
         "uycopy3_978",
         "f39",
         &MyVar::silverkey_Taken,
         "Silverkey",
         {},
         {},
         3,
         [](SceneClip& s) {
             removeSlot(s, "Pinkbox");
             backToRecordedView(s);
         }},
        {"icon1", "Symbol12copy11_988", "f41", &MyVar::icon1_Taken, "Icon1", {}, {}, 3, {}, 100},
        {"icon2", "Symbol37copy7_1001", "f43", &MyVar::icon2_Taken, "Icon2", {}, {}, 3},
        {"icon3", "Symbol156copy2_1027", "f45", &MyVar::icon3_Taken, "Icon3", {}, {}, 3},
        {"numberbox", "Symbol169copy_1051", "f46", &MyVar::numberbox_Taken, "Numberbox", {}, {}, 2},
        {"card30", "uycopy8_1064", "f47", &MyVar::card30_Taken, "Card30", {}, {}, 3},
        {"mainkey",
         "uycopy8_1064",
         "f47",
         &MyVar::mainkey_Taken,
         "Mainkey",
         {},
         {},
         3,
         {},
         200,
         300,
         300},
        {"card15", "Symbol147copy_983", "f40", &MyVar::card15_Taken, "Card15", {}, {}, 3},
        {"paper2469", "uycopy11_1095", "f50", &MyVar::paper2469_Taken, "Paper2469", {}, {}, 2},
    };
    return rows;
}

const PickupRow* pickupFor(std::string_view object) {
    for (const PickupRow& r : pickups()) {
        if (r.object == object) {
            return &r;
        }
    }
    return nullptr;
}

engine::GlowFilter pickupGlow() {
    return engine::GlowFilter{0xFFFFFF, 1, 7, 7, 5, 1};
}

namespace {
constexpr const char* kHandler = "pickup";

// The animation's waits belong to the scene, so that the input lock always comes off even
// if the object's own clip went away in the meantime.
void runPickup(SceneClip& s, DisplayObject& object, const PickupRow& row) {
    s.playSound("collect");
    object.setGlow(pickupGlow());
    object.removeListener(EventType::Tap, kHandler);
    if (engine::Stage* stage = s.stage()) {
        stage->removeListener(EventType::EnterFrame, kHandler, &object);
    }
    if (DisplayObject* p = object.parent()) {
        p->setChildIndex(&object, p->numChildren() - 1);
    }
    s.DisabledFunc();
    engine::TweenProps grow;
    grow.x = row.x.value_or(object.x());
    grow.y = row.y.value_or(object.y());
    grow.scaleX = row.scale;
    grow.scaleY = row.scale;
    s.tween(object, grow, row.growMs);
    *row.flag = true;
    engine::Handle<DisplayObject> obj(&object);
    s.after(row.growMs + row.holdMs, [&s, obj, &row] {
        if (DisplayObject* o = obj.get()) {
            engine::TweenProps fade;
            fade.alpha = 0;
            s.tween(*o, fade, row.fadeMs);
        }
        s.after(row.fadeMs, [&s, obj, &row] {
            s.EnabledFunc();
            if (DisplayObject* o = obj.get()) {
                o->setVisible(false);
            }
            if (DisplayObject* slot = s.inventory().slot(row.slot)) {
                slot->setVisible(true);
                s.andInvFunc(slot);
            }
            if (row.then) {
                row.then(s);
            }
        });
    });
}
} // namespace

void armPickup(engine::Clip& holder, std::string_view objectName) {
    const PickupRow* row = pickupFor(objectName);
    DisplayObject* object = holder.child(objectName);
    SceneClip* s = SceneClip::of(&holder);
    if (!row || !object || !s) {
        return;
    }
    if (*row->flag) {
        object->setVisible(false);
        return;
    }
    engine::Handle<DisplayObject> obj(object);
    auto fire = [s, obj, row](Event&) {
        if (DisplayObject* o = obj.get()) {
            runPickup(*s, *o, *row);
        }
    };
    if (row->startsByItself) {
        holder.stage()->addListener(EventType::EnterFrame, kHandler, fire, object);
    } else {
        object->setButtonMode(true);
        object->addListener(EventType::Tap, kHandler, fire, s);
    }
}

PlainHolder::PlainHolder(std::string_view object) : object_(object) {
    addFrameScript(1, [this] {
        stop();
        armPickup(*this, object_);
    });
}

} // namespace scene
