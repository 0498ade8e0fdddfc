/*
 * Plays the card lock of view "f49" from its covered state to the end of the game, reading the
 * dial's frame and label, the light and the saved state after each tap. The fixture puts the state
 * in place first and then enters the view, because the lock takes account of the placed cards on
 * entry. Taps go through press(), which returns with the dial perhaps still turning, or dial(),
 * which also waits for it to arrive. The third right tap starts a two-second wait that ends the
 * game, so tests that go through it more than once start a new app each time.
 */
#include "support/game_fixture.h"

#include "puzzles/card_lock.h"

#include <string>
#include <vector>

using lockroom_test::GameTest;
using puzzles::CardLock;

namespace {

const char* kLock = "gameAll.games.door";

class CardLockTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    // A new app, into the game: a solved lock ends the game.
    void newGame() {
        // The old game is destroyed first; with the assignment alone, the new one would be built
        // on the same stage while the old one still lived.
        game.reset();
        game = std::make_unique<shell::Game>(h.stage(), library());
        h.advance(100);
        enterGame();
    }
    // "f49" afresh, from its wall.
    void show() {
        sceneClip()->gotoAndStop("main");
        LR_TAP("gameAll.games.m30");
    }
    // The cover already opened and the cards placed, as the rest of the game leaves it.
    void ready(bool allCards = true) {
        // The flags must be set before show(): a card placed while the lock is on view does not
        // count until the next visit.
        state().mainKeyUsed = true;
        state().card15Placed = true;
        state().card30Placed = allCards;
        state().card45Placed = true;
        show();
    }
    CardLock* lock() { return h.findAs<CardLock>(kLock); }
    int light() { return h.findAs<engine::Clip>(std::string(kLock) + ".a")->currentFrame(); }
    void press(int k) { LR_TAP(std::string(kLock) + ".b" + std::to_string(k)); }
    // Taps a button and lets the dial turn to it: a full turn takes under 2.5 s.
    void dial(int k) {
        press(k);
        // The limit of 75 frames ends the wait even if the dial never arrives. When the dial
        // already rests on k, as on a second tap of 4, the loop does not run and just the 100 ms
        // below pass.
        for (int i = 0; i < 75 && lock()->currentFrame() != CardLock::restFrame(k); ++i) {
            h.advanceFrame();
        }
        h.advance(100);
    }
};

TEST_F(CardLockTest, TheMainKeyOpensTheCoverOnTheDialAndLaterVisitsFindItOpen) {
    engine::DisplayObject* key = sceneClip()->inventory().slot("Mainkey");
    key->setVisible(true);
    sceneClip()->inventory().add(key);
    show();
    EXPECT_EQ(lock()->currentFrame(), 1);
    EXPECT_NE(h.blockedReason(std::string(kLock) + ".b4"), "") << "no buttons under the cover";
    // The key is dropped on the lock's hit area, and the 500 ms after it let the cover finish
    // opening before the dial is checked.
    auto r = h.drag("gameAll.games.speedControl.Mainkey", std::string(kLock) + ".hit");
    ASSERT_TRUE(r.ok) << r.message;
    h.advance(500);
    EXPECT_TRUE(state().mainKeyUsed);
    EXPECT_EQ(lock()->currentLabel(), "b3");
    EXPECT_EQ(lock()->currentFrame(), CardLock::kActive);
    EXPECT_EQ(light(), CardLock::kLightOff);
    show();
    EXPECT_EQ(lock()->currentFrame(), CardLock::kActive) << "the cover stays open";
}

// The light after each tap, counted from the dial becoming active.
struct Sequence {
    const char* what;
    bool allCards;
    std::vector<int> taps;
    std::vector<int> lights;
    bool solves;
};

TEST_F(CardLockTest, OnlyFourEightTenWithEveryCardPlacedIsRightAndTheLightSaysSo) {
    constexpr int R = CardLock::kLightRight, W = CardLock::kLightWrong;
    const Sequence cases[] = {
        {"the combination", true, {4, 8, 10}, {R, R, R}, true},
        {"a card missing", false, {4, 8, 10}, {W, W, W}, false},
        {"4 twice: the dial stays, the tap counts", true, {4, 4, 8, 10}, {R, R, W, W}, false},
        {"8 first", true, {8, 10, 4}, {W, W, W}, false},
        {"past positions", true, {3, 4, 8, 10}, {W, W, W, W}, false},
    };
    for (const Sequence& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row solves the lock and so ends its game; the later rows need a game of their
        // own with the count of presses back at its start.
        newGame();
        ready(c.allCards);
        for (size_t i = 0; i < c.taps.size(); ++i) {
            dial(c.taps[i]);
            EXPECT_EQ(lock()->currentLabel(), "f" + std::to_string(c.taps[i]));
            EXPECT_EQ(light(), c.lights[i]) << "after tap " << i + 1;
        }
        // Just the count of 3 means solved, so a wrong row may leave any other number. The flag
        // follows two seconds later, hence the 2100 ms before it is checked.
        EXPECT_EQ(state().cardLockCorrectPresses == 3, c.solves);
        h.advance(2100);
        EXPECT_EQ(state().cardLockSolved, c.solves);
    }
}

