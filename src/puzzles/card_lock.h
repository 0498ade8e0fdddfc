#pragma once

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
    static constexpr int kSolvedWaitMs = 2000;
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
    static constexpr std::array<int, 3> kCombination{4, 8, 10};

    CardLock();

    int cframe = 1;           // the position the dial is going to
    std::array<int, 3> arr{}; // the combination, by tap number
    int indNum = 0;           // taps since the dial became active

    void fun1();
    void checkClkFun1(int k);

    static int restFrame(int position);

private:
    void enter(int frame);
    void becomeActive();
    void rest(int position);
    void showLight(int frame);
    void lockInput(bool locked);
    void solved();
};

} // namespace puzzles
