// What keeps a tick and a hit test from walking the whole tree, and what tells the loop that
// nothing needs drawing: the list of playing clips, the cached reach of subtrees, the draw
// revision.
#include "clip_fixtures.h"

#include "platform/leaves.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace room;

namespace {

// Checks the stage's list of clips that need a tick. Reel has three frames and can play, Still has
// one, and Pair is a one-frame clip holding two Reels, so it adds two to the count and nothing for
// itself.
struct PlayingListTest : ::testing::Test {
    testkit::Harness h;
    ClipLibrary lib;
    Log log;

    void SetUp() override {
        lib.addClass(ClassBuilder("Reel", 3).build());
        lib.addClass(ClassBuilder("Still", 1).build());
        lib.addClass(
            ClassBuilder("Pair", 1).clip("a", "Reel", 1, 1).clip("b", "Reel", 1, 1).build());
    }
    Clip* show(const std::string& className, DisplayObject* parent = nullptr) {
        return static_cast<Clip*>((parent ? parent : &h.stage())->addChild(lib.create(className)));
    }
    // Integer division rounds the tick down, 1000 / 30 = 33 ms, so the extra millisecond carries
    // the clock past it.
    void tick(int n = 1) { h.advance(n * 1000 / Scheduler::kTicksPerSecond + 1); }
};

TEST_F(PlayingListTest, ClipsJoinAndLeaveAsTheyStartStopArriveAndGo) {
    Clip* reel = show("Reel");
    show("Still");
    EXPECT_EQ(h.stage().playingCount(), 1u) << "a one-frame clip never advances";

    reel->stop();
    EXPECT_EQ(h.stage().playingCount(), 0u);
    reel->gotoAndPlay(2);
    EXPECT_EQ(h.stage().playingCount(), 1u);
    tick();
    EXPECT_EQ(reel->currentFrame(), 3);

    // Holding the returned pointer keeps the reel alive off the stage, so its frame can still be
    // read and it can be added again.
    auto off = h.stage().removeChild(reel);
    EXPECT_EQ(h.stage().playingCount(), 0u);
    tick();
    EXPECT_EQ(reel->currentFrame(), 3) << "off the stage it has no clock";
    reel->stop();
    h.stage().addChild(off);
    reel->play();
    // A second play must not list the reel twice: one advance wraps frame 3 to 1, two would end on
    // 2.
    reel->play();
    tick();
    EXPECT_EQ(reel->currentFrame(), 1) << "back and playing, it advances once a tick";

    Clip* pair = show("Pair");
    EXPECT_EQ(h.stage().playingCount(), 3u) << "clips inside an arriving subtree are listed";
    pair->destroyChild(pair->child("a"));
    h.stage().destroyChild(reel);
    EXPECT_EQ(h.stage().playingCount(), 1u) << "destroyed clips are gone from the list";
    auto* b = pair->childAs<Clip>("b");
    tick();
    EXPECT_EQ(b->currentFrame(), 2);

    // Has no timeline yet, so it joins the list only when attachTimeline hands it Reel's three
    // frames while it is already on the stage.
    auto late = std::make_shared<Clip>();
    h.stage().addChild(late);
    EXPECT_EQ(h.stage().playingCount(), 1u) << "one frame so far";
    late->attachTimeline(std::make_shared<ClipClassData>(*lib.classData("Reel")), &lib);
    tick();
    EXPECT_EQ(late->currentFrame(), 2) << "given frames on the stage, it plays them";
}

TEST_F(PlayingListTest, ClipsAdvanceInTreeOrderAfterTheTreeIsRearranged) {
    logFrames(lib, "Reel", log);
    auto* left = h.stage().addChild(std::make_shared<Sprite>());
    auto* right = h.stage().addChild(std::make_shared<Sprite>());
    // The clips arrive as x, y, z, but left lies before right, so tree order is y, x, z. A list
    // kept in order of arrival would fail here.
    Clip* x = show("Reel", right);
    Clip* y = show("Reel", left);
    Clip* z = show("Reel", right);
    x->setName("x");
    y->setName("y");
    z->setName("z");
    // Drops whatever was logged before the clips had their names.
    log.clear();
    tick();
    EXPECT_EQ(joined(log), "y:2 x:2 z:2");

    log.clear();
    h.stage().setChildIndex(right, 0);
    right->setChildIndex(z, 0);
    tick();
    EXPECT_EQ(joined(log), "z:3 x:3 y:3");

    log.clear();
    // All three clips stand on frame 3, the last, so the next tick wraps them to 1.
    left->addChild(h.stage().removeChild(right)); // z and x now lie inside left, after y
    tick();
    EXPECT_EQ(joined(log), "y:1 z:1 x:1");
}

} // namespace

