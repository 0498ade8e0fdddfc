/*
 * Keeps the row of items the player holds in the bar: which slots are held, where each stands and
 * how the row scrolls. setUpSlots fills the catalogue of slots and must run before setUpBar, which
 * clips them to the window and starts the scroll step on each frame. add and remove change the
 * held list and lay the row out again; the arrows only set a direction, which scrollStep then acts
 * on. Slots are kept through handles, so one that has gone reads as null and is passed over.
 */
#include "inventory.h"

#include "scene_clip.h"

#include "help_menu.h"
#include "platform/stage.h"

#include "rows/room_rows.h"
#include "state/game_state.h"

#include <algorithm>

namespace scene {

using engine::DisplayObject;
using engine::Event;
using engine::EventType;

DisplayObject* Inventory::bar() const {
    return scene_.child(kBar);
}

DisplayObject* Inventory::slot(std::string_view name) const {
    DisplayObject* b = bar();
    return b ? b->child(name) : nullptr;
}

void Inventory::setUpSlots() {
    catalogue_.clear();
    startIndex_.clear();
    DisplayObject* b = bar();
    for (const rows::SlotRow& row : rows::slots()) {
        DisplayObject* s = b ? b->child(row.name) : nullptr;
        // A row without a slot in the bar still gets an empty entry, so the catalogue keeps the
        // order and length of the rows.
        catalogue_.emplace_back(s);
        if (!s || !b) {
            continue;
        }
        s->setVisible(false);
        s->setButtonMode(true);
        s->setMouseChildren(false);
        // The place among the bar's children is noted at set-up, so startIndex still gives it
        // after the children have been reordered.
        startIndex_.emplace_back(s, static_cast<int>(b->childIndex(s)));
        engine::Handle<DisplayObject> h(s);
        s->addListener(
            EventType::Press, "onSlotPressed",
            [this, h](Event&) {
                if (DisplayObject* pressed = h.get()) {
                    scene_.itemUse().onSlotPressed(pressed);
                }
            },
            &scene_);
    }
    held_.clear();
    scroll_ = Scroll::Still;
}

int Inventory::startIndex(const DisplayObject* slot) const {
    for (auto& [h, index] : startIndex_) {
        if (h.get() == slot) {
            return index;
        }
    }
    return -1;
}

void Inventory::setUpBar() {
    DisplayObject* b = bar();
    if (!b) {
        return;
    }
    b->setVisible(true);
    if (DisplayObject* bg = b->child(kBackground)) {
        bg->setVisible(true);
    }
    if (DisplayObject* hidden = scene_.child(kHiddenMarker)) {
        hidden->setVisible(false);
    }
    if (DisplayObject* ref = scene_.child(kPlaceMarker)) {
        if (DisplayObject* bg = b->child(kBackground)) {
            bg->setScaleX(ref->scaleX());
            bg->setScaleY(ref->scaleY());
        }
        b->setPosition(ref->x(), ref->y());
    }
    // Items outside the four cells do not show while the row scrolls.
    for (auto& h : catalogue_) {
        clipToWindow(h.get());
    }
    // Half alpha only dims the arrows, they still take presses; the limits in scrollStep are what
    // keep a short row in place.
    setArrowAlpha(0.5);
    if (DisplayObject* help = b->child(HelpMenu::kHelpButton)) {
        help->onTap(
            "openHelpMenu", [this] { scene_.helpMenu().open(); }, &scene_);
    }
    if (DisplayObject* own = scene_.child(HelpMenu::kHelpButton)) {
        own->setVisible(false);
    }
    auto arrow = [this](const char* name, Scroll dir, const char* press, const char* release) {
        if (DisplayObject* a = scene_.child(name)) {
            a->setButtonMode(true);
            a->addListener(
                EventType::Press, press, [this, dir](Event&) { scroll_ = dir; }, &scene_);
            // A release elsewhere leaves the row scrolling on to its end.
            a->addListener(
                EventType::Release, release, [this](Event&) { scroll_ = Scroll::Still; }, &scene_);
        }
    };
    arrow(kLeftArrow, Scroll::Left, "scrollLeft", "stopScrollingLeft");
    arrow(kRightArrow, Scroll::Right, "scrollRight", "stopScrollingRight");
    scene_.stage()->addListener(
        EventType::EnterFrame, "scrollStep", [this](Event&) { scrollStep(); }, &scene_);
}

void Inventory::stopScrolling() {
    // The event, name and owner must match those given in setUpBar, or the scroll step would go on
    // running.
    scene_.stage()->removeListener(EventType::EnterFrame, "scrollStep", &scene_);
}

void Inventory::clipToWindow(DisplayObject* slot) const {
    if (slot) {
        // The rectangle reaches 1000 units above and below, so in effect only the left and right
        // edges cut an item off.
        slot->setClipRect(engine::Rect{kWindowLeft, -1000, kWindowRight - kWindowLeft, 2000});
    }
}

void Inventory::setArrowAlpha(double a) {
    for (const char* name : {kLeftArrow, kRightArrow}) {
        if (DisplayObject* arrow = scene_.child(name)) {
            arrow->setAlpha(a);
        }
    }
}

void Inventory::prune() {
    // With the dead handles gone, an index into held_ is also the index into held(), which remove
    // relies on when it calls closeGapAt.
    std::erase_if(held_, [](auto& h) { return !h.get(); });
}

std::vector<DisplayObject*> Inventory::held() const {
    std::vector<DisplayObject*> out;
    for (auto& h : held_) {
        if (DisplayObject* s = h.get()) {
            out.push_back(s);
        }
    }
    return out;
}

bool Inventory::holds(std::string_view name) const {
    for (DisplayObject* s : held()) {
        if (s->name() == name) {
            return true;
        }
    }
    return false;
}

size_t Inventory::count() const {
    return held().size();
}

std::optional<double> Inventory::cellX(const DisplayObject* slot) const {
    auto items = held();
    auto at = std::find(items.begin(), items.end(), slot);
    if (at == items.end()) {
        return std::nullopt;
    }
    double index = static_cast<double>(at - items.begin());
    // The slot's own x is not used, as it may have been carried off its cell. Its place is worked
    // out from the first other held slot: for index 2 with that neighbour at index 0, it is the
    // neighbour's x plus two cells. A slot held alone belongs in the first cell.
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k] != slot) {
            return items[k]->x() + (index - static_cast<double>(k)) * kCell;
        }
    }
    return kFirstCell;
}

