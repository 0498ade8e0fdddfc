/*
 * Drives a small clip room through the test harness to check the harness itself: finding objects
 * by path, tapping, dragging, moving the clock and answering HTTP requests. The fixture builds the
 * room from three clip classes and holds it on frame 1; a test then jumps to frame 2 or alters the
 * key when it needs another state. Results are read back through listeners, positions and the
 * message of a failed tap.
 */
#include "clip_fixtures.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace room;

namespace {

// A room with a door (hit area 100..200) and a key; a curtain can be drawn over the door.
struct HarnessTest : ::testing::Test {
    testkit::Harness h;
    ClipLibrary lib;
    Clip* room = nullptr;

    void SetUp() override {
        lib.addClass(ClassBuilder("Door", 1).hitBox("hit", {0, 0, 100, 100}, 1, 1).build());
        lib.addClass(ClassBuilder("Curtain", 1).art("cloth", 300, 300, 1, 1).build());
        lib.addClass(ClassBuilder("Room", 2)
                         .clip("door", "Door", 1, 2, {100, 100})
                         .clip("key", "Door", 1, 2, {400, 100})
                         .clip("curtain", "Curtain", 2, 2, {50, 50}, 1)
                         .build());
        room = static_cast<Clip*>(h.stage().addChild(lib.create("Room")));
        room->setName("room");
        // The room has two frames and the curtain lies on the second, so without this stop a
        // moving clock would draw it over the door in mid-test.
        room->stop();
    }
};

TEST_F(HarnessTest, TapsAnObjectByPathAtTheCentreOfItsBounds) {
    Point at{};
    room->child("door")->addListener(EventType::Tap, "t", [&](Event& e) { at = e.stagePoint; });
    EXPECT_TRUE(h.tap("door"));
    EXPECT_DOUBLE_EQ(at.x, 150);
    EXPECT_DOUBLE_EQ(at.y, 150);
    EXPECT_TRUE(h.tap("door.hit")) << "a leaf taps through its container";
}

TEST_F(HarnessTest, ATapThatCannotLandSaysWhy) {
    // Frame 2 brings in the curtain, which spans 50..350 both ways: it covers the door's centre at
    // 150 but leaves the key's at 450 clear, so the key cases fail for their own reason.
    room->gotoAndStop(2);
    struct Case {
        const char* path;
        std::function<void()> setup;
        const char* message;
    };
    std::vector<Case> cases = {
        {"door", [] {}, "door is covered at (150, 150) by curtain"},
        {"**.hit", [] {}, "**.hit matches 2 objects: door.hit key.hit"},
        {"window", [] {}, "no object at window"},
        {"key", [&] { room->child("key")->setVisible(false); }, "key is hidden"},
        {"key.hit", [&] { room->child("key")->setVisible(false); }, "key.hit is hidden (key is)"},
        {"key", [&] { room->child("key")->setMouseEnabled(false); },
         "key takes no input at (450, 150)"},
    };
    for (auto& c : cases) {
        room->child("key")->setVisible(true);
        room->child("key")->setMouseEnabled(true);
        c.setup();
        auto r = h.tap(c.path);
        EXPECT_FALSE(r) << c.path;
        EXPECT_EQ(r.message, c.message) << c.path;
    }
}

TEST_F(HarnessTest, DragMovesFiveTimesOneFrameApartBetweenPressAndRelease) {
    DisplayObject* door = room->child("door");
    std::string seen;
    door->addListener(EventType::Press, "grab", [&](Event&) { door->startDrag(); });
    h.stage().addListener(EventType::TouchEnd, "drop", [&](Event&) { door->stopDrag(); });
    // The centres are 300 pixels apart, so five equal moves step 60 each; the pointer check leaves
    // out frames after the release.
    h.stage().addListener(EventType::EnterFrame, "watch", [&](Event&) {
        if (h.stage().pointerIsDown()) {
            seen += std::to_string(static_cast<int>(door->x())) + " ";
        }
    });
    ASSERT_TRUE(h.drag("door", "key"));
    EXPECT_EQ(seen, "100 160 220 280 340 400 ")
        << "a frame after the press, then one frame after each of the five moves";
    EXPECT_DOUBLE_EQ(door->x(), 400) << "the door's centre went to the key's centre";
}

TEST_F(HarnessTest, FindsByWildcardsAndAdvancesTheClock) {
    EXPECT_EQ(h.find("*.hit"), nullptr) << "two matches are not one";
    EXPECT_EQ(h.find("key.*"), room->path("key.hit"));
    // The cloth belongs to the curtain, which is not in the tree while the room stands on frame 1.
    EXPECT_EQ(h.find("**.cloth"), nullptr);
    EXPECT_TRUE(h.exists("**.hit"));
    h.advance(1000);
    EXPECT_EQ(h.stage().nowMs(), 1000);
    EXPECT_EQ(h.stage().scheduler().ticks(), 30u);
}

TEST_F(HarnessTest, PortCompletionsArriveBetweenFrames) {
    std::string body;
    h.http().getText("http://example.test/feed", [&](const HttpResult& r) { body = r.body; });
    h.http().answer("http://example.test/feed", HttpResult{true, 200, "ok", ""});
    EXPECT_EQ(body, "") << "never inside the caller's stack";
    // One millisecond is far less than a tick, so the answer needs the clock to move but not a
    // whole frame to pass.
    h.advance(1);
    EXPECT_EQ(body, "ok");
}

} // namespace
