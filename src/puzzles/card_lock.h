#pragma once

#include "lock_mechanism.h"

#include "platform/clip.h"

#include <array>

namespace puzzles {

// The card and number lock `Symbol181copy2_1086` of "f49", the last lock of the game. The
// main key opens its cover; then each of the eleven buttons turns the dial forward to its
// number. With the three cards placed, the first three taps 4, 8, 10 unlock the exit door.
class CardLock : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol181copy2_1086";
    static constexpr const char* kLightClass = "CardLockLight";
    static constexpr int kFrames = 68;
    static constexpr int kActive = 8; // "b3": the dial stands at position 1
    static constexpr int kPositions = 11;
    static constexpr int kOpenWaitMs = 2000;
    // The light `a`.
    static constexpr int kLightOff = 1;
    static constexpr int kLightRight = 2;
    static constexpr int kLightWrong = 3;

    // The step from one position to the next: where it holds input, puts the light out,
    // gives input back, and the rest frame of the position it reaches ("f<to>").
    struct Step {
        int block, lightOff, release, rest;
    };
    // Index p - 1: the step from position p on. The step from 11 runs on to frame 68,
    // which goes on from "f1" (frame 9, where the step from 1 begins).
    static constexpr std::array<Step, kPositions> kSteps{{{9, 10, 12, 13},
                                                          {14, 14, 17, 18},
                                                          {19, 19, 22, 23},
                                                          {24, 24, 28, 29},
                                                          {30, 30, 34, 35},
                                                          {36, 36, 39, 40},
                                                          {41, 41, 46, 47},
                                                          {48, 48, 51, 52},
                                                          {53, 53, 56, 57},
                                                          {58, 58, 61, 62},
                                                          {63, 63, 67, 9}}};
    // The combination, by tap since the dial became active.
    static constexpr std::array<int, 3> kCombination{4, 8, 10};
    // The door opens from "main", wherever the player is when the wait ends; the flag waits
    // too, so that the door does not open early on a visit to "main" meanwhile.
    static constexpr SolvedRule kSolved{&state::GameState::cardLockSolved, kOpenWaitMs,
                                        WaitOwner::Scene, InputAtSolution::Free,
                                        FlagSetAt::Opening};

    CardLock();

    int targetPosition = 1; // the position the dial is going to

    // Every tap of the combination has been right.
    bool isSolved();

    static int restFrame(int position);

private:
    void enter(int frame);
    void becomeActive();
    void armButtons();
    void onButtonTapped(int position);
    void rest(int position);
    void showLight(int frame);

    int tapsSinceActive_ = 0;
    LockMechanism mechanism_{*this};
};

} // namespace puzzles