void Inventory::add(DisplayObject* slot) {
    if (!slot) {
        return;
    }
    prune();
    held_.emplace_back(slot);
    size_t n = held_.size();
    slot->setPosition(static_cast<double>(n) * kCell, kRow);
    if (n >= 5) {
        setArrowAlpha(1);
    }
    // From four items on, the row is set so that the newest stands in the last cell. With six, the
    // first ends up five cells to the left of it.
    if (n >= 4) {
        layOutFromTheRight();
    }
}

void Inventory::layOutFromTheRight() {
    auto items = held();
    double x = kLastCell;
    for (auto it = items.rbegin(); it != items.rend(); ++it, x -= kCell) {
        (*it)->setPosition(x, kRow);
    }
}

void Inventory::layOutFromTheLeft() {
    double x = kFirstCell;
    for (DisplayObject* s : held()) {
        s->setPosition(x, kRow);
        x += kCell;
    }
}

void Inventory::closeGapAt(size_t index) {
    auto items = held();
    if (index >= items.size()) {
        return;
    }
    // The held list has already lost the removed slot, so this index is now the item that stood to
    // its right. Taking the second of six away moves the old third one cell left, and the rest
    // line up behind it. If the last item was removed, the index equals the size and nothing
    // moves.
    items[index]->setPosition(items[index]->x() - kCell, kRow);
    for (size_t k = index + 1; k < items.size(); ++k) {
        items[k]->setPosition(items[k - 1]->x() + kCell, kRow);
    }
}

void Inventory::remove(DisplayObject* slot) {
    prune();
    auto it = std::find_if(held_.begin(), held_.end(), [slot](auto& h) { return h.get() == slot; });
    if (it != held_.end()) {
        size_t index = static_cast<size_t>(it - held_.begin());
        held_.erase(it);
        closeGapAt(index);
    }
    // Up to four items fit in the window, so there is nothing to scroll and the row goes back to
    // the first cell.
    if (count() <= 4) {
        setArrowAlpha(0.5);
        layOutFromTheLeft();
    }
}

void Inventory::scrollStep() {
    auto items = held();
    if (items.size() < 4) {
        return;
    }
    // A slot carried round the room is off its cell: the row is read from the others, and the
    // finger alone moves the carried slot.
    const DisplayObject* carried =
        scene_.gameState().draggingItem ? scene_.itemUse().carried() : nullptr;
    auto cell = [&](size_t index) {
        for (size_t k = 0; k < items.size(); ++k) {
            if (items[k] != carried) {
                return items[k]->x() +
                       (static_cast<double>(index) - static_cast<double>(k)) * kCell;
            }
        }
        return kFirstCell;
    };
    auto shift = [&](double dx) {
        for (DisplayObject* s : items) {
            if (s != carried) {
                s->setX(s->x() + dx);
            }
        }
    };
    const size_t last = items.size() - 1;
    if (scroll_ == Scroll::Left && cell(0) < kFirstCell) {
        // Scrolling left moves the items to the right, until the first is back in its cell. A step
        // can carry it past, so the row is then laid out exactly from that cell; scrolling right
        // mirrors this at the last cell.
        shift(kScrollStep);
        if (cell(0) >= kFirstCell) {
            scroll_ = Scroll::Still;
            layOutFromTheLeft();
        }
    } else if (scroll_ == Scroll::Right && cell(last) > kLastCell) {
        shift(-kScrollStep);
        if (cell(last) <= kLastCell) {
            scroll_ = Scroll::Still;
            layOutFromTheRight();
        }
    }
}

} // namespace scene
