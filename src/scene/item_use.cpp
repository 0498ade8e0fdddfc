/*
 * Turns presses on the bar's slots into inspection views or drags, and releases into uses. A press
 * looks up its row and either opens a view or starts a drag; the release tests the use rows, sets
 * the flag of a match and starts its target, and a delayed step then puts the slot back. pressed_
 * and draggingItem carry the drag between these callbacks, so one slot can be dragged at a time.
 * Closing a view first updates the bar from the close table and then returns to the earlier view.
 */
#include "item_use.h"

#include "inventory.h"
#include "item_tables.h"
#include "scene_clip.h"

#include "platform/stage.h"
#include "shell/game_shell.h"
#include "state/game_state.h"

#include <algorithm>

namespace scene {

using engine::Clip;
using engine::DisplayObject;
using engine::Event;
using engine::EventType;

namespace {
const PressRow* pressRowFor(std::string_view slot) {
    for (const PressRow& r : pressTable()) {
        if (std::find(r.slots.begin(), r.slots.end(), slot) != r.slots.end()) {
            return &r;
        }
    }
    return nullptr;
}
} // namespace

void ItemUse::onSlotPressed(DisplayObject* slot) {
    // pressed_ and pressedAt_ have room for one slot, so a second press must not replace them in
    // mid-drag.
    if (scene_.gameState().draggingItem || !slot) {
        return;
    }
    pressedAt_ = {slot->x(), slot->y()};
    pressed_.reset(slot);
    const PressRow* row = pressRowFor(slot->name());
    if (!row || (row->dragInstead && row->dragInstead(scene_))) {
        startDrag(slot);
    } else if (!row->ignored || !row->ignored(scene_)) {
        openInspection(slot, *row);
    }
}

void ItemUse::openInspection(DisplayObject* slot, const PressRow& row) {
    // Recorded before showView moves the scene to another frame, otherwise the way back would be
    // lost.
    scene_.gameState().returnFrame = scene_.currentFrame();
    switch (row.onOpen) {
    case OnOpen::HideSlot:
        slot->setVisible(false);
        break;
    case OnOpen::KeepSlot:
        break;
    case OnOpen::KeyBox:
        scene_.showSlot("Light", false);
        // A key not yet in the box stays visible, because it must still be dragged onto the box in
        // the view that opens.
        if (scene_.gameState().keyInKeyBox) {
            slot->setVisible(false);
        }
        break;
    }
    scene_.showView(row.opens);
}

void ItemUse::startDrag(DisplayObject* slot) {
    scene_.gameState().draggingItem = true;
    // The last child is drawn on top, so the item passes over the other slots; onRelease restores
    // its index.
    if (DisplayObject* bar = scene_.inventory().bar()) {
        bar->setChildIndex(slot, bar->numChildren() - 1);
    }
    // Out of the bar's window while it is carried around the room.
    slot->setClipRect(std::nullopt);
    slot->startDrag();
    // The listener sits on the stage because the finger may lift anywhere, not just over the slot.
    scene_.stage()->addListener(
        EventType::StageRelease, "onRelease", [this](Event&) { onRelease(); }, &scene_);
}

bool ItemUse::applies(const UseRow& row, DisplayObject* slot) const {
    if (scene_.shownView() != row.view ||
        std::find(row.items.begin(), row.items.end(), slot->name()) == row.items.end()) {
        return false;
    }
    // The kept item counts only at frame 1. In f22 this tests Light but not Light2, which is used
    // up like other items.
    if (!row.keptHeld.empty() && slot->name() == row.keptHeld) {
        auto* kept = dynamic_cast<Clip*>(slot);
        if (!kept || kept->currentFrame() != 1) {
            return false;
        }
    }
    // A missing target fails the test, so a row with a precondition cannot match in a view that
    // lacks its clip.
    if (row.pre.kind != Precondition::Kind::None) {
        auto* target = dynamic_cast<Clip*>(scene_.path(row.pre.clip));
        if (!target) {
            return false;
        }
        if (row.pre.kind == Precondition::Kind::AtFrame1 && target->currentFrame() != 1) {
            return false;
        }
        if (row.pre.kind == Precondition::Kind::AtLabel &&
            target->currentFrameLabel() != row.pre.label) {
            return false;
        }
    }
    DisplayObject* area = scene_.path(row.dropArea);
    return area && slot->hitTestObject(*area);
}

void ItemUse::use(const UseRow& row, DisplayObject* slot) {
    scene_.playEffect("fix");
    slot->setVisible(false);
    // The kept item is hidden but stays in the held list, so its cell remains reserved until it is
    // shown again.
    if (row.keptHeld.empty() || slot->name() != row.keptHeld) {
        scene_.inventory().remove(slot);
    }
    // Must come before checkSet, which counts this item through the flag.
    scene_.gameState().*row.flag = true;
    if (auto* target = dynamic_cast<Clip*>(scene_.path(row.start.clip))) {
        if (row.start.label.empty()) {
            target->gotoAndPlay(row.start.frame);
        } else {
            target->gotoAndPlay(row.start.label);
        }
    }
    if (row.set != Set::None) {
        checkSet(itemSet(row.set));
    }
}

void ItemUse::onRelease() {
    DisplayObject* slot = pressed_.get();
    if (!scene_.gameState().draggingItem || !slot) {
        return;
    }
    scene_.stage()->removeListener(EventType::StageRelease, "onRelease", &scene_);
    if (DisplayObject* bar = scene_.inventory().bar()) {
        // A negative index means no start place is known, and the slot then keeps its place on
        // top.
        int index = scene_.inventory().startIndex(slot);
        if (index >= 0) {
            bar->setChildIndex(slot, static_cast<size_t>(index));
        }
    }
    // A drop while the game is paused (Back pressed with the item in hand) is no use: the
    // item goes back to the bar.
    shell::GameShell* sh = scene_.shell();
    if (!sh || !sh->pause().playPaused()) {
        for (const UseRow& row : useTable()) {
            if (applies(row, slot)) {
                use(row, slot);
            }
        }
    }
    // The drag ends a moment later so that Navigation::onTouchEnd, called for the same release,
    // still finds draggingItem set.
    scene_.after(kDragEndMs, [this] { endDrag(); });
}

void ItemUse::endDrag() {
    scene_.gameState().draggingItem = false;
    DisplayObject* slot = pressed_.get();
    if (!slot) {
        return;
    }
    // The row may have scrolled since the press: the slot goes back to its cell as it is now.
    if (std::optional<double> cell = scene_.inventory().cellX(slot)) {
        slot->setPosition(*cell, Inventory::kRow);
    } else {
        slot->setPosition(pressedAt_.x, pressedAt_.y);
    }
    slot->stopDrag();
    scene_.inventory().clipToWindow(slot);
    pressed_.reset(nullptr);
}

// The wait after the third item acts on the target of the view where that item was
// placed; once another view is shown it is skipped whole, and the view shows the fixture
// changed when it is next shown.
void ItemUse::checkSet(const ItemSet& set) {
    state::GameState& st = scene_.gameState();
    if (!std::all_of(set.placed.begin(), set.placed.end(), [&](state::Flag f) { return st.*f; })) {
        return;
    }
    // Set before the wait, so that leaving the view during it does not lose the completed set. If
    // red is the last ball, its flag makes all three true and allBallsPlaced follows at once.
    st.*set.complete = true;
    if (set.holdsInput) {
        scene_.lockInput();
    }
    engine::Handle<Clip> door(dynamic_cast<Clip*>(scene_.child("door")));
    int frame = scene_.currentFrame();
    // Capturing set by reference works because itemSet returns static entries; the handle and the
    // frame number let the step notice that the door or the view is gone.
    scene_.after(set.waitMs, [this, door, frame, &set] {
        Clip* d = door.get();
        if (!d || scene_.currentFrame() != frame) {
            return;
        }
        if (set.holdsInput) {
            scene_.lockInput();
        }
        if (set.playsOn) {
            d->gotoAndPlay(2);
        } else {
            d->gotoAndStop(2);
        }
    });
}

void ItemUse::closeInspection() {
    for (const CloseRow& row : closeTable()) {
        if (row.view != scene_.shownView()) {
            continue;
        }
        if (row.refresh) {
            row.refresh(scene_);
        } else {
            scene_.showSlot(row.slot, !(scene_.gameState().*row.emptied));
        }
        break;
    }
    // Comes after the refresh, because the row is found by the view still shown. It runs even if
    // no row matched.
    scene_.returnFromInspection();
}

void ItemUse::refreshSlots() {
    refreshRedBoxSlots(scene_);
    refreshArrowBoxSlots(scene_);
    refreshFoldedPaperSlots(scene_);
    refreshCardHolderSlot(scene_);
    refreshLightSlot(scene_);
}

} // namespace scene
