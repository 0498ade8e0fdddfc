#pragma once

#include "lock_mechanism.h"

#include "platform/clip.h"

namespace puzzles {

// The number-wheel lock `uycopy8_1064` of the number box (view "f47"): four wheels that
// only turn forward, one digit a tap. With the paper of the jewel box read and the wheels
// showing its number, the box opens on the card and the main key.
class NumberWheelLock : public engine::Clip {
public:
    static constexpr const char* kClassName = "uycopy8_1064";
    static constexpr const char* kWheelClass = "NumberWheel";
    static constexpr int kLocked = 1;
    static constexpr int kOpen = 2;
    static constexpr int kDigits = 10; // frame k of a wheel shows the digit k - 1
    static constexpr int kOpenWaitMs = 500;
    static constexpr const char* kWheels[] = {"l1", "l2", "l3", "l4"};
    // The frames the wheels must stand on: the digits 2, 5, 6, 9.
    static constexpr int kSolution[] = {3, 6, 7, 10};
    static constexpr SolvedRule kSolved{&state::GameState::numberWheelsSolved, kOpenWaitMs,
                                        WaitOwner::Lock, InputAtSolution::Free};

    NumberWheelLock();

    // The wheels show the number and its paper has been read.
    bool isSolved();

private:
    void showLocked();
    void showOpen();
    void onWheelTapped(engine::Clip& wheel);

    LockMechanism mechanism_{*this};
};

} // namespace puzzles
