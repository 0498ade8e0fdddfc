#include "containers.h"

#include "room_data.h"

#include "scene/inventory.h"
#include "scene/pickup.h"
#include "scene/scene_clip.h"
#include "state/my_var.h"

namespace room {

using engine::DisplayObject;
using engine::EventType;
using scene::SceneClip;
using state::MyVar;

int openFrame(const Container& c) {
    if (c.release) {
        return c.release + 1;
    }
    return c.start == ContainerStart::TapLid ? 2 : 1;
}

ContainerClip::ContainerClip(const Container& row) : row_(row) {
    addFrameScript(1, [this] { first(); });
    if (row_.release && row_.start != ContainerStart::Twin) {
        addFrameScript(2, [this] {
            lockInput(true);
            if (row_.sound) {
                if (SceneClip* s = SceneClip::of(this)) {
                    s->playSound("door");
                }
            }
        });
        addFrameScript(row_.release, [this] { lockInput(false); });
    }
    if (openFrame(row_) != 1) {
        addFrameScript(openFrame(row_), [this] { opened(); });
    }
}

void ContainerClip::lockInput(bool locked) {
    if (SceneClip* s = SceneClip::of(this)) {
        locked ? s->DisabledFunc() : s->EnabledFunc();
    }
}

void ContainerClip::first() {
    bool open = *row_.shownOpen || (row_.alsoOpen && *row_.alsoOpen);
    if (row_.start == ContainerStart::PlaysOn && !open) {
        return; // frame 1 does not stop: the run plays on at once
    }
    stop();
    if (openFrame(row_) == 1) {
        opened();
        return;
    }
    if (open) {
        gotoAndStop(openFrame(row_));
        return;
    }
    if (row_.start != ContainerStart::TapRun && row_.start != ContainerStart::TapLid) {
        return;
    }
    DisplayObject* mc = child("mc");
    if (!mc) {
        return;
    }
    engine::Handle<DisplayObject> lid(mc);
    mc->onTap(
        "open",
        [this, lid] {
            if (DisplayObject* o = lid.get()) {
                o->removeListener(EventType::Tap, "open", this);
            }
            if (row_.start == ContainerStart::TapLid) {
                *row_.setsFlag = true;
                gotoAndStop(2);
            } else {
                gotoAndPlay(2);
            }
        },
        this);
}

void ContainerClip::opened() {
    stop();
    if (row_.setsFlag && row_.start != ContainerStart::TapLid) {
        *row_.setsFlag = true;
    }
    if (row_.start == ContainerStart::Twin) {
        const scene::PickupRow* p = scene::pickupFor(row_.content);
        DisplayObject* content = child(row_.content);
        if (p && content && *p->flag) {
            content->setVisible(false);
        }
        return;
    }
    scene::armPickup(*this, row_.content);
}

FoldedPaper::FoldedPaper() {
    addFrameScript(1, [this] {
        stop();
        if (MyVar::gg) {
            gotoAndStop(kOpen);
        } else {
            play(); // no input block: the paper may be put away half unfolded
        }
    });
    addFrameScript(kOpen, [this] {
        stop();
        MyVar::abpaperknow = true;
        if (auto* g = dynamic_cast<engine::Clip*>(child("g"))) {
            MyVar::gg ? g->gotoAndStop(InnerFold::kOpen) : g->gotoAndPlay(2);
        }
    });
}

InnerFold::InnerFold() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kOpen, [this] {
        stop();
        MyVar::gg = true;
        if (SceneClip* s = SceneClip::of(this)) {
            s->invSpliceFun(s->inventory().slot("Abpaper"));
        }
    });
}

} // namespace room