namespace {

// room at the origin holds box (a sprite at 100, 100 holding a 50 x 50 hit area) and a far
// corner piece; each case changes the tree once the reaches are cached, then probes.
struct ReachCase {
    const char* what;
    std::function<void(DisplayObject& room, DisplayObject& box)> change;
    // Targets are expected by name, with "nothing" for a miss, so a probe can still be checked
    // after the box has been removed and freed.
    std::vector<std::pair<Point, std::string>> probes;
    bool shapeTestToo = true; // hitTestPoint knows masks, not a parent's windows
};

std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

// The shape is a leaf, so a hit on it reports the named sprite around it.
std::shared_ptr<Sprite> hitBox(const std::string& name, Rect r) {
    auto s = named(name);
    s->addChild(Shape::rect(r));
    return s;
}

TEST(ReachTest, HitTestsSeeEveryChangeBelowACachedReach) {
    const std::vector<ReachCase> cases = {
        {"moved by code",
         [](auto&, auto& box) { box.setX(300); },
         {{{120, 120}, "nothing"}, {{320, 120}, "box"}}},
        {"moved by its timeline",
         [](auto&, auto& box) { box.setTimelineTransform(0, 0, 1, 1, 0, 1); },
         {{{120, 120}, "nothing"}, {{20, 20}, "box"}}},
        {"a child added far away",
         [](auto&, auto& box) {
             // With the box at (100, 100) this lands at 600..610 by 400..410, far outside the
             // reach cached before; a stale reach would skip it.
             box.addChild(hitBox("far", {500, 300, 10, 10}));
         },
         {{{605, 405}, "far"}}},
        {"a grandchild moved",
         [](auto&, auto& box) { box.childAt(0)->setPosition(400, 0); },
         {{{120, 120}, "nothing"}, {{520, 120}, "box"}}},
        {"the parent turned a quarter",
         [](auto& room, auto&) { room.setRotation(90); },
         {{{120, 120}, "nothing"}, {{-120, 120}, "box"}}},
        {"the parent scaled",
         [](auto& room, auto&) { room.setScale(2); },
         {{{290, 290}, "box"}, {{120, 120}, "nothing"}}},
        {"scaled to nothing and sized again",
         [](auto&, auto& box) {
             // At scale 0 the shown width is 0 and gives no ratio to work from. The new scale has
             // to come from the content's own 50 pixels: 100 / 50 = 2, so the box spans 100..200
             // and x = 190 hits.
             box.setScaleX(0);
             box.setWidth(100);
         },
         {{{190, 120}, "box"}}},
        {"hidden", [](auto&, auto& box) { box.setVisible(false); }, {{{120, 120}, "nothing"}}},
        {"masked",
         [](auto&, auto& box) {
             box.setMaskRect(Rect{0, 0, 10, 10});
         },
         {{{105, 105}, "box"}, {{140, 140}, "nothing"}}},
        {"clipped by a window",
         [](auto&, auto& box) {
             // The window is measured in the parent's space, unlike the mask. In the box's own
             // space 0..110 would cover its whole 50 x 50 piece, yet the probe at (140, 140) has
             // to miss.
             box.setClipRect(Rect{0, 0, 110, 110});
         },
         {{{105, 105}, "box"}, {{140, 140}, "nothing"}},
         false},
        {"removed",
         [](auto& room, auto& box) { room.removeChild(&box); },
         {{{120, 120}, "nothing"}, {{705, 405}, "corner"}}},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The changes are not undone, so each case gets a new tree.
        testkit::Harness h;
        DisplayObject* room = h.stage().addChild(named("room"));
        DisplayObject* box = room->addChild(hitBox("box", {0, 0, 50, 50}));
        box->setPosition(100, 100);
        room->addChild(hitBox("corner", {700, 400, 10, 10}));
        // These two probes must run before the change, because they are what caches the reaches;
        // without them a stale cache could not show up. The second point lies between box and
        // corner, inside the room's overall extent, and must still hit nothing.
        ASSERT_EQ(h.stage().targetAt({120, 120}), box);
        ASSERT_EQ(h.stage().targetAt({400, 300}), nullptr);
        c.change(*room, *box);
        for (auto& [p, expected] : c.probes) {
            DisplayObject* t = h.stage().targetAt(p);
            EXPECT_EQ(t ? t->name() : "nothing", expected) << "at " << p.x << ", " << p.y;
            if (c.shapeTestToo) {
                EXPECT_EQ(room->hitTestPoint(p, true), expected != "nothing")
                    << "shape test at " << p.x << ", " << p.y;
            }
        }
    }
}

TEST(ReachTest, AnAnimatedChildIsFoundWhereItsTimelineTookIt) {
    testkit::Harness h;
    ClipLibrary lib;
    lib.addClass(ClassBuilder("Slider", 3)
                     .hitBox("knob", {0, 0, 20, 20}, 1, 3, {0, 0, 1, 1, 0, 1})
                     .key(3, {200, 0, 1, 1, 0, 1})
                     .build());
    DisplayObject* slider = h.stage().addChild(lib.create("Slider"));
    slider->setName("slider");
    // Caches the reach with the knob at 0..20. Two ticks later the clip is on frame 3, whose key
    // puts the knob at 200..220.
    EXPECT_EQ(h.stage().targetAt({10, 10}), slider);
    h.advance(2 * 1000 / Scheduler::kTicksPerSecond + 1);
    EXPECT_EQ(h.stage().targetAt({10, 10}), nullptr);
    EXPECT_EQ(h.stage().targetAt({210, 10}), slider);
}

// The draw revision: an idle stage has nothing to draw, any change shows.
TEST(RedrawTest, AnIdleStageNeedsNoDrawingAndEveryKindOfChangeDoes) {
    testkit::Harness h;
    ClipLibrary lib;
    lib.addClass(ClassBuilder("Reel", 3).art("pic", 10, 10, 2, 2).build());
    Stage& stage = h.stage();
    DisplayObject* room = stage.addChild(named("room"));
    auto shape = Shape::rect({0, 0, 10, 10}, 0xFF0000);
    Shape* fill = shape.get();
    room->addChild(shape);
    auto field = std::make_shared<TextField>(100, 20);
    TextField* text = field.get();
    room->addChild(field);
    auto reel = lib.create("Reel");
    Clip* clip = static_cast<Clip*>(room->addChild(reel));
    // A playing reel would change frames by itself, and the idle check below could not hold.
    clip->stop();

    struct Change {
        const char* what;
        std::function<void()> change;
        bool settles = true; // done again, it changes nothing more
    };
    // The order matters, as the changes pile up on one tree. After "hidden" the room is invisible,
    // yet changes to it and inside it must still count, and the child destroyed last is the one
    // added just before.
    const std::vector<Change> changes = {
        {"moved", [&] { room->setX(5); }},
        {"faded", [&] { room->setAlpha(0.5); }},
        {"hidden", [&] { room->setVisible(false); }},
        {"glowing", [&] { room->setGlow(GlowFilter{}); }},
        {"masked",
         [&] {
             room->setMaskRect(Rect{0, 0, 5, 5});
         }},
        {"restacked", [&] { room->setChildIndex(fill, 1); }},
        {"refilled", [&] { fill->setFill(0x00FF00); }},
        {"new text", [&] { text->setText("hello"); }},
        {"a frame with other children", [&] { clip->gotoAndStop(2); }},
        {"a child added", [&] { room->addChild(named("new")); }, false},
        {"a child destroyed", [&] { room->destroyChild(room->child("new")); }, false},
    };
    // Building the tree was itself a change, so it has to be marked as drawn before idleness can
    // be judged.
    stage.markDrawn();
    h.advance(2000);
    EXPECT_FALSE(stage.needsRedraw()) << "nothing plays, nothing moved";
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(stage.needsRedraw());
        // Clears the first change, so that the repeat below is judged alone.
        stage.markDrawn();
        if (c.settles) {
            c.change(); // the same value again is no change
            EXPECT_FALSE(stage.needsRedraw());
        }
    }

    text->setInput(true);
    stage.setFocus(text);
    EXPECT_TRUE(stage.needsRedraw());
    // Clears the redraw that the focus asked for, leaving the blink as the one thing that can ask
    // again.
    stage.markDrawn();
    h.advance(Stage::kCaretBlinkMs);
    EXPECT_TRUE(stage.needsRedraw()) << "the caret blinks in the focused field";
}

} // namespace
