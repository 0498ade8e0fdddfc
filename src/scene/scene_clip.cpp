#include "scene_clip.h"

#include "item_use.h"
#include "pickup.h"
#include "views.h"

#include "platform/stage.h"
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
    if (v.label == "f11") {
        MyVar::necklaceknow = true;
    } else if (v.label == "f30") {
        MyVar::arrowknow = true;
    } else if (v.label == "f51") {
        MyVar::paper2469know = true;
    } else if (v.label == "f27") {
        armPickup(*this, "darkbox");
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
    auto onTap = [this](const char* name, const char* handler, auto fn) {
        if (DisplayObject* b = child(name)) {
            b->setButtonMode(true);
            b->addListener(
                EventType::Tap, handler, [fn](Event&) { fn(); }, this);
        }
    };
    switch (v.kind) {
    case ViewKind::Wall: {
        bool left = !wallLeftOf(v.label).empty();
        bool right = !wallRightOf(v.label).empty();
        setArrows(left, right, false);
        if (left) {
            onTap("leftbtn", "leftbtnFun", [this] { leftbtnFun(); });
        }
        if (right) {
            onTap("rightbtn", "rightbtnFun", [this] { rightbtnFun(); });
        }
        attachHotspots(v.label);
        break;
    }
    case ViewKind::CloseUp:
        setArrows(false, false, true);
        onTap("downbtn", "downbtnFun", [this] { downbtnFun(); });
        break;
    case ViewKind::Returning:
        setArrows(false, false, false);
        for (const ReturnButtonInfo& r : returnButtons()) {
            if (r.view == v.label) {
                std::string handler = std::string(r.name) + "Fun";
                std::string home(v.home);
                if (DisplayObject* b = child(std::string(r.name))) {
                    b->setButtonMode(true);
                    b->addListener(
                        EventType::Tap, handler, [this, home](Event&) { showView(home); }, this);
                }
            }
        }
        break;
    case ViewKind::Inspection:
        setArrows(false, false, false);
        onTap("closebtn", "closebtnfun", [this] { closebtnfun(); });
        break;
    }
}

void SceneClip::attachHotspots(std::string_view wall) {
    for (const HotspotInfo& h : hotspots()) {
        if (h.wall != wall) {
            continue;
        }
        DisplayObject* spot = child(std::string(h.name));
        if (!spot) {
            continue;
        }
        std::string handler = "mcfun" + std::string(h.name.substr(1));
        engine::Handle<DisplayObject> self(spot);
        spot->setButtonMode(true);
        spot->addListener(
            EventType::Tap, handler,
            [this, &h, self, handler](Event&) {
                if (h.guard && *h.guard) {
                    return;
                }
                if (DisplayObject* s = self.get()) {
                    s->removeListener(EventType::Tap, handler, this);
                }
                showView(h.target);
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
    if (currentLabel() == "f35") {
        // The digit grid hides the unfolded paper while it is shown; the way out by this
        // button brings it back unless the grid has used it up.
        if (DisplayObject* paper = inventory_.slot("Abpaper1")) {
            if (MyVar::number6257) {
                paper->setVisible(false);
            } else if (MyVar::gg) {
                paper->setVisible(true);
            }
        }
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
