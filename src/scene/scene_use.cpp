// Pressing, dragging and dropping the items of the bar, and closing inspection views.
#include "item_use.h"
#include "scene_clip.h"

#include "platform/stage.h"
#include "state/my_var.h"

#include <algorithm>

namespace scene {

using engine::Clip;
using engine::DisplayObject;
using engine::Event;
using engine::EventType;
using state::MyVar;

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

// A press drags the slot when it has no row, or when the row's dragInstead says so at this moment.
// Otherwise it opens the row's inspection view, unless the row's ignored rule holds. IsClick stays
// set from the start of a drag until Leave, so a second press in between is refused.
void SceneClip::bstartdrag(DisplayObject* slot) {
    if (MyVar::IsClick || !slot) {
        return;
    }
    // Leave falls back on this place when the slot has no cell in the row.
    h_ = {slot->x(), slot->y()};
    curinvMc_.reset(slot);
    const PressRow* row = pressRowFor(slot->name());
    if (!row || (row->dragInstead && row->dragInstead(*this))) {
        startItemDrag(slot);
    } else if (!row->ignored || !row->ignored(*this)) {
        openInspection(slot, *row);
    }
}

void SceneClip::openInspection(DisplayObject* slot, const PressRow& row) {
    // Taken before showView moves the clip, so it holds the frame in which the slot was pressed.
    MyVar::cframe = currentFrame();
    switch (row.onOpen) {
    case OnOpen::HideSlot:
        slot->setVisible(false);
        break;
    case OnOpen::KeepSlot:
        break;
    case OnOpen::KeyBox:
        if (DisplayObject* light = inventory_.slot("Light")) {
            light->setVisible(false);
        }
        // The pressed slot goes only once key_hit is set; until then it stays visible, while
        // "Light" is hidden either way.
        if (MyVar::key_hit) {
            slot->setVisible(false);
        }
        break;
    }
    showView(row.opens);
}

void SceneClip::startItemDrag(DisplayObject* slot) {
    MyVar::IsClick = true;
    if (DisplayObject* bar = inventory_.bar()) {
        // The last child is drawn on top, so the carried item passes over the other slots.
        // bstopdrag puts the order back.
        bar->setChildIndex(slot, bar->numChildren() - 1);
    }
    // Out of the bar's window while it is carried around the room.
    slot->setClipRect(std::nullopt);
    slot->startDrag();
    // Listens on the stage, since the release need not happen over the slot.
    stage()->addListener(
        EventType::StageRelease, "bstopdrag", [this](Event&) { bstopdrag(); }, this);
}

// A row applies when its view is shown, the slot is one of its items, its precondition holds and
// the slot overlaps the drop area. A target clip or drop area that can't be found counts as a
// failed condition.
bool SceneClip::applies(const UseRow& row, DisplayObject* slot) const {
    if (currentLabel() != row.view ||
        std::find(row.items.begin(), row.items.end(), slot->name()) == row.items.end()) {
        return false;
    }
    // The item that a row keeps in the bar is accepted only while its own clip is on frame 1.
    if (!row.keptHeld.empty() && slot->name() == row.keptHeld) {
        auto* kept = dynamic_cast<Clip*>(slot);
        if (!kept || kept->currentFrame() != 1) {
            return false;
        }
    }
    if (row.pre.kind != Precondition::Kind::None) {
        auto* target = dynamic_cast<Clip*>(path(row.pre.clip));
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
    DisplayObject* area = path(row.dropArea);
    return area && slot->hitTestObject(*area);
}

void SceneClip::use(const UseRow& row, DisplayObject* slot) {
    playSound("fix");
    slot->setVisible(false);
    // The kept item is hidden like the others but is not spliced out of the bar.
    if (row.keptHeld.empty() || slot->name() != row.keptHeld) {
        invSpliceFun(slot);
    }
    *row.flag = true;
    if (auto* target = dynamic_cast<Clip*>(path(row.start.clip))) {
        // An empty label means that the row starts its target by frame number.
        if (row.start.label.empty()) {
            target->gotoAndPlay(row.start.frame);
        } else {
            target->gotoAndPlay(row.start.label);
        }
    }
    switch (row.followUp) {
    case FollowUp::Balls:
        checkfun2();
        break;
    case FollowUp::Icons:
        checkfun3();
        break;
    case FollowUp::Diamonds:
        checkfun5();
        break;
    case FollowUp::None:
        break;
    }
}

void SceneClip::bstopdrag() {
    DisplayObject* slot = curinvMc_.get();
    if (!MyVar::IsClick || !slot) {
        return;
    }
    stage()->removeListener(EventType::StageRelease, "bstopdrag", this);
    if (DisplayObject* bar = inventory_.bar()) {
        // A negative index means there is no earlier place to restore, and the slot stays on top.
        int index = inventory_.initInd(slot);
        if (index >= 0) {
            bar->setChildIndex(slot, static_cast<size_t>(index));
        }
    }
    // There is no break: a further row that still applies after the first one is used as well.
    for (const UseRow& row : useTable()) {
        if (applies(row, slot)) {
            use(row, slot);
        }
    }
    // IsClick stays set during this wait, so no new press can begin before the slot is back in
    // place.
    after(kDragEndMs, [this] { Leave(); });
}

void SceneClip::Leave() {
    DisplayObject* slot = curinvMc_.get();
    if (!slot) {
        // Cleared even when the slot is gone, or bstartdrag would refuse every later press.
        MyVar::IsClick = false;
        return;
    }
    MyVar::IsClick = false;
    // The row may have scrolled since the press: the slot goes back to its cell as it is now.
    if (std::optional<double> cell = inventory_.cellX(slot)) {
        slot->setPosition(*cell, Inventory::kRow);
    } else {
        slot->setPosition(h_.x, h_.y);
    }
    slot->stopDrag();
    // Cuts the slot at the window's sides again, as startItemDrag had lifted this. From -1000 to
    // 1000 in height, the rectangle leaves the top and bottom free.
    slot->setClipRect(engine::Rect{Inventory::kWindowLeft, -1000,
                                   Inventory::kWindowRight - Inventory::kWindowLeft, 2000});
    curinvMc_.reset(nullptr);
}

// The wait after the third item of a set acts on the target of the view where that item
// was placed; once another view is shown it is skipped whole.
void SceneClip::afterThirdItem(int waitMs, bool lockAgain, bool playsOn) {
    // Looked up as the item is placed, because after the wait the same name could find the clip of
    // another view.
    engine::Handle<Clip> door(dynamic_cast<Clip*>(child("door")));
    int frame = currentFrame();
    after(waitMs, [this, door, frame, lockAgain, playsOn] {
        Clip* d = door.get();
        if (!d || currentFrame() != frame) {
            return;
        }
        if (lockAgain) {
            DisabledFunc();
        }
        if (playsOn) {
            d->gotoAndPlay(2);
        } else {
            d->gotoAndStop(2);
        }
    });
}

void SceneClip::checkfun2() {
    if (MyVar::red_hit && MyVar::yellow_hit && MyVar::pink_hit) {
        // Set at once, not after the wait: leaving the view early skips the door's move but keeps
        // the set complete.
        MyVar::ball_hit = true;
        afterThirdItem(kBallsWaitMs, false, true);
    }
}

void SceneClip::checkfun3() {
    if (MyVar::icon1_hit && MyVar::icon2_hit && MyVar::icon3_hit) {
        MyVar::icon_hit = true;
        // Called here and, through lockAgain, once more when the wait is over.
        DisabledFunc();
        afterThirdItem(kIconsWaitMs, true, true);
    }
}

void SceneClip::checkfun5() {
    if (MyVar::diomand1_hit && MyVar::diomand2_hit && MyVar::diomand3_hit) {
        MyVar::diomand_hit = true;
        // Here the door stops on frame 2 instead of playing on from it.
        afterThirdItem(kDiamondsWaitMs, false, false);
    }
}

void SceneClip::closebtnfun() {
    // Done before showRecordedView, since the row is found by the label of the view being closed.
    // At most one row is refreshed.
    for (const CloseRow& row : closeTable()) {
        if (row.view == currentLabel()) {
            row.refresh(*this);
            break;
        }
    }
    showRecordedView();
}

// Runs all the slot rules together, where closebtnfun runs only the refresh of one view.
void SceneClip::refreshSlots() {
    visfun(*this);
    visfun1(*this);
    visfun2(*this);
    visfun4(*this);
    visfun5(*this);
}

} // namespace scene
