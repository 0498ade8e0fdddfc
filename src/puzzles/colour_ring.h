#pragma once

#include "lock_mechanism.h"

#include "platform/clip.h"

#include <array>
#include <string_view>

namespace puzzles {

// The colour ring on the cover of the key holder: eleven pieces on eleven slots, ten
// buttons that each turn the pieces of one face a step; solved when every outer slot holds
// the colour of the inner slot beside it. Then all input waits two seconds, the cover
// slides away and the key holder shows the key.
class ColourRing : public engine::Clip {
public:
    static constexpr const char* kClassName = "dsfsdfasd_777";
    static constexpr int kSlots = 11;
    static constexpr int kButtons = 10;
    static constexpr int kPairs = 5;
    static constexpr int kTurnMs = 500;
    static constexpr int kOpenWaitMs = 2000;
    // The wait is the scene's: should the ring be gone by then, the input still comes back
    // and the cover is still taken off.
    static constexpr SolvedRule kSolved{&state::GameState::colourRingSolved, kOpenWaitMs,
                                        WaitOwner::Scene, InputAtSolution::Held};
    static constexpr int kPlaying = 1;
    static constexpr int kUncovering = 2;
    static constexpr int kCoverMs = 100;
    static constexpr double kCoverAwayX = -606;

    // Colour of each piece, which starts on the slot of its number (1 to 11).
    static constexpr std::array<std::string_view, kSlots> kColours{
        "DB", "GRN", "Y", "RS", "SB", "SB", "GRY", "GRN", "Y", "RS", "DB"};
    // The light's frame for a pair of each colour; the first is "no match".
    static constexpr std::array<std::string_view, 6> kLightFrames{"", "GRN", "Y", "RS", "SB", "DB"};

    ColourRing();

    // The piece (1 to 11) now standing on a slot (1 to 11).
    int pieceOn(int slot) const { return pieceOnSlot_[slot]; }
    bool solved() const { return mechanism_.solved(); }
    // Every outer slot holds the colour of the inner slot beside it.
    bool isSolved() const;

private:
    void setUp();
    void uncover();
    void onButtonTapped(int button);
    void showPairLights();
    void checkSolved();
    void showKeyInHolder();

    std::array<int, kSlots + 1> pieceOnSlot_{};
    LockMechanism mechanism_{*this};
};

// The slots of each face in turning order (by button, 1 to 10), and the pairs of an outer
// slot and the inner slot beside it.
const std::array<std::array<int, 4>, ColourRing::kButtons>& ringFaces();
int faceSize(int button);

} // namespace puzzles
