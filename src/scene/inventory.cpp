#include "inventory.h"

#include "scene_clip.h"

#include "platform/stage.h"
#include "room/room_data.h"
#include "state/my_var.h"

#include <algorithm>

namespace scene {

using state::MyVar;

using engine::DisplayObject;
using engine::Event;
using engine::EventType;

DisplayObject* Inventory::bar() const {
    return scene_.child("speedControl");
}

DisplayObject* Inventory::slot(std::string_view name) const {
    DisplayObject* b = bar();
    return b ? b->child(name) : nullptr;
}

void Inventory::setUpSlots() {
    invArray.clear();
    initIndex_.clear();
    DisplayObject* b = bar();
    for (const room::SlotRow& row : room::slots()) {
        DisplayObject* s = b ? b->child(row.name) : nullptr;
        invArray.emplace_back(s);
        if (!s) {
            continue;
        }
        s->setVisible(false);
        s->setButtonMode(true);
        s->setMouseChildren(false);
        initIndex_.emplace_back(s, static_cast<int>(b->childIndex(s)));
        engine::Handle<DisplayObject> h(s);
        s->addListener(
            EventType::Press, "bstartdrag",
            [this, h](Event&) {
                if (DisplayObject* pressed = h.get()) {
                    scene_.bstartdrag(pressed);
                }
            },
            &scene_);
    }
    andInvArray.clear();
    invMoveNum = Scroll::Still;
}

int Inventory::initInd(const DisplayObject* slot) const {
    for (auto& [h, index] : initIndex_) {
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
    if (DisplayObject* bg = b->child("invBg")) {
        bg->setVisible(true);
    }
    if (DisplayObject* hidden = scene_.child("invmc")) {
        hidden->setVisible(false);
    }
    if (DisplayObject* ref = scene_.child("refInvMc")) {
        if (DisplayObject* bg = b->child("invBg")) {
            bg->setScaleX(ref->scaleX());
            bg->setScaleY(ref->scaleY());
        }
        b->setPosition(ref->x(), ref->y());
    }
    // Items outside the four cells do not show while the row scrolls.
    for (auto& h : invArray) {
        if (DisplayObject* s = h.get()) {
            s->setClipRect(engine::Rect{kWindowLeft, -1000, kWindowRight - kWindowLeft, 2000});
        }
    }
    setArrowAlpha(0.5);
    if (DisplayObject* help = b->child("helpBut")) {
        help->onTap(
            "helpFunc", [this] { scene_.helpFunc(); }, &scene_);
    }
    if (DisplayObject* own = scene_.child("helpBut")) {
        own->setVisible(false);
    }
    auto arrow = [this](const char* name, Scroll dir, const char* press, const char* release) {
        if (DisplayObject* a = scene_.child(name)) {
            a->setButtonMode(true);
            a->addListener(
                EventType::Press, press, [this, dir](Event&) { pressArrow(dir); }, &scene_);
            a->addListener(
                EventType::Release, release, [this](Event&) { releaseArrow(); }, &scene_);
        }
    };
    arrow("Larrow", Scroll::Left, "invLeftMoves", "invLeftStop");
    arrow("Rarrow", Scroll::Right, "invRightMoves", "invRightStop");
    scene_.stage()->addListener(
        EventType::EnterFrame, "invMoveFun", [this](Event&) { invMoveFun(); }, &scene_);
}

void Inventory::stopScrolling() {
    scene_.stage()->removeListener(EventType::EnterFrame, "invMoveFun", &scene_);
}

void Inventory::setArrowAlpha(double a) {
    for (const char* name : {"Larrow", "Rarrow"}) {
        if (DisplayObject* arrow = scene_.child(name)) {
            arrow->setAlpha(a);
        }
    }
}

void Inventory::prune() {
    std::erase_if(andInvArray, [](auto& h) { return !h.get(); });
}

std::vector<DisplayObject*> Inventory::held() const {
    std::vector<DisplayObject*> out;
    for (auto& h : andInvArray) {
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
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k] != slot) {
            return items[k]->x() + (index - static_cast<double>(k)) * kCell;
        }
    }
    return kFirstCell;
}

void Inventory::andInvFunc(DisplayObject* slot) {
    if (!slot) {
        return;
    }
    prune();
    andInvArray.emplace_back(slot);
    size_t n = andInvArray.size();
    slot->setPosition(static_cast<double>(n) * kCell, kRow);
    if (n >= 5) {
        setArrowAlpha(1);
    }
    if (n >= 4) {
        invRevArrangeFun();
    }
}

void Inventory::invRevArrangeFun() {
    auto items = held();
    double x = kLastCell;
    for (auto it = items.rbegin(); it != items.rend(); ++it, x -= kCell) {
        (*it)->setPosition(x, kRow);
    }
}

void Inventory::invArrangeFun() {
    double x = kFirstCell;
    for (DisplayObject* s : held()) {
        s->setPosition(x, kRow);
        x += kCell;
    }
}

void Inventory::invResetFun(size_t index) {
    auto items = held();
    if (index >= items.size()) {
        return;
    }
    items[index]->setPosition(items[index]->x() - kCell, kRow);
    for (size_t k = index + 1; k < items.size(); ++k) {
        items[k]->setPosition(items[k - 1]->x() + kCell, kRow);
    }
}

void Inventory::invSpliceFun(DisplayObject* slot) {
    prune();
    auto it = std::find_if(andInvArray.begin(), andInvArray.end(),
                           [slot](auto& h) { return h.get() == slot; });
    if (it != andInvArray.end()) {
        size_t index = static_cast<size_t>(it - andInvArray.begin());
        andInvArray.erase(it);
        invResetFun(index);
    }
    if (count() <= 4) {
        setArrowAlpha(0.5);
        invArrangeFun();
    }
}

void Inventory::invMoveFun() {
    auto items = held();
    if (items.size() < 4) {
        return;
    }
    // A slot carried round the room is off its cell: the row is read from the others, and the
    // finger alone moves the carried slot.
    const DisplayObject* carried = MyVar::IsClick ? scene_.curinvMc() : nullptr;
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
    if (invMoveNum == Scroll::Left && cell(0) < kFirstCell) {
        shift(kScrollStep);
        if (cell(0) >= kFirstCell) {
            invMoveNum = Scroll::Still;
            invArrangeFun();
        }
    } else if (invMoveNum == Scroll::Right && cell(last) > kLastCell) {
        shift(-kScrollStep);
        if (cell(last) <= kLastCell) {
            invMoveNum = Scroll::Still;
            invRevArrangeFun();
        }
    }
}

} // namespace scene