// The card arrives after the first tap, so 4, 8, 10 leaves the count at 0. Entering the view again
// with the card in place makes the same three taps count to 3.
TEST_F(CardLockTest, APlacedCardCountsOnlyFromTheNextVisit) {
    ready(false);
    dial(4);
    state().card30Placed = true;
    dial(8);
    dial(10);
    EXPECT_EQ(state().cardLockCorrectPresses, 0);
    show();
    dial(4);
    dial(8);
    dial(10);
    EXPECT_EQ(state().cardLockCorrectPresses, 3);
}

TEST_F(CardLockTest, TheDialTurnsForwardThroughElevenAndOneHoldingInputOnlyWhileItMoves) {
    ready();
    press(1);
    EXPECT_EQ(lock()->currentFrame(), 9) << "position 1 again, one frame on";
    EXPECT_FALSE(sceneClip()->inputLocked());
    EXPECT_EQ(light(), CardLock::kLightOff) << "no light at position 1";
    h.advance(500);
    EXPECT_EQ(lock()->currentFrame(), 9);
    dial(5);
    ASSERT_EQ(lock()->currentLabel(), "f5");
    // press() is used here in place of dial() so that the loop below can watch every frame of the
    // turn from 5 to 2.
    press(2);
    std::vector<std::string> passed;
    bool heldWhileMoving = false;
    for (int i = 0; i < 90 && lock()->currentLabel() != "f2"; ++i) {
        h.advanceFrame();
        heldWhileMoving = heldWhileMoving || sceneClip()->inputLocked();
        // A label spans several frames, so it is noted just when it changes. The list then shows
        // the way round: 5 up to 11, then 1 and 2, not back through 4 and 3.
        if (passed.empty() || passed.back() != lock()->currentLabel()) {
            passed.push_back(lock()->currentLabel());
        }
    }
    EXPECT_EQ(passed,
              (std::vector<std::string>{"f5", "f6", "f7", "f8", "f9", "f10", "f11", "f1", "f2"}));
    EXPECT_TRUE(heldWhileMoving);
    EXPECT_EQ(lock()->currentFrame(), CardLock::restFrame(2));
    EXPECT_FALSE(sceneClip()->inputLocked()) << "free at rest";
    EXPECT_EQ(light(), CardLock::kLightWrong);
    h.advance(500);
    EXPECT_EQ(lock()->currentFrame(), CardLock::restFrame(2)) << "it stays";
}

// The wait after the solution is the scene's: leaving "f49" does not stop the door.
TEST_F(CardLockTest, TheExitDoorOpensTwoSecondsAfterTheThirdRightTapWhereverThePlayerIs) {
    for (const char* after : {"stays", "main", "f1"}) {
        SCOPED_TRACE(std::string("the player ") + after);
        newGame();
        // Both items are made visible first, so that finding them hidden at the end proves that
        // the solved lock hid them.
        for (const char* slot : {"Card", "Jewelbox"}) {
            sceneClip()->inventory().slot(slot)->setVisible(true);
        }
        ready();
        dial(4);
        dial(8);
        // The wait runs from the tap, not from the dial's arrival, so press() is used: 500 + 1450
        // = 1950 ms is still too early, and 100 ms more, 2050 ms, is past it.
        press(10);
        h.advance(500);
        EXPECT_FALSE(
            h.find(std::string(kLock) + ".b4")
                ->hasListener(engine::EventType::Tap, puzzles::LockMechanism::kControlListener))
            << "the buttons are dead";
        if (std::string(after) != "stays") {
            LR_TAP("gameAll.games.gbtn");
        }
        // "f1" is reached by way of "main", so this case makes both taps, while "main" makes just
        // the first.
        if (std::string(after) == "f1") {
            LR_TAP("gameAll.games.rightbtn");
        }
        h.advance(1450);
        EXPECT_FALSE(state().cardLockSolved);
        h.advance(100);
        EXPECT_TRUE(state().cardLockSolved);
        EXPECT_EQ(sceneClip()->currentLabel(), "main");
        EXPECT_FALSE(sceneClip()->inventory().slot("Card")->visible());
        EXPECT_FALSE(sceneClip()->inventory().slot("Jewelbox")->visible());
        h.advance(1000);
        EXPECT_EQ(screen(), "cong") << "the door opened and the game ended";
    }
}

} // namespace
