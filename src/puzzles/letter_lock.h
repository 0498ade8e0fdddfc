#pragma once

#include "lock_mechanism.h"
#include "room/hinged_fixture.h"

#include <array>

namespace engine {
class TextField;
}

namespace puzzles {

// The letter lock of "f12", which is also hinged fixture 2: eight boxes of one letter
// each; the word of the necklace, once its picture has been seen, opens the fixture.
class LetterLock : public room::HingedFixtureClip {
public:
    static constexpr int kBoxes = 8;
    static constexpr std::string_view kWord = "NECKLACE";
    static constexpr int kOpenWaitMs = 500;
    static constexpr SolvedRule kSolved{&state::GameState::letterLockSolved, kOpenWaitMs,
                                        WaitOwner::Lock, InputAtSolution::Free};

    explicit LetterLock(const room::HingedFixture& row);

    // The boxes spell the word and the clue has been seen.
    bool isSolved();

protected:
    void idle() override;

private:
    void armBoxes();
    void onLetterChanged(int changed);
    void focusNextEmptyBox(int from);
    engine::TextField* box(int n); // 1 to 8
    bool spellsTheWord();

    LockMechanism mechanism_{*this};
};

} // namespace puzzles
