/*
 * Runs the scene as a timeline: frame 1 starts a game, and each labelled view frame stops the clip
 * and arms what that view offers. Requests from the room's clips are passed on to the bar, the
 * navigation and the help menu, or up to the shell, which is found as the parent clip. startGame
 * sets these parts up, and endGame shuts them down before the shell moves on to its end frame.
 */
#include "scene_clip.h"

#include "pickup.h"
#include "views.h"

#include "platform/stage.h"
#include "shell/app_root.h"
#include "shell/game_shell.h"
#include "state/game_state.h"

namespace scene {

SceneClip::SceneClip() {
    addFrameScript(1, [this] { startGame(); });
    for (const ViewInfo& v : views()) {
        // The script keeps a reference into the table of views, which is built once and never
        // changed, so the reference stays valid.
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
    // The search starts at the object itself, so a scene passed in gives itself.
    for (engine::DisplayObject* o = object; o; o = o->parent()) {
        if (auto* s = dynamic_cast<SceneClip*>(o)) {
            return s;
        }
    }
    return nullptr;
}

state::GameState& SceneClip::gameState() {
    // The state lives in the root, so this needs the scene to be a direct child of a GameShell
    // that has one.
    return root()->gameState();
}

const state::GameState& SceneClip::gameState() const {
    return root()->gameState();
}

const shell::Settings& SceneClip::settings() const {
    return root()->settings();
}

void SceneClip::startGame() {
    if (shell::GameShell* sh = shell()) {
        sh->attachScene(this, this);
    }
    unlockInput();
    helpMenu_.setUp();
    clock_.start();
    inventory_.setUpSlots();
    showView(kFirstView);
    itemUse_.refreshSlots();
    inventory_.setUpBar();
}

void SceneClip::onView(const ViewInfo& v) {
    navigation_.listenForSwipes();
    stop();
    navigation_.armView(v);
    if (v.seen) {
        // The row names a flag of the game state: showing "f11" sets necklaceClueSeen.
        gameState().*v.seen = true;
    }
    // Objects that the scene holds itself, not a holder clip of their own.
    for (const PickupRow& p : pickups()) {
        if (p.holder.empty() && p.view == v.label) {
            scene::armPickup(*this, *this, p.object);
        }
    }
}

void SceneClip::lockInput() {
    // A flag, not a count: after two locks a single unlock opens the scene again.
    inputLocked_ = true;
    setMouseEnabled(false);
    setMouseChildren(false);
}

void SceneClip::unlockInput() {
    inputLocked_ = false;
    setMouseEnabled(true);
    setMouseChildren(true);
}

void SceneClip::playEffect(std::string_view id, Volume volume) {
    // Effects under the slider go through the shell. The others go straight to the audio port and
    // are dropped when there is no stage or no port.
    if (volume == Volume::EffectsSlider) {
        if (shell::GameShell* sh = shell()) {
            sh->playEffect(id);
        }
        return;
    }
    if (engine::AudioPort* audio = stage() ? stage()->ports().audio : nullptr) {
        audio->play(std::string(id), 0, 0);
    }
}

void SceneClip::showView(std::string_view label) {
    gotoAndStop(label);
}

void SceneClip::returnFromInspection() {
    // With no recorded frame the scene stays where it is.
    if (gameState().returnFrame) {
        gotoAndStop(*gameState().returnFrame);
    }
}

std::string_view SceneClip::shownView() const {
    const ViewInfo* v = view(currentLabel());
    // Gives the table's own label, which stays valid after the clip moves on. A frame without a
    // row gives an empty one.
    return v ? v->label : std::string_view{};
}

engine::DisplayObject* SceneClip::inView(std::string_view path) const {
    return this->path(path);
}

void SceneClip::hideWallArrows() {
    navigation_.hideWallArrows();
}

engine::DisplayObject* SceneClip::slot(std::string_view name) const {
    return inventory_.slot(name);
}

void SceneClip::addToBar(std::string_view slot) {
    inventory_.add(inventory_.slot(slot));
}

void SceneClip::removeFromBar(std::string_view slot) {
    inventory_.remove(inventory_.slot(slot));
}

void SceneClip::showSlot(std::string_view slot, bool shown) {
    if (engine::DisplayObject* s = inventory_.slot(slot)) {
        s->setVisible(shown);
    }
}

void SceneClip::armPickup(engine::Clip& holder, std::string_view object) {
    scene::armPickup(*this, holder, object);
}

bool SceneClip::wasTaken(std::string_view object) const {
    const PickupRow* p = pickupFor(object);
    // An object without a row counts as not taken.
    return p && gameState().*p->flag;
}

void SceneClip::afterOnScene(int ms, std::function<void()> then) {
    after(ms, std::move(then));
}

void SceneClip::walkthroughReady() {
    if (shell::GameShell* sh = shell()) {
        sh->setWalkthroughReady();
    }
}

bool SceneClip::closeWalkthroughByBack() {
    return helpMenu_.closeWalkthrough();
}

void SceneClip::endGame() {
    // The last lock takes input until the end, so a panel may still be open here; close it
    // now, or its pause would carry over into the next game.
    helpMenu_.closeEverything();
    navigation_.stopListeningForSwipes();
    clock_.recordFinish();
    clock_.stop();
    inventory_.stopScrolling();
    if (shell::GameShell* sh = shell()) {
        sh->gotoAndStop(shell::GameShell::Frames::kEnd);
    }
}

} // namespace scene
