/*
 * Plays the room's containers and the folded paper through frame scripts, rebuilding each from the
 * game state when its frame 1 runs. A container's row decides which scripts it gets: a run holds
 * input from frame 2 up to its release frame, and the frame after that stops, sets the row's flag
 * if it has one and offers the content. The paper chains two clips: the last frame of the outer
 * fold starts the inner one, whose last frame marks the paper as unfolded and takes it out of the
 * bar.
 */
#include "containers.h"

#include "room_data.h"

#include "services/scene_services.h"
#include "state/game_state.h"

namespace room {

using engine::DisplayObject;
using engine::EventType;
using services::SceneServices;
using state::GameState;

// The open frame follows from the row: a release at 19 gives 20, a lid that opens at a tap without
// a run gives 2, and a container that is open from the start gives 1.
int openFrame(const Container& c) {
    if (c.release) {
        return c.release + 1;
    }
    return c.start == ContainerStart::TapLid ? 2 : 1;
}

ContainerClip::ContainerClip(const Container& row) : row_(row) {
    addFrameScript(1, [this] { first(); });
    // A twin has a release only so that its open frame comes out as 22; it plays no run, so it
    // must not touch the input lock.
    if (row_.release && row_.start != ContainerStart::Twin) {
        addFrameScript(2, [this] {
            services::lockInput(this);
            if (row_.sound) {
                if (SceneServices* s = SceneServices::of(this)) {
                    s->playEffect("door");
                }
            }
        });
        addFrameScript(row_.release, [this] { services::unlockInput(this); });
    }
    // With an open frame of 1, first() calls opened() itself, as frame 1 already has its script.
    if (openFrame(row_) != 1) {
        addFrameScript(openFrame(row_), [this] { opened(); });
    }
}

void ContainerClip::first() {
    GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    bool open = st->*row_.shownOpen || (row_.alsoOpen && st->*row_.alsoOpen);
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
    DisplayObject* mc = child(kLid);
    if (!mc) {
        return;
    }
    // The tap area shows on frame 1 only, so the listener keeps a handle and checks it instead of
    // holding a bare pointer.
    engine::Handle<DisplayObject> lid(mc);
    mc->onTap(
        "open",
        [this, lid] {
            if (DisplayObject* o = lid.get()) {
                o->removeListener(EventType::Tap, "open", this);
            }
            if (row_.start == ContainerStart::TapLid) {
                if (GameState* st = services::gameStateOf(this)) {
                    st->*row_.setsFlag = true;
                }
                gotoAndStop(2);
            } else {
                gotoAndPlay(2);
            }
        },
        this);
}

void ContainerClip::opened() {
    stop();
    SceneServices* s = SceneServices::of(this);
    if (!s) {
        return;
    }
    GameState& st = s->gameState();
    // A tapped lid has set its flag in the listener already, before the jump to frame 2.
    if (row_.setsFlag && row_.start != ContainerStart::TapLid) {
        st.*row_.setsFlag = true;
    }
    if (row_.start == ContainerStart::Twin) {
        return; // its picture of the content goes by itself once the content is taken
    }
    s->armPickup(*this, row_.content);
}

FoldedPaper::FoldedPaper() {
    addFrameScript(1, [this] {
        stop();
        GameState* st = services::gameStateOf(this);
        if (st && st->paperUnfolded) {
            gotoAndStop(kOpen);
        } else {
            play(); // no input block: the paper may be put away half unfolded
        }
    });
    addFrameScript(kOpen, [this] {
        stop();
        GameState* st = services::gameStateOf(this);
        if (!st) {
            return;
        }
        st->foldedPaperOpened = true;
        if (auto* g = dynamic_cast<engine::Clip*>(child(kInnerFold))) {
            st->paperUnfolded ? g->gotoAndStop(InnerFold::kOpen) : g->gotoAndPlay(2);
        }
    });
}

InnerFold::InnerFold() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kOpen, [this] {
        stop();
        if (SceneServices* s = SceneServices::of(this)) {
            s->gameState().paperUnfolded = true;
            s->removeFromBar("Abpaper");
        }
    });
}

} // namespace room
