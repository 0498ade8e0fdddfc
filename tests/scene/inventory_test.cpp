/*
 * Checks the item bar on its own: the cell each held item gets, when the arrow lights up, and how
 * the row scrolls. Items go straight into the inventory, without a pickup in the room, and their
 * places are read back from the x of their slots. Layout depends on the order of adding, so the
 * order of the names in each test matters.
 */
#include "room/room_data.h"
#include "rows/room_rows.h"
#include "support/game_fixture.h"

#include "scene/inventory.h"

using lockroom_test::GameTest;
using scene::Inventory;

namespace {

class Bar : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
    Inventory& inv() { return sceneClip()->inventory(); }
    // Slots start hidden, so each is made visible before it is added. A name without a slot ends
    // this helper, but not the test that called it.
    void add(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            engine::DisplayObject* s = inv().slot(n);
            ASSERT_NE(s, nullptr) << n;
            s->setVisible(true);
            sceneClip()->inventory().add(s);
        }
    }
    // Gives the places in the order in which the items are held, not sorted by x, and checks on
    // the way that each slot stands on the bar's row.
    std::vector<double> xs() {
        std::vector<double> out;
        for (auto* s : inv().held()) {
            out.push_back(s->x());
            EXPECT_DOUBLE_EQ(s->y(), Inventory::kRow);
        }
        return out;
    }
    double arrowAlpha() { return h.find("gameAll.games.Larrow")->alpha(); }
};

TEST_F(Bar, EverySlotStartsHiddenAndTheBarEmpty) {
    for (const rows::SlotRow& row : rows::slots()) {
        std::string_view name = row.name;
        engine::DisplayObject* s = inv().slot(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_FALSE(s->visible()) << name;
        EXPECT_FALSE(s->mouseChildren()) << name << " takes input as one piece";
    }
    EXPECT_EQ(inv().count(), 0u);
    EXPECT_DOUBLE_EQ(arrowAlpha(), 0.5);
}

TEST_F(Bar, LaysOutFromTheLeftThenFromTheRight) {
    struct Step {
        const char* add;
        std::vector<double> xs;
        double alpha;
    };
    // Up to four items fill the cells at 100 to 400 from the left. From the fifth on, the newest
    // stands at 400 and the older ones move left: with six, the first is at 400 - 5 * 100 = -100.
    // The arrow goes from half to full alpha when the first item leaves the cells.
    const Step steps[] = {{"Bowl", {100}, 0.5},
                          {"Knife", {100, 200}, 0.5},
                          {"Candle", {100, 200, 300}, 0.5},
                          {"Dril", {100, 200, 300, 400}, 0.5},
                          {"Bbox", {0, 100, 200, 300, 400}, 1},
                          {"Cutter", {-100, 0, 100, 200, 300, 400}, 1}};
    for (const Step& s : steps) {
        // Nothing is removed between the steps, so each row of the table builds on the one before.
        add({s.add});
        EXPECT_EQ(xs(), s.xs) << "after " << s.add;
        EXPECT_DOUBLE_EQ(arrowAlpha(), s.alpha) << "after " << s.add;
    }
}

TEST_F(Bar, RemovingClosesTheGap) {
    add({"Bowl", "Knife", "Candle", "Dril", "Bbox"});
    sceneClip()->inventory().remove(inv().slot("Knife"));
    EXPECT_EQ(xs(), (std::vector<double>{100, 200, 300, 400})) << "four left: laid out again";
    EXPECT_DOUBLE_EQ(arrowAlpha(), 0.5);

    // The four left become six, at -100 to 400. Cutter was added last and stands at 400, so taking
    // it away moves none of the others.
    add({"Knife", "Cutter"});
    sceneClip()->inventory().remove(inv().slot("Cutter"));
    EXPECT_EQ(xs(), (std::vector<double>{-100, 0, 100, 200, 300}))
        << "the last of six: no gap, the others keep their places";
    // Matchbox has a slot but was never added.
    sceneClip()->inventory().remove(inv().slot("Matchbox"));
    EXPECT_EQ(inv().count(), 5u) << "removing what is not held changes nothing";
}

TEST_F(Bar, ScrollsTenPixelsAFrameAndSnapsAtItsEnds) {
    add({"Bowl", "Knife", "Candle", "Dril", "Bbox", "Cutter"});
    ASSERT_TRUE(h.press("gameAll.games.Larrow"));
    // Six items start with the first at -100, and 19 frames of 10 pixels bring it to 90. The
    // twentieth puts it at 100, where the scroll stops by itself although the arrow is still
    // pressed.
    for (int frame = 0; frame < 19; ++frame) {
        h.advanceFrame();
    }
    EXPECT_DOUBLE_EQ(xs().front(), 90) << "after 19 frames";
    h.advanceFrame();
    EXPECT_EQ(xs(), (std::vector<double>{100, 200, 300, 400, 500, 600}));
    EXPECT_EQ(inv().scrolling(), Inventory::Scroll::Still);
    h.releaseAt({5, 5});

    ASSERT_TRUE(h.press("gameAll.games.Rarrow"));
    // The last item stands at 600 after the first scroll, so 20 frames of 10 pixels bring it back
    // to 400.
    for (int frame = 0; frame < 20; ++frame) {
        h.advanceFrame();
    }
    EXPECT_DOUBLE_EQ(xs().back(), 400);
    ASSERT_TRUE(h.release());
}

TEST_F(Bar, FourItemsDoNotScroll) {
    add({"Bowl", "Knife", "Candle", "Dril"});
    ASSERT_TRUE(h.press("gameAll.games.Larrow"));
    // Long enough for many frames of scrolling, if four items could scroll at all.
    h.advance(500);
    ASSERT_TRUE(h.release());
    EXPECT_EQ(xs(), (std::vector<double>{100, 200, 300, 400}));
}

TEST_F(Bar, ItemsOutsideTheFourCellsDoNotShow) {
    // The fifth item takes the cell at 400 and pushes Bowl to 0, left of the first cell.
    add({"Bowl", "Knife", "Candle", "Dril", "Bbox"});
    EXPECT_FALSE(h.blockedReason("gameAll.games.speedControl.Bbox").size())
        << "a slot in a cell takes a press";
    EXPECT_NE(h.blockedReason("gameAll.games.speedControl.Bowl"), "")
        << "the slot scrolled out of the window at x 0 cannot be pressed";
}

} // namespace
