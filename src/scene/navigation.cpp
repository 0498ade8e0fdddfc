/*
 * Moves the player between views by arrows, buttons, hotspots and swipes. armView sets up the
 * controls a view needs according to its kind, and the handlers look up the next view from the one
 * shown and pass it to showView. Swipes work through a pair of stage listeners that share the
 * touch's start point and are taken off once a swipe counts. A swipe is accepted only where the
 * matching button is visible, so both ways of moving obey the same limits.
 */
#include "navigation.h"

#include "scene_clip.h"
#include "views.h"

#include "platform/stage.h"
#include "rows/room_rows.h"
#include "shell/game_shell.h"
#include "state/game_state.h"

#include <cmath>
#include <string>

namespace scene {

using engine::DisplayObject;
using engine::Event;
using engine::EventType;

void Navigation::listenForSwipes() {
    engine::Stage* s = scene_.stage();
    s->addListener(
        EventType::TouchBegin, "onTouchBegin", [this](Event& e) { onTouchBegin(e); }, &scene_);
    s->addListener(
        EventType::TouchEnd, "onTouchEnd", [this](Event& e) { onTouchEnd(e); }, &scene_);
}

// Also forgets the start point, so a touch begun before the change of view cannot be measured
// after it.
void Navigation::stopListeningForSwipes() {
    touchStart_ = {};
    engine::Stage* s = scene_.stage();
    s->removeListener(EventType::TouchBegin, "onTouchBegin", &scene_);
    s->removeListener(EventType::TouchEnd, "onTouchEnd", &scene_);
}

// A button the current frame does not contain is skipped.
void Navigation::setArrows(bool left, bool right, bool down) {
    for (auto [name, shown] :
         {std::pair{kLeftArrow, left}, {kRightArrow, right}, {kDownButton, down}}) {
        if (DisplayObject* b = scene_.child(name)) {
            b->setVisible(shown);
        }
    }
}

void Navigation::hideWallArrows() {
    for (const char* name : {kLeftArrow, kRightArrow}) {
        if (DisplayObject* b = scene_.child(name)) {
            b->setVisible(false);
        }
    }
}

bool Navigation::shown(const char* name) const {
    DisplayObject* b = scene_.child(name);
    return b && b->visible();
}

void Navigation::armView(const ViewInfo& v) {
    switch (v.kind) {
    case ViewKind::Wall: {
        // An empty label means there is no neighbour on that side, so a wall at the end of a row
        // gets one arrow only, and no listener for the other.
        bool left = !wallLeftOf(v.label).empty();
        bool right = !wallRightOf(v.label).empty();
        setArrows(left, right, false);
        if (left) {
            scene_.onTapBelow(kLeftArrow, "onLeftArrow", [this] { onLeftArrow(); });
        }
        if (right) {
            scene_.onTapBelow(kRightArrow, "onRightArrow", [this] { onRightArrow(); });
        }
        armHotspots(v.label);
        break;
    }
    case ViewKind::CloseUp:
        setArrows(false, false, true);
        scene_.onTapBelow(kDownButton, "onDownButton", [this] { onDownButton(); });
        break;
    case ViewKind::Returning: {
        setArrows(false, false, false);
        // The callback keeps its own copy of the label and so does not depend on the ViewInfo it
        // came from.
        std::string home(v.home);
        scene_.onTapBelow(v.returnButton, "returnHome", [this, home] { scene_.showView(home); });
        break;
    }
    case ViewKind::Inspection:
        setArrows(false, false, false);
        scene_.onTapBelow(kCloseInspection, "onCloseInspection",
                          [this] { scene_.itemUse().closeInspection(); });
        break;
    }
}

void Navigation::armHotspots(std::string_view wall) {
    state::GameState& state = scene_.gameState();
    for (const rows::WallObject& o : rows::wallObjects()) {
        if (o.wall != wall || o.hotspot.empty()) {
            continue;
        }
        DisplayObject* spot = scene_.child(o.hotspot);
        if (!spot) {
            continue;
        }
        // A hotspot whose close-up is done with stays tappable and does nothing.
        engine::Handle<DisplayObject> self(spot);
        // The callback keeps a reference to the row, so the rows must outlive it. The guard is
        // read at tap time, not when the wall is armed, and returns before the listener is
        // removed, which is what keeps a finished hotspot tappable.
        spot->onTap(
            "openCloseUp",
            [this, &o, &state, self] {
                if (o.guard && state.*o.guard) {
                    return;
                }
                if (DisplayObject* s = self.get()) {
                    s->removeListener(EventType::Tap, "openCloseUp", &scene_);
                }
                scene_.showView(o.opens);
            },
            &scene_);
    }
}

void Navigation::onLeftArrow() {
    // The listener is taken off before the view changes, since armView adds one again for a wall
    // with a left neighbour; otherwise they could pile up on the same button.
    if (DisplayObject* b = scene_.child(kLeftArrow)) {
        b->removeListener(EventType::Tap, "onLeftArrow", &scene_);
    }
    if (std::string_view to = wallLeftOf(scene_.shownView()); !to.empty()) {
        scene_.showView(to);
    }
}

void Navigation::onRightArrow() {
    if (DisplayObject* b = scene_.child(kRightArrow)) {
        b->removeListener(EventType::Tap, "onRightArrow", &scene_);
    }
    if (std::string_view to = wallRightOf(scene_.shownView()); !to.empty()) {
        scene_.showView(to);
    }
}

void Navigation::onDownButton() {
    if (DisplayObject* b = scene_.child(kDownButton)) {
        b->removeListener(EventType::Tap, "onDownButton", &scene_);
    }
    // Runs before goHome, while the close-up is still the shown view and its contents can still be
    // reached.
    if (const ViewInfo* v = view(scene_.shownView()); v && v->leavingByDownButton) {
        v->leavingByDownButton(scene_);
    }
    goHome();
}

// Stays where it is when the view is unknown or has no home.
void Navigation::goHome() {
    const ViewInfo* v = view(scene_.shownView());
    if (v && !v->home.empty()) {
        scene_.showView(v->home);
    }
}

void Navigation::onTouchBegin(const Event& e) {
    touchStart_ = {std::floor(e.stagePoint.x), std::floor(e.stagePoint.y)};
    shell::GameShell* sh = scene_.shell();
    touchBeganPaused_ = sh && sh->pause().playPaused();
}

// Measures the finger's path from touchStart_ when it lifts. Play that is paused, locked input, a
// touch begun during a pause and the end of a drag are ruled out first, so only a free touch can
// change the view.
void Navigation::onTouchEnd(const Event& e) {
    shell::GameShell* sh = scene_.shell();
    if ((sh && sh->pause().playPaused()) || scene_.inputLocked()) {
        return;
    }
    // A finger put down on a dialog may lift on its Continue, which has just let play go on:
    // what it drew was no swipe.
    if (touchBeganPaused_) {
        return;
    }
    // The release that ends a drag is no swipe.
    if (scene_.gameState().draggingItem) {
        return;
    }
    double x = e.stagePoint.x, y = e.stagePoint.y;
    double x0 = touchStart_.x, y0 = touchStart_.y;
    // Both bands are strict: a path that strays by exactly kSwipeStray no longer counts. A
    // diagonal that strays too far on both axes matches no direction.
    bool level = y0 - kSwipeStray < y && y < y0 + kSwipeStray;
    bool upright = x0 - kSwipeStray < x && x < x0 + kSwipeStray;
    std::string_view to;
    // The finger pulls the room along, so moving left brings in the wall on the right, and moving
    // up leaves a close-up as the down button would.
    if (x < x0 - kSwipeTravel && level) {
        if (!shown(kRightArrow)) {
            return;
        }
        to = wallRightOf(scene_.shownView());
    } else if (x > x0 + kSwipeTravel && level) {
        if (!shown(kLeftArrow)) {
            return;
        }
        to = wallLeftOf(scene_.shownView());
    } else if (y < y0 - kSwipeTravel && upright) {
        if (!shown(kDownButton)) {
            return;
        }
        const ViewInfo* v = view(scene_.shownView());
        to = v ? v->home : std::string_view{};
    } else {
        return;
    }
    // Reached only by an accepted swipe. The listeners come off even if there is no view to go to,
    // and listenForSwipes must run before another swipe can count.
    stopListeningForSwipes();
    if (!to.empty()) {
        scene_.showView(to);
    }
}

} // namespace scene
