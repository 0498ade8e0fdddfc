#pragma once

#include "lock_mechanism.h"
#include "room/hinged_fixture.h"
#include "room/room_data.h"

#include "platform/clip.h"

#include <memory>
#include <vector>

namespace puzzles {

class ColourDialLock;

// One of the three dials `Symbol153copy6_1002` of the colour-dial lock: four colours,
// one short run per step. Steps 1 to 3 hold input while they turn and test the lock at
// rest; step 4 runs back to the first colour without holding anything.
class ColourDial : public engine::Clip {
public:
    static constexpr const char* kClassName = "Symbol153copy6_1002";
    static constexpr int kFrames = 32;
    static constexpr int kSteps = 4;
    // Step K starts at "b<K>"; steps 1 to 3 give input back at `release` and rest at
    // "a<K+1>"; step 4 ends on the last frame and shows frame 1 again.
    struct Step {
        int start, release, rest;
    };
    static constexpr Step kStepFrames[kSteps] = {{2, 6, 7}, {8, 15, 16}, {17, 24, 25}, {26, 0, 0}};

    ColourDial();

    int lastStep = 0; // the last step played since the lock was shown
};

// The colour-dial lock `Symbol37copy7_1001`: hinged fixture 12, whose closed leaf carries
// the dials `d1` to `d3`. With the clue seen and the dials showing red, green and blue, it
// opens and offers the second icon.
class ColourDialLock : public room::HingedFixtureClip {
public:
    static constexpr const char* kClassName = "Symbol37copy7_1001";
    static constexpr int kOpenWaitMs = 500;
    static constexpr SolvedRule kSolved{&state::GameState::colourDialsSolved, kOpenWaitMs,
                                        WaitOwner::Lock, InputAtSolution::Free};
    static constexpr const char* kDials[] = {"d1", "d2", "d3"};
    // The labels the dials must rest on, in the order of kDials.
    static constexpr const char* kSolution[] = {"a4", "a2", "a3"};

    explicit ColourDialLock(const room::HingedFixture& row);

    // The dials rest on the solution and the clue has been seen.
    bool isSolved();
    // Called at every tap and whenever a dial comes to rest.
    void checkSolved();

protected:
    void idle() override;

private:
    void onDialTapped(ColourDial& dial);
    // Once solved, the dials come back with the leaf on every run and rest as they opened it.
    void showSolutionIfSolved();

    LockMechanism mechanism_{*this};
};

} // namespace puzzles
