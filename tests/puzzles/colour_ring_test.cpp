#include "support/game_fixture.h"

#include "puzzles/colour_ring.h"

using lockroom_test::GameTest;
using puzzles::ColourRing;

namespace {

constexpr const char* kRing = "gameAll.games.door.holder.ring";
constexpr int kSlots = 11; // h1 to h5 outside, h6 to h10 inside, h11 the centre

class Ring : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
        state().diamond1Placed = state().diamond2Placed = state().diamond3Placed = true;
        state().allDiamondsPlaced = true;
        sceneClip()->gotoAndStop("f1");
        LR_TAP("gameAll.games.m7");
    }
    ColourRing* ring() { return h.findAs<ColourRing>(kRing); }
    void press(int button) { LR_TAP(std::string(kRing) + ".m" + std::to_string(button)); }
    int light(int pair) {
        return h.findAs<engine::Clip>(std::string(kRing) + ".b" + std::to_string(pair))
            ->currentFrame();
    }
    std::array<int, 5> lights() { return {light(1), light(2), light(3), light(4), light(5)}; }
    engine::DisplayObject* part(char kind, int n) {
        return h.find(std::string(kRing) + "." + kind + std::to_string(n));
    }
};

// The shortest solution, with the pair lights after each turn.
TEST_F(Ring, FiveTurnsSolveItLightingThePairsOneByOne) {
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(lights(), (std::array<int, 5>{1, 1, 1, 1, 1}));
    struct Step {
        int button;
        std::array<int, 5> lights;
    };
    const Step steps[] = {{1, {1, 1, 1, 1, 1}},
                          {2, {1, 2, 1, 1, 1}},
                          {3, {1, 2, 3, 1, 1}},
                          {4, {1, 2, 3, 4, 1}},
                          {10, {5, 2, 3, 4, 6}}};
    for (const Step& s : steps) {
        SCOPED_TRACE("m" + std::to_string(s.button));
        EXPECT_FALSE(ring()->solved());
        press(s.button);
        EXPECT_EQ(lights(), s.lights);
        h.advance(600);
    }
    EXPECT_TRUE(ring()->solved());
    EXPECT_TRUE(state().colourRingSolved);
    EXPECT_EQ(ring()->pieceOn(11), 7) << "the grey piece stands in the centre";
    EXPECT_EQ(h.audio().played("puzsound").size(), 5u);
}

// Each face turned once per slot brings its pieces home; the button stays pressed. The
// buttons m1 to m5 turn the four slots between two outer and two inner ones, m6 to m10 the
// three between two inner slots and the centre.
TEST_F(Ring, TurningAFaceOnceForEachOfItsSlotsRestoresIt) {
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("m" + std::to_string(k));
        const int slotsOfTheFace = k <= 5 ? 4 : 3;
        for (int t = 0; t < slotsOfTheFace; ++t) {
            press(k);
            h.advance(600);
        }
        for (int s = 1; s <= kSlots; ++s) {
            EXPECT_EQ(ring()->pieceOn(s), s);
            engine::DisplayObject* piece = part('d', s);
            EXPECT_NEAR(piece->x(), part('h', s)->x(), 0.01);
            EXPECT_NEAR(piece->y(), part('h', s)->y(), 0.01);
        }
        EXPECT_EQ(
            h.findAs<engine::Clip>(std::string(kRing) + ".m" + std::to_string(k))->currentFrame(),
            2);
        EXPECT_EQ(lights(), (std::array<int, 5>{1, 1, 1, 1, 1}));
    }
}

// A tap while the pieces are still moving turns at once from where the slots stand; the
// pieces then end on their new slots.
TEST_F(Ring, ATapDuringTheTurnIsTakenAtOnce) {
    press(1);
    h.advance(100);
    press(6);
    // m1 takes d6 to h1 and d1 to h2; then m6 moves the piece on h6 (d7, from h7) on to h7,
    // the piece on h7 (d2) to h11 and the centre piece d11 to h6.
    EXPECT_EQ(ring()->pieceOn(1), 6);
    EXPECT_EQ(ring()->pieceOn(2), 1);
    EXPECT_EQ(ring()->pieceOn(7), 7);
    EXPECT_EQ(ring()->pieceOn(11), 2);
    EXPECT_EQ(ring()->pieceOn(6), 11);
    h.advance(600);
    for (int s = 1; s <= kSlots; ++s) {
        engine::DisplayObject* piece = part('d', ring()->pieceOn(s));
        EXPECT_NEAR(piece->x(), part('h', s)->x(), 0.01) << "slot " << s;
        EXPECT_NEAR(piece->y(), part('h', s)->y(), 0.01) << "slot " << s;
    }
}

// Solved: no button turns any more, all input waits two seconds, then the cover slides
// away and the key holder shows the key.
TEST_F(Ring, AfterTheSolutionTheCoverGoesTwoSecondsLaterAndTheKeyIsOffered) {
    for (int k : {1, 2, 3, 4, 10}) {
        press(k);
    }
    ASSERT_TRUE(ring()->solved());
    EXPECT_TRUE(sceneClip()->inputLocked());
    EXPECT_DOUBLE_EQ(part('m', 1)->alpha(), 0.3);
    sceneClip()->unlockInput(); // to see that the buttons themselves are dead
    int before = ring()->pieceOn(1);
    press(1);
    EXPECT_EQ(ring()->pieceOn(1), before);
    EXPECT_EQ(h.audio().played("puzsound").size(), 5u);
    sceneClip()->lockInput();

    h.advance(1900);
    EXPECT_FALSE(state().keyHolderUncovered);
    EXPECT_DOUBLE_EQ(h.find(std::string(kRing) + ".box")->x(), 0) << "the cover waits";
    h.advance(300);
    EXPECT_TRUE(state().keyHolderUncovered);
    EXPECT_FALSE(sceneClip()->inputLocked());
    auto* holder = h.findAs<engine::Clip>("gameAll.games.door.holder");
    EXPECT_EQ(holder->currentFrameLabel(), "a2");
    LR_TAP("gameAll.games.door.holder.key");
    h.advance(1000);
    EXPECT_TRUE(sceneClip()->inventory().holds("Key1"));
    EXPECT_TRUE(state().keyTaken);
}

// The wait is the scene's: should the ring be gone before it ends, input still comes
// back and the cover is still gone on the next showing.
TEST_F(Ring, TheCoverWaitOutlivesTheRing) {
    for (int k : {1, 2, 3, 4, 10}) {
        press(k);
    }
    sceneClip()->gotoAndStop("f1");
    h.advance(2100);
    EXPECT_FALSE(sceneClip()->inputLocked());
    EXPECT_TRUE(state().keyHolderUncovered);
    sceneClip()->gotoAndStop("f13");
    EXPECT_EQ(h.findAs<engine::Clip>("gameAll.games.door.holder")->currentFrameLabel(), "a2");
}

TEST_F(Ring, EachShowingStartsFromTheStartLayout) {
    press(1);
    press(2);
    LR_TAP("gameAll.games.clbtn");
    LR_TAP("gameAll.games.m7");
    for (int s = 1; s <= kSlots; ++s) {
        EXPECT_EQ(ring()->pieceOn(s), s);
    }
    EXPECT_EQ(lights(), (std::array<int, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(h.findAs<engine::Clip>(std::string(kRing) + ".m1")->currentFrame(), 1);
}

} // namespace
