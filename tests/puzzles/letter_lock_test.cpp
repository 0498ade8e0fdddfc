#include "support/game_fixture.h"

#include "platform/leaves.h"
#include "platform/stage.h"
#include "puzzles/letter_lock.h"

using lockroom_test::GameTest;

namespace {

class LetterLock : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
        enterLock();
    }
    void enterLock() {
        sceneClip()->gotoAndStop("f3");
        LR_TAP("gameAll.games.m19");
        ASSERT_EQ(sceneClip()->currentLabel(), "f12");
    }
    engine::TextField* box(int n) {
        return h.findAs<engine::TextField>("gameAll.games.door.txt" + std::to_string(n));
    }
    // The box that has the focus, 0 for none.
    int focused() {
        for (int n = 1; n <= 8; ++n) {
            if (h.stage().focus() == box(n)) {
                return n;
            }
        }
        return 0;
    }
    std::string word() {
        std::string w;
        for (int n = 1; n <= 8; ++n) {
            w += box(n)->text().empty() ? "." : box(n)->text();
        }
        return w;
    }
    engine::Clip* lock() { return h.findAs<engine::Clip>("gameAll.games.door"); }
    void typeWord() {
        for (char c : std::string("NECKLACE")) {
            h.type(std::string(1, c));
        }
    }
};

TEST_F(LetterLock, TheWordAfterTheClueMovesTheFocusAlongAndOpensHalfASecondLater) {
    state().necklaceClueSeen = true;
    EXPECT_EQ(focused(), 1);
    const std::string word = "NECKLACE";
    for (size_t i = 0; i < word.size(); ++i) {
        h.type(std::string(1, word[i]));
        EXPECT_EQ(focused(), i + 1 < word.size() ? static_cast<int>(i) + 2 : 0);
    }
    EXPECT_EQ(h.audio().played("change").size(), 8u);
    EXPECT_TRUE(state().letterLockSolved);
    EXPECT_FALSE(box(3)->selectable()) << "the boxes take nothing more";
    h.advance(450);
    EXPECT_EQ(lock()->currentFrame(), 1);
    h.advance(100);
    EXPECT_GE(lock()->currentFrame(), 2) << "the fixture's opening run";
    h.advance(1000);
    EXPECT_EQ(lock()->currentFrameLabel(), "a3");
    EXPECT_TRUE(shown("gameAll.games.door.diomand3"));
}

// Seen before the clue the word does nothing; having seen the necklace the player comes
// back to eight empty boxes, and the word works.
TEST_F(LetterLock, TheWordBeforeTheClueDoesNothing) {
    typeWord();
    EXPECT_EQ(word(), "NECKLACE");
    h.advance(1000);
    EXPECT_FALSE(state().letterLockSolved);
    EXPECT_EQ(lock()->currentFrame(), 1);
    LR_TAP("gameAll.games.downbtn");
    sceneClip()->gotoAndStop("main");
    LR_TAP("gameAll.games.m3");
    EXPECT_TRUE(state().necklaceClueSeen);
    enterLock();
    EXPECT_EQ(word(), "........");
    EXPECT_EQ(focused(), 1);
    typeWord();
    EXPECT_TRUE(state().letterLockSolved);
}

// The next empty box from the one just filled, else from the first; none when full.
TEST_F(LetterLock, TheFocusGoesToTheNextEmptyBox) {
    struct Case {
        std::vector<int> filled;
        int typedInto;
        int focusAfter;
    };
    const Case cases[] = {{{4, 5}, 3, 6}, {{1}, 8, 2}, {{1, 2, 3, 4, 5, 6, 7}, 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("into box " + std::to_string(c.typedInto));
        for (int n = 1; n <= 8; ++n) {
            box(n)->setText("");
        }
        for (int n : c.filled) {
            box(n)->setText("Z");
        }
        h.stage().setFocus(box(c.typedInto));
        h.type("Q");
        EXPECT_EQ(focused(), c.focusAfter);
    }
}

TEST_F(LetterLock, ABoxTakesOneCapitalAndATapEmptiesIt) {
    h.type("n");
    EXPECT_EQ(box(1)->text(), "N") << "lower case becomes upper case";
    EXPECT_EQ(focused(), 2);
    h.type("7");
    h.type("-");
    EXPECT_EQ(box(2)->text(), "") << "only letters";
    h.type("EC");
    EXPECT_EQ(box(2)->text(), "E") << "one letter a box";
    EXPECT_EQ(box(3)->text(), "C") << "the next letter goes on to the next box";
    EXPECT_EQ(focused(), 4);
    LR_TAP("gameAll.games.door.txt1");
    EXPECT_EQ(focused(), 1);
    EXPECT_EQ(box(1)->text(), "") << "a tapped box is emptied for a new letter";
    size_t changes = h.audio().played("change").size();
    EXPECT_EQ(changes, 3u) << "emptying on the focus is no change";

    // Deleting the letter of a box leaves the focus there.
    box(1)->setText("N");
    h.backspace();
    EXPECT_EQ(box(1)->text(), "");
    EXPECT_EQ(focused(), 1);
}

} // namespace

namespace {

// A word that arrives in one piece, pasted or committed by a phone's keyboard, fills the
// boxes as if typed a letter at a time.
TEST_F(LetterLock, AWordThatArrivesInOnePieceFillsTheBoxesOneByOne) {
    state().necklaceClueSeen = true;
    h.type("NECK");
    EXPECT_EQ(word(), "NECK....");
    EXPECT_EQ(focused(), 5);
    h.type("LACE");
    EXPECT_TRUE(state().letterLockSolved);
}

// Behind the help menu or the exit dialog no letter reaches the lock, and the box gives up
// its focus (a phone's keyboard goes down); when play goes on, it has the focus again.
TEST_F(LetterLock, TypingWhilePausedReachesNoBoxAndTheFocusComesBack) {
    state().necklaceClueSeen = true;
    h.type("NE");
    ASSERT_EQ(focused(), 3);
    struct Pause {
        const char* what;
        std::function<void()> open, close;
    };
    const Pause pauses[] = {
        {"the help menu", [&] { LR_TAP("gameAll.games.speedControl.helpBut"); },
         [&] { LR_TAP("gameAll.games.HelpMc.clsBtn"); }},
        {"the exit dialog", [&] { h.key(engine::Key::Back); },
         [&] { LR_TAP("gameAll.exitBg.conBtn"); }},
    };
    for (const Pause& p : pauses) {
        SCOPED_TRACE(p.what);
        p.open();
        EXPECT_EQ(h.stage().focus(), nullptr) << "no box keeps the focus";
        h.type("CKLACE");
        EXPECT_EQ(word(), "NE......");
        p.close();
        EXPECT_EQ(focused(), 3) << "the box has the focus again";
    }
    h.type("CKLACE");
    EXPECT_TRUE(state().letterLockSolved);
}

} // namespace
