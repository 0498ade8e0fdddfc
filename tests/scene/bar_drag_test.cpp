/*
 * Tries drags of bar items while the row under them is scrolling or its scroll has been left on.
 * The fixture fills the bar with six items; the arrow is then pressed and let go away from it,
 * which leaves the scroll running. After that an item is dragged, and the row has to end on its
 * cells, 100 apart from 100 on.
 */
#include "support/game_fixture.h"

#include "scene/inventory.h"

using lockroom_test::GameTest;
using scene::Inventory;

namespace {

class BarDrag : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
        // The order matters: the row holds the items in it, so Knife is the third and Screwdriver
        // the fourth.
        for (const char* n : {"Bowl", "Matchbox", "Knife", "Screwdriver", "Cutter", "Feilen"}) {
            engine::DisplayObject* s = inv().slot(n);
            ASSERT_NE(s, nullptr) << n;
            s->setVisible(true);
            sceneClip()->inventory().add(s);
        }
    }
    Inventory& inv() { return sceneClip()->inventory(); }
    std::vector<double> xs() {
        std::vector<double> out;
        for (auto* s : inv().held()) {
            out.push_back(s->x());
        }
        return out;
    }
};

TEST_F(BarDrag, AnItemLetGoWhileTheRowScrolledGoesBackToItsCellAsTheRowStandsNow) {
    // Slid off the arrow, the finger's release never reaches it: the row scrolls on to its snap.
    ASSERT_TRUE(h.press("gameAll.games.Larrow"));
    h.advanceFrame();
    h.moveTo({400, 200});
    h.releaseAt({400, 200});
    h.advanceFrame();
    h.advanceFrame();
    ASSERT_EQ(inv().scrolling(), Inventory::Scroll::Left) << "still scrolling";
    // The row is caught between two cells: the screwdriver, fourth, is at 230 and has to end at
    // 400, not where it was picked up.
    ASSERT_EQ(xs(), (std::vector<double>{-70, 30, 130, 230, 330, 430}));

    engine::DisplayObject* screwdriver = inv().slot("Screwdriver");
    engine::Point at;
    ASSERT_TRUE(h.centerOf("gameAll.games.speedControl.Screwdriver", at));
    ASSERT_TRUE(h.press("gameAll.games.speedControl.Screwdriver"));
    ASSERT_TRUE(state().draggingItem) << "the press starts a drag";
    // Twenty frames with the finger in motion, up to 38 left and 190 up, give the row time to snap
    // during the drag.
    for (int frame = 0; frame < 20; ++frame) {
        h.moveTo({at.x - 2 * frame, at.y - 10 * frame});
        h.advanceFrame();
    }
    ASSERT_EQ(inv().scrolling(), Inventory::Scroll::Still) << "the row has snapped meanwhile";
    h.releaseAt({at.x - 50, at.y - 200});
    h.advance(20);

    EXPECT_FALSE(state().draggingItem);
    EXPECT_EQ(xs(), (std::vector<double>{100, 200, 300, 400, 500, 600}))
        << "the screwdriver is in its own cell, the fourth";
    EXPECT_DOUBLE_EQ(screwdriver->y(), Inventory::kRow);
}

// Four items at their bound, with the scroll left on by a finger that slid off the arrow.
class StaleScroll : public BarDrag {
protected:
    void SetUp() override {
        BarDrag::SetUp();
        sceneClip()->inventory().remove(inv().slot("Bowl"));
        sceneClip()->inventory().remove(inv().slot("Matchbox"));
        ASSERT_EQ(xs(), (std::vector<double>{100, 200, 300, 400}));
        ASSERT_TRUE(h.press("gameAll.games.Larrow"));
        h.moveTo({400, 200});
        h.releaseAt({400, 200});
        h.advanceFrame();
        ASSERT_EQ(inv().scrolling(), Inventory::Scroll::Left);
    }
};

TEST_F(StaleScroll, DoesNotPullTheRowAlongBehindTheFirstItemCarriedPastIt) {
    // With the bowl and the matchbox gone the knife is the first item, at 100; letting go at 20
    // takes it past that end.
    ASSERT_TRUE(h.dragTo("gameAll.games.speedControl.Knife", {20, 120}));
    h.advance(20);

    EXPECT_FALSE(state().draggingItem);
    EXPECT_EQ(xs(), (std::vector<double>{100, 200, 300, 400}))
        << "carried left of the first cell, the knife is no end of the row";
}

} // namespace
