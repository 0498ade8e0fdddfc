#pragma once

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
    static constexpr int kOpenAfterMs = 500;

    explicit LetterLock(const room::HingedFixture& row);

protected:
    void idle() override;

private:
    void fun();
    void checkFocus(engine::TextField& field);
    void clickfun(engine::TextField& field);
    engine::TextField* box(int n); // 1 to 8
    bool spellsTheWord();
};

} // namespace puzzles
