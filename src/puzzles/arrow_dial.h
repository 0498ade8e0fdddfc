#pragma once

#include "lock_mechanism.h"

#include "platform/clip.h"

#include <array>
#include <string_view>

namespace puzzles {

// One dial `Symbol281_931` of the arrow-dial lock: frame 1 the start position, then eight
// turns of one eighth of a circle each. A turn holds the game's input from its first frame
// to its release frame, one before it rests; at rest it asks the lock to test.
class ArrowDial : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol281_931";
    static constexpr int kFrames = 72;
    static constexpr int kTurnCount = 8;
    struct Turn {
        std::string_view start; // "a1" .. "a8"
        int startFrame;
        int release;
        std::string_view rest; // "b1" .. "b8"
        int restFrame;
    };
    static constexpr std::array<Turn, kTurnCount> kTurns{{
        {"a1", 2, 7, "b1", 8},
        {"a2", 9, 16, "b2", 17},
        {"a3", 18, 25, "b3", 26},
        {"a4", 27, 35, "b4", 36},
        {"a5", 37, 45, "b5", 46},
        {"a6", 47, 53, "b6", 54},
        {"a7", 55, 62, "b7", 63},
        {"a8", 64, 71, "b8", 72},
    }};
    static constexpr double kDegreesPerTurn = 45;

    ArrowDial();

    int nextTurn = 1; // 1 to 8
};

// The arrow-dial lock `Symbol122copy_930` of "f31": four dials `d1` to `d4`. Once the clue
// has been seen, the four arrows as the arrow box shows them open the way to "f32".
class ArrowDialLock : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol122copy_930";
    static constexpr int kDialCount = 4;
    static constexpr std::array<std::string_view, kDialCount> kDials{"d1", "d2", "d3", "d4"};
    // The combination, as the labels the dials rest on.
    static constexpr std::array<std::string_view, kDialCount> kCombination{"b8", "b3", "b6", "b7"};
    static constexpr std::string_view kNextView = "f32";
    static constexpr int kOpenWaitMs = 500;
    static constexpr SolvedRule kSolved{&state::GameState::arrowLockSolved, kOpenWaitMs,
                                        WaitOwner::Lock, InputAtSolution::Held};

    ArrowDialLock();

    // The dials rest on the combination and the clue has been seen.
    bool isSolved();
    // Called at every tap and whenever a dial comes to rest.
    void checkSolved();

private:
    void onDialTapped(ArrowDial& dial);

    LockMechanism mechanism_{*this};
};

} // namespace puzzles
