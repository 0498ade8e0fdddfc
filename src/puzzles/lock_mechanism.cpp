/*
 * Carries a lock from armed controls to its opening. Each armed control is recorded with its
 * event, and solve uses those records to take the listeners off before it sets the flag, holds
 * input where the rule asks for it and starts the wait. The opening runs from that wait, kept by
 * the lock or by the scene.
 */
#include "lock_mechanism.h"

#include "services/scene_services.h"

namespace puzzles {

using engine::DisplayObject;
using engine::EventType;
using services::SceneServices;

void LockMechanism::listen(DisplayObject& control, EventType event, std::function<void()> fn) {
    if (event == EventType::Tap) {
        control.onTap(kControlListener, std::move(fn), &lock_);
    } else {
        if (event == EventType::Press) {
            control.setButtonMode(true);
        }
        control.addListener(
            event, kControlListener, [fn = std::move(fn)](engine::Event&) { fn(); }, &lock_);
    }
    // One record for each control and event is enough, as removal goes by event and listener id;
    // arming a pair again adds none.
    for (const ArmedControl& a : armed_) {
        if (a.control.sameAs(&control) && a.event == event) {
            return;
        }
    }
    armed_.push_back({engine::Handle<DisplayObject>(&control), event});
}

void LockMechanism::detachControls() {
    for (const ArmedControl& a : armed_) {
        if (DisplayObject* control = a.control.get()) {
            control->removeListener(a.event, kControlListener, &lock_);
        }
    }
    armed_.clear();
}

bool LockMechanism::solve(const SolvedRule& rule, std::function<void(SceneServices&)> open) {
    if (solved_) {
        return false;
    }
    solved_ = true;
    detachControls();
    SceneServices* scene = SceneServices::of(&lock_);
    // Without a scene the lock still counts as solved, but no flag is set and the opening does not
    // run.
    if (!scene) {
        return true;
    }
    if (rule.flagSetAt == FlagSetAt::Solution) {
        scene->gameState().*rule.flag = true;
    }
    if (rule.input == InputAtSolution::Held) {
        scene->lockInput();
    }
    // The scene outlives the lock and every wait of either, so both waits may hold it.
    auto opening = [scene, flag = rule.flag, setFlag = rule.flagSetAt == FlagSetAt::Opening,
                    open = std::move(open)] {
        if (setFlag) {
            scene->gameState().*flag = true;
        }
        open(*scene);
    };
    if (rule.waitOwner == WaitOwner::Scene) {
        scene->afterOnScene(rule.waitMs, std::move(opening));
    } else {
        lock_.after(rule.waitMs, std::move(opening));
    }
    return true;
}

} // namespace puzzles
