#include "scene_clip.h"

#include "item_use.h"
#include "pickup.h"
#include "views.h"

#include "platform/stage.h"
#include "room/room_data.h"
#include "shell/app_root.h"
#include "shell/game_shell.h"
#include "state/my_var.h"

#include <cmath>

namespace scene {

using engine::Event;
using engine::EventType;
using state::MyVar;

SceneClip::SceneClip() {
    addFrameScript(1, [this] { initialise(); });
    for (const ViewInfo& v : views()) {
        addFrameScript(std::string(v.label), [this, &v] { onView(v); });
    }
}

shell::GameShell* SceneClip::shell() const {
    return dynamic_cast<shell::GameShell*>(parent());
}

shell::AppRoot* SceneClip::root() const {
    shell::GameShell* sh = shell();
    return sh ? sh->root() : nullptr;
}

SceneClip* SceneClip::of(engine::DisplayObject* object) {
    for (engine::DisplayObject* o = object; o; o = o->parent()) {
        if (auto* s = dynamic_cast<SceneClip*>(o)) {
            return s;
        }
    }
    return nullptr;
}

void SceneClip::initialise() {
    EnabledFunc();
    hidePanels();
    attachCatalogueHooks();
    startClock();
    inventory_.setUpSlots();
    showView("main");
    refreshSlots();
    inventory_.setUpBar();
}

void SceneClip::showView(std::string_view label) {
    gotoAndStop(label);
}

void SceneClip::showRecordedView() {
    if (MyVar::cframe) {
        gotoAndStop(*MyVar::cframe);
    }
}

void SceneClip::playSound(const std::string& id) {
    if (engine::AudioPort* audio = stage() ? stage()->ports().audio : nullptr) {
        audio->play(id, 0, 0);
    }
}

void SceneClip::DisabledFunc() {
    swipe = true;
    setMouseEnabled(false);
    setMouseChildren(false);
}

void SceneClip::EnabledFunc() {
    swipe = false;
    setMouseEnabled(true);
    setMouseChildren(true);
}

void SceneClip::SwipeAndTap() {
    engine::Stage* s = stage();
    s->addListener(
        EventType::TouchBegin, "onTouchBegin", [this](Event& e) { onTouchBegin(e); }, this);
    s->addListener(
        EventType::TouchEnd, "onTouchEnd", [this](Event& e) { onTouchEnd(e); }, this);
}

void SceneClip::remov() {
    fingerX = 0;
    fingerY = 0;
    engine::Stage* s = stage();
    s->removeListener(EventType::TouchBegin, "onTouchBegin", this);
    s->removeListener(EventType::TouchEnd, "onTouchEnd", this);
}

void SceneClip::onView(const ViewInfo& v) {
    SwipeAndTap();
    stop();
    attachArrows(v);
    if (v.seen) {
        *v.seen = true;
    }
    // Objects that the scene holds itself, not a holder clip of their own.
    for (const PickupRow& p : pickups()) {
        if (p.holder.empty() && p.view == v.label) {
            armPickup(*this, p.object);
        }
    }
}

void SceneClip::setArrows(bool left, bool right, bool down) {
    if (DisplayObject* b = child("leftbtn")) {
        b->setVisible(left);
    }
    if (DisplayObject* b = child("rightbtn")) {
        b->setVisible(right);
    }
    if (DisplayObject* b = child("downbtn")) {
        b->setVisible(down);
    }
}

bool SceneClip::visibleChild(const char* name) const {
    DisplayObject* b = child(name);
    return b && b->visible();
}

void SceneClip::attachArrows(const ViewInfo& v) {
    switch (v.kind) {
    case ViewKind::Wall: {
        bool left = !wallLeftOf(v.label).empty();
        bool right = !wallRightOf(v.label).empty();
        setArrows(left, right, false);
        if (left) {
            onTapBelow("leftbtn", "leftbtnFun", [this] { leftbtnFun(); });
        }
        if (right) {
            onTapBelow("rightbtn", "rightbtnFun", [this] { rightbtnFun(); });
        }
        attachHotspots(v.label);
        break;
    }
    case ViewKind::CloseUp:
        setArrows(false, false, true);
        onTapBelow("downbtn", "downbtnFun", [this] { downbtnFun(); });
        break;
    case ViewKind::Returning: {
        setArrows(false, false, false);
        std::string home(v.home);
        onTapBelow(v.returnButton, std::string(v.returnButton) + "Fun",
                   [this, home] { showView(home); });
        break;
    }
    case ViewKind::Inspection:
        setArrows(false, false, false);
        onTapBelow("closebtn", "closebtnfun", [this] { closebtnfun(); });
        break;
    }
}

void SceneClip::attachHotspots(std::string_view wall) {
    for (const room::WallObject& o : room::wallObjects()) {
        if (o.wall != wall || o.hotspot.empty()) {
            continue;
        }
        DisplayObject* spot = child(o.hotspot);
        if (!spot) {
            continue;
        }
        std::string handler = "mcfun" + std::string(o.hotspot.substr(1));
        engine::Handle<DisplayObject> self(spot);
        spot->onTap(
            handler,
            [this, &o, self, handler] {
                if (o.guard && *o.guard) {
                    return;
                }
                if (DisplayObject* s = self.get()) {
                    s->removeListener(EventType::Tap, handler, this);
                }
                showView(o.opens);
            },
            this);
    }
}

void SceneClip::leftbtnFun() {
    if (DisplayObject* b = child("leftbtn")) {
        b->removeListener(EventType::Tap, "leftbtnFun", this);
    }
    std::string_view to = wallLeftOf(currentLabel());
    if (!to.empty()) {
        showView(to);
    }
}

void SceneClip::rightbtnFun() {
    if (DisplayObject* b = child("rightbtn")) {
        b->removeListener(EventType::Tap, "rightbtnFun", this);
    }
    std::string_view to = wallRightOf(currentLabel());
    if (!to.empty()) {
        showView(to);
    }
}

void SceneClip::downbtnFun() {
    if (DisplayObject* b = child("downbtn")) {
        b->removeListener(EventType::Tap, "downbtnFun", this);
    }
    if (const ViewInfo* v = view(currentLabel()); v && v->leavingByDownButton) {
        v->leavingByDownButton(*this);
    }
    goHome();
}

void SceneClip::goHome() {
    const ViewInfo* v = view(currentLabel());
    if (v && !v->home.empty()) {
        showView(v->home);
    }
}

void SceneClip::onTouchBegin(const Event& e) {
    fingerX = static_cast<int>(std::floor(e.stagePoint.x));
    fingerY = static_cast<int>(std::floor(e.stagePoint.y));
}

void SceneClip::onTouchEnd(const Event& e) {
    shell::GameShell* sh = shell();
    if ((sh && sh->Pause) || swipe) {
        return;
    }
    double x = e.stagePoint.x, y = e.stagePoint.y;
    bool level = fingerY - kSwipeStray < y && y < fingerY + kSwipeStray;
    bool upright = fingerX - kSwipeStray < x && x < fingerX + kSwipeStray;
    if (x < fingerX - kSwipeTravel && level) {
        if (visibleChild("rightbtn") && !MyVar::IsClick) {
            std::string_view to = wallRightOf(currentLabel());
            remov();
            if (!to.empty()) {
                showView(to);
            }
        }
    } else if (x > fingerX + kSwipeTravel && level) {
        if (visibleChild("leftbtn") && !MyVar::IsClick) {
            std::string_view to = wallLeftOf(currentLabel());
            remov();
            if (!to.empty()) {
                showView(to);
            }
        }
    } else if (y < fingerY - kSwipeTravel && upright) {
        if (visibleChild("downbtn") && !MyVar::IsClick) {
            remov();
            goHome();
        }
    }
}

} // namespace scene
