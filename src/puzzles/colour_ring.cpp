#include "colour_ring.h"

#include "platform/stage.h"
#include "services/scene_services.h"
#include "state/game_state.h"

#include <string>

namespace puzzles {

using engine::Clip;
using engine::DisplayObject;
using engine::EventType;
using services::SceneServices;
using state::GameState;

const std::array<std::array<int, 4>, ColourRing::kButtons>& ringFaces() {
    // A three-slot face ends in 0.
    static const std::array<std::array<int, 4>, ColourRing::kButtons> faces{{
        {1, 2, 7, 6},
        {2, 3, 8, 7},
        {3, 4, 9, 8},
        {4, 5, 10, 9},
        {5, 1, 6, 10},
        {6, 7, 11, 0},
        {7, 8, 11, 0},
        {8, 9, 11, 0},
        {9, 10, 11, 0},
        {10, 6, 11, 0},
    }};
    return faces;
}

int faceSize(int button) {
    return ringFaces()[button - 1][3] == 0 ? 3 : 4;
}

namespace {
std::string named(char prefix, int n) {
    return std::string(1, prefix) + std::to_string(n);
}
} // namespace

ColourRing::ColourRing() {
    addFrameScript(1, [this] { start(); });
    addFrameScript(2, [this] { end(); });
}

void ColourRing::start() {
    stop();
    puzzComplete_ = false;
    for (int s = 1; s <= kSlots; ++s) {
        frnd_[s] = s;
    }
    for (int k = 1; k <= kButtons; ++k) {
        if (DisplayObject* b = child(named('m', k))) {
            b->onTap(
                "mcclick", [this, k] { mcclick(k); }, this);
        }
    }
}

void ColourRing::mcclick(int button) {
    if (puzzComplete_) {
        return;
    }
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("puzsound");
    }
    if (auto* b = dynamic_cast<Clip*>(child(named('m', button)))) {
        b->gotoAndStop(2);
    }
    const std::array<int, 4>& face = ringFaces()[button - 1];
    int n = faceSize(button);
    std::array<int, kSlots + 1> next = frnd_;
    for (int i = 0; i < n; ++i) {
        int from = face[i];
        int to = face[(i + 1) % n];
        next[to] = frnd_[from];
        DisplayObject* piece = child(named('d', frnd_[from]));
        DisplayObject* slot = child(named('h', to));
        if (piece && slot) {
            engine::TweenProps p;
            p.x = slot->x();
            p.y = slot->y();
            tween(*piece, p, kTurnMs);
        }
    }
    // The slots hold their new pieces at once: a tap during the tweens turns from there.
    frnd_ = next;
    checkfun();
}

void ColourRing::checkfun() {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    int matched = 0;
    for (int p = 1; p <= kPairs; ++p) {
        std::string_view outer = kColours[frnd_[p] - 1];
        std::string_view inner = kColours[frnd_[p + kPairs] - 1];
        int frame = 1;
        if (outer == inner) {
            ++matched;
            for (size_t f = 1; f < kLightFrames.size(); ++f) {
                if (kLightFrames[f] == outer) {
                    frame = static_cast<int>(f) + 1;
                }
            }
        }
        if (auto* light = dynamic_cast<Clip*>(child(named('b', p)))) {
            light->gotoAndStop(frame);
        }
    }
    if (matched < kPairs) {
        return;
    }
    for (int k = 1; k <= kButtons; ++k) {
        if (DisplayObject* b = child(named('m', k))) {
            b->removeListener(EventType::Tap, "mcclick");
            b->setAlpha(0.3);
        }
    }
    puzzComplete_ = true;
    st->colourRingSolved = true;
    SceneServices* s = SceneServices::of(this);
    if (!s) {
        return;
    }
    s->lockInput();
    // The wait is the scene's: should the ring be gone by then, the input still comes back
    // and the cover is still taken off.
    engine::Handle<Clip> self(this);
    s->afterOnScene(kSolvedWaitMs, [s, self] {
        if (Clip* ring = self.get()) {
            ring->gotoAndStop(2);
        } else {
            s->unlockInput();
            s->gameState().keyHolderUncovered = true;
        }
    });
}

void ColourRing::end() {
    stop();
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    if (SceneServices* s = SceneServices::of(this)) {
        s->unlockInput();
    }
    if (!st->colourRingSolved) {
        return;
    }
    st->keyHolderUncovered = true;
    if (DisplayObject* box = child("box")) {
        engine::TweenProps away;
        away.x = kCoverAwayX;
        away.y = 0;
        tween(*box, away, kCoverMs, [this] { fun(); });
    } else {
        fun();
    }
}

void ColourRing::fun() {
    if (auto* holder = dynamic_cast<Clip*>(parent())) {
        holder->gotoAndStop("a2");
    }
}

} // namespace puzzles
