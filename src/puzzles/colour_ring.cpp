/*
 * Runs a puzzle whose buttons each turn the pieces of one face, and shows a key once five pairs of
 * slots match in colour. Frame 1 resets the board and arms the buttons; a tap then updates
 * pieceOnSlot_, starts the slides, sets the lights and tests for the solution. Lights and test
 * read pieceOnSlot_, not the positions on screen. A solution leads to frame 2, whose script frees
 * the input and slides the cover off.
 */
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

// Slots count from 1, so a last entry of 0 can only be an unused place: button 1 turns four slots,
// button 6 three.
int faceSize(int button) {
    return ringFaces()[button - 1][3] == 0 ? 3 : 4;
}

namespace {
std::string named(char prefix, int n) {
    return std::string(1, prefix) + std::to_string(n);
}
} // namespace

ColourRing::ColourRing() {
    addFrameScript(kPlaying, [this] { setUp(); });
    addFrameScript(kUncovering, [this] { uncover(); });
}

void ColourRing::setUp() {
    stop();
    for (int s = 1; s <= kSlots; ++s) {
        pieceOnSlot_[s] = s;
    }
    for (int k = 1; k <= kButtons; ++k) {
        mechanism_.arm<DisplayObject>(named('m', k), EventType::Tap,
                                      [this, k](DisplayObject&) { onButtonTapped(k); });
    }
}

void ColourRing::onButtonTapped(int button) {
    if (SceneServices* s = SceneServices::of(this)) {
        s->playEffect("puzsound");
    }
    if (auto* b = dynamic_cast<Clip*>(child(named('m', button)))) {
        b->gotoAndStop(2);
    }
    const std::array<int, 4>& face = ringFaces()[button - 1];
    int n = faceSize(button);
    // Moves are read from the old array and written to a copy, or a piece would be overwritten
    // before it moved on. Button 6 takes slot 6 to 7, 7 to 11 and, by the modulo, 11 back to 6.
    std::array<int, kSlots + 1> next = pieceOnSlot_;
    for (int i = 0; i < n; ++i) {
        int from = face[i];
        int to = face[(i + 1) % n];
        next[to] = pieceOnSlot_[from];
        DisplayObject* piece = child(named('d', pieceOnSlot_[from]));
        DisplayObject* slot = child(named('h', to));
        if (piece && slot) {
            engine::TweenProps p;
            p.x = slot->x();
            p.y = slot->y();
            tween(*piece, p, kTurnMs);
        }
    }
    // The slots hold their new pieces at once: a tap during the tweens turns from there.
    pieceOnSlot_ = next;
    showPairLights();
    checkSolved();
}

namespace {
// Pieces count from 1 but kColours from 0, hence the subtraction. At set-up pair 1 has DB on slot
// 1 and SB on slot 6, so no match.
std::string_view outerColour(const std::array<int, ColourRing::kSlots + 1>& on, int pair) {
    return ColourRing::kColours[on[pair] - 1];
}
std::string_view innerColour(const std::array<int, ColourRing::kSlots + 1>& on, int pair) {
    return ColourRing::kColours[on[pair + ColourRing::kPairs] - 1];
}
} // namespace

void ColourRing::showPairLights() {
    for (int p = 1; p <= kPairs; ++p) {
        std::string_view outer = outerColour(pieceOnSlot_, p);
        int frame = 1;
        if (outer == innerColour(pieceOnSlot_, p)) {
            // Index 0 is the unmatched entry and frames count from 1: GRN, at index 1, gives frame
            // 2.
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
}

// Slot 11 needs no test: GRY occurs once and the other five colours twice, so five matching pairs
// leave the GRY piece there.
bool ColourRing::isSolved() const {
    for (int p = 1; p <= kPairs; ++p) {
        if (outerColour(pieceOnSlot_, p) != innerColour(pieceOnSlot_, p)) {
            return false;
        }
    }
    return true;
}

void ColourRing::checkSolved() {
    if (!services::gameStateOf(this) || !isSolved()) {
        return;
    }
    // The scene's wait can outlast the ring, hence a handle instead of `this`. Without the ring
    // its frame 2 script cannot run, so the callback does the unlocking and sets the flag itself.
    engine::Handle<Clip> self(this);
    bool solvedNow = mechanism_.solve(kSolved, [self](SceneServices& s) {
        if (Clip* ring = self.get()) {
            ring->gotoAndStop(kUncovering);
        } else {
            s.unlockInput();
            s.gameState().keyHolderUncovered = true;
        }
    });
    if (!solvedNow) {
        return;
    }
    for (int k = 1; k <= kButtons; ++k) {
        if (DisplayObject* b = child(named('m', k))) {
            b->setAlpha(0.3);
        }
    }
}

void ColourRing::uncover() {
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
    // Set before the slide starts, so that the saved progress does not depend on the tween
    // finishing.
    st->keyHolderUncovered = true;
    if (DisplayObject* box = child("box")) {
        engine::TweenProps away;
        away.x = kCoverAwayX;
        away.y = 0;
        tween(*box, away, kCoverMs, [this] { showKeyInHolder(); });
    } else {
        showKeyInHolder();
    }
}

void ColourRing::showKeyInHolder() {
    if (auto* holder = dynamic_cast<Clip*>(parent())) {
        holder->gotoAndStop("a2");
    }
}

} // namespace puzzles
