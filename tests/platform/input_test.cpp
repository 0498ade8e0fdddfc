/*
 * Checks how touches, keys and window events travel from the harness through the stage to
 * listeners. The fixture puts a door above a floor in one room, and most tests log each event as
 * text with the name of the object that heard it, so one comparison covers which events came,
 * where and in what order. Others ask the stage for the target at a point, or read the door's
 * position during a drag. Listener lifetime is covered too: detaching during dispatch, and owners
 * that are destroyed or freed.
 */
#include "platform/leaves.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// room holds floor (0..400 x 0..400) below door (100..200 x 100..200); door holds its art.
struct InputTest : ::testing::Test {
    testkit::Harness h;
    std::vector<std::string> log;
    DisplayObject* room = nullptr;
    DisplayObject* floor = nullptr;
    DisplayObject* door = nullptr;
    Point onDoor{150, 150};
    Point onFloorOnly{350, 350};

    void SetUp() override {
        room = h.stage().addChild(sprite("room"));
        floor = room->addChild(sprite("floor"));
        floor->addChild(Shape::rect({0, 0, 400, 400}, 0x333333));
        door = room->addChild(sprite("door"));
        door->setPosition(100, 100);
        door->addChild(std::make_shared<Art>("door", 100, 100));
    }
    static std::shared_ptr<Sprite> sprite(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        return s;
    }
    // The handler outlives this call, so it copies the type. Its name is fixed, which means that
    // listening again to the same type on the same object does not log an event twice.
    void listen(DisplayObject* o, EventType type) {
        o->addListener(type, "log", [this, type](Event& e) {
            log.push_back(std::string(eventTypeName(type)) + " " + e.currentTarget->name());
        });
    }
    void listenAll() {
        for (auto* o : {room, floor, door}) {
            for (auto t : {EventType::Press, EventType::Release, EventType::Tap}) {
                listen(o, t);
            }
        }
        for (auto t : {EventType::TouchBegin, EventType::StageRelease, EventType::TouchEnd}) {
            listen(&h.stage(), t);
        }
    }
    std::string targetName(Point p) {
        DisplayObject* t = h.stage().targetAt(p);
        return t ? t->name() : "nothing";
    }
    std::string joined() {
        std::string out;
        for (auto& s : log) {
            out += (out.empty() ? "" : ", ") + s;
        }
        return out;
    }
};

TEST_F(InputTest, PressAndReleaseBubbleThenReachTheStage) {
    listenAll();
    h.pressAt(onDoor);
    EXPECT_EQ(joined(), "press door, press room, touchBegin stage");
    log.clear();
    h.releaseAt(onDoor);
    EXPECT_EQ(joined(), "release door, release room, tap door, tap room, stageRelease stage, "
                        "touchEnd stage");
}

TEST_F(InputTest, ATapNeedsPressAndReleaseOnTheSameObject) {
    listenAll();
    h.pressAt(onDoor);
    // The release point is outside the door but on the floor, so the floor gets the release. The
    // room hears both press and release by bubbling and still gets no tap, because the two targets
    // differ.
    h.releaseAt(onFloorOnly);
    EXPECT_EQ(joined(), "press door, press room, touchBegin stage, release floor, release room, "
                        "stageRelease stage, touchEnd stage");
}

TEST_F(InputTest, StageEventsCarryStageCoordinates) {
    Point began, ended;
    h.stage().addListener(EventType::TouchBegin, "t", [&](Event& e) { began = e.stagePoint; });
    h.stage().addListener(EventType::TouchEnd, "t", [&](Event& e) { ended = e.stagePoint; });
    // Both points lie to the right of the floor's edge at 400, so nothing is under the finger and
    // the stage hears the touch all the same.
    h.pressAt({700, 20});
    h.releaseAt({710, 30});
    EXPECT_DOUBLE_EQ(began.x, 700);
    EXPECT_DOUBLE_EQ(ended.y, 30);
}

TEST_F(InputTest, TheTargetIsTheDeepestObjectThatTakesInput) {
    auto label = std::make_shared<TextField>(100, 100);
    label->setText("EXIT");
    door->addChild(label); // dynamic text lies on top of the art
    struct Case {
        const char* what;
        std::function<void()> setup;
        DisplayObject* target;
    };
    std::vector<Case> cases = {
        {"art and dynamic text are leaves: their container takes the press", [] {}, door},
        {"an input field takes the press itself", [&] { label->setInput(true); }, label.get()},
        {"mouseChildren off: the room takes input as one piece",
         [&] { room->setMouseChildren(false); }, room},
        {"input off on the door: presses fall through to the floor",
         [&] {
             door->setMouseEnabled(false);
             door->setMouseChildren(false);
         },
         floor},
        {"an invisible door takes no input", [&] { door->setVisible(false); }, floor},
        {"a fully transparent door still does", [&] { door->setAlpha(0); }, door},
        {"a mask that leaves the point out",
         [&] {
             // The mask is in the door's own space, where onDoor is (50, 50): outside this 10 x 10
             // mask, inside the 60 x 60 one below.
             door->setMaskRect(Rect{0, 0, 10, 10});
         },
         floor},
        {"a mask that keeps the point in",
         [&] {
             door->setMaskRect(Rect{0, 0, 60, 60});
         },
         door},
    };
    for (auto& c : cases) {
        // Puts back what an earlier case may have changed, as the cases share one tree. A new case
        // that touches another property needs its reset here too.
        door->setVisible(true);
        door->setAlpha(1);
        door->setMouseEnabled(true);
        door->setMouseChildren(true);
        door->setMaskRect(std::nullopt);
        room->setMouseChildren(true);
        label->setInput(false);
        c.setup();
        EXPECT_EQ(h.stage().targetAt(onDoor), c.target) << c.what;
    }
    EXPECT_EQ(targetName({790, 470}), "nothing") << "nothing drawn there";
}

TEST_F(InputTest, InputOffOnASubtreeStillLetsStageEventsThrough) {
    listenAll();
    // Floor and door both lie below the room, so switching input off here leaves no target under
    // the finger at all.
    room->setMouseEnabled(false);
    room->setMouseChildren(false);
    h.tapAt(onDoor);
    EXPECT_EQ(joined(), "touchBegin stage, stageRelease stage, touchEnd stage");
}

TEST_F(InputTest, HandlersAttachOnceByNameAndMayDetachDuringDispatch) {
    int taps = 0;
    // The second add has the same type and name, so it leaves one listener; with "once" and
    // "later" that makes the three counted below.
    for (int i = 0; i < 2; ++i) {
        door->addListener(EventType::Tap, "count", [&](Event&) { ++taps; });
    }
    door->addListener(EventType::Tap, "once", [&](Event& e) {
        log.push_back("once");
        e.currentTarget->removeListener(EventType::Tap, "once");
        // Removes a listener that is still waiting for its turn in this same dispatch, so the
        // dispatch has to notice removals as it goes.
        e.currentTarget->removeListener(EventType::Tap, "later");
    });
    door->addListener(EventType::Tap, "later", [&](Event&) { log.push_back("later"); });
    EXPECT_EQ(door->listenerCount(EventType::Tap), 3u);
    h.tapAt(onDoor);
    h.tapAt(onDoor);
    EXPECT_EQ(taps, 2) << "attached twice, called once per tap";
    EXPECT_EQ(joined(), "once") << "a handler detached by another during dispatch never runs";
    EXPECT_FALSE(door->hasListener(EventType::Tap, "once"));
}

TEST_F(InputTest, ListenersWithAnOwnerEndWithIt) {
    auto owner = sprite("owner");
    room->addChild(owner);
    int frames = 0;
    h.stage().addListener(
        EventType::EnterFrame, "count", [&](Event&) { ++frames; }, owner.get());
    h.advance(100);
    int before = frames;
    // The local pointer still holds the owner, so it is destroyChild that silences the handler,
    // not the freeing of the object.
    room->destroyChild(owner.get());
    h.advance(100);
    EXPECT_GT(before, 0);
    EXPECT_EQ(frames, before) << "silent once the owner is destroyed";
    EXPECT_EQ(h.stage().listenerCount(EventType::EnterFrame), 0u);
}

TEST_F(InputTest, ListenersOfAGoneOwnerArePrunedWhenTheOwnerGoesNotWhenTheirEventComes) {
    // Owners come and go, as a game restarts, on hosts that outlive them; no key or tap is
    // ever sent, so nothing but the owner's going can end those listeners.
    auto held = std::make_shared<int>(0);
    // Each handler captures its own copy of held, so after the local pointer is reset this one
    // expires only if no stored handler is left.
    std::weak_ptr<int> watch = held;
    for (int i = 0; i < 200; ++i) {
        auto owner = sprite("owner");
        room->addChild(owner);
        h.stage().addListener(
            EventType::KeyDown, "back", [held](Event&) { ++*held; }, owner.get());
        door->addListener(
            EventType::Tap, "use", [held](Event&) { ++*held; }, owner.get());
        // Takes both ways out in turn: 100 owners are destroyed, and 100 are only removed, their
        // last pointer going at the end of the loop body.
        if (i % 2 == 0) {
            room->destroyChild(owner.get());
        } else {
            room->removeChild(owner.get()); // and freed here, never destroyed
        }
    }
    held.reset();
    EXPECT_TRUE(watch.expired()) << "the handlers of gone owners hold nothing any more";
    EXPECT_EQ(h.stage().listenerCount(EventType::KeyDown), 0u);
    EXPECT_EQ(door->listenerCount(EventType::Tap), 0u);
}

TEST_F(InputTest, ADestroyedTargetHearsNoMore) {
    listenAll();
    // Attached after the logger from listenAll, so "release door" is logged before the door goes.
    // The room still hears the release, which means bubbling carries on past a target destroyed on
    // the way.
    door->addListener(EventType::Release, "vanish", [&](Event&) { room->destroyChild(door); });
    h.tapAt(onDoor);
    EXPECT_EQ(joined(), "press door, press room, touchBegin stage, release door, release room, "
                        "stageRelease stage, touchEnd stage")
        << "no tap on a door destroyed by its release";
}

TEST_F(InputTest, DragFollowsTheFingerWithItsGrabOffsetInsideBounds) {
    door->addListener(EventType::Press, "grab", [&](Event&) {
        door->startDrag(Rect{0, 0, 200, 150});
    });
    door->addListener(EventType::Release, "drop", [&](Event&) { door->stopDrag(); });
    h.pressAt({110, 120}); // 10, 20 into the door
    EXPECT_EQ(h.stage().dragged(), door);
    h.moveTo({160, 150});
    EXPECT_DOUBLE_EQ(door->x(), 150);
    EXPECT_DOUBLE_EQ(door->y(), 130);
    // Less the grab offset this asks for (490, -70), which the bounds hold to (200, 0).
    h.moveTo({500, -50});
    EXPECT_DOUBLE_EQ(door->x(), 200) << "held inside the bounds";
    EXPECT_DOUBLE_EQ(door->y(), 0);
    // The release moves the door too: 205 less the grab offset of 10 is the 195 expected below.
    h.releaseAt({205, 30});
    h.moveTo({10, 10});
    EXPECT_DOUBLE_EQ(door->x(), 195) << "the release point still counts; later moves do not";
    EXPECT_EQ(h.stage().dragged(), nullptr);
}

TEST_F(InputTest, DragInsideAScaledParentMovesInTheParentsSpace) {
    room->setPosition(50, 0);
    room->setScale(0.5); // the door now shows at (100, 50) on the stage
    door->addListener(EventType::Press, "grab", [&](Event&) { door->startDrag(); });
    // This grabs the door 10 stage pixels in, which is 20 in the room. With the pointer at 130 the
    // room's x is (130 - 50) / 0.5 = 160, and less 20 that gives 140.
    h.pressAt({110, 60});
    h.moveTo({130, 60});
    EXPECT_DOUBLE_EQ(door->x(), 140) << "10 stage pixels are 20 in the half-scale room";
    EXPECT_DOUBLE_EQ(door->y(), 100);
}

TEST_F(InputTest, KeysFocusAndResizeAreStageEvents) {
    // The handler reads this by reference, so one listener serves both halves of the test.
    bool consumeBack = true;
    h.stage().addListener(EventType::KeyDown, "keys", [&](Event& e) {
        log.push_back(e.key == Key::Back ? "back" : "other");
        if (e.key == Key::Back && consumeBack) {
            e.consume();
        }
    });
    EXPECT_TRUE(h.key(Key::Back));
    EXPECT_EQ(h.app().defaultBacks, 0) << "a consumed Back stays in the app";
    consumeBack = false;
    EXPECT_FALSE(h.key(Key::Back));
    EXPECT_EQ(h.app().defaultBacks, 1) << "an unconsumed Back goes to the platform";
    // Menu goes unconsumed as well, but defaultBacks counts Back keys, so it stays at 1.
    h.key(Key::Menu);
    EXPECT_EQ(h.app().defaultBacks, 1);

    listen(&h.stage(), EventType::Deactivate);
    listen(&h.stage(), EventType::Activate);
    listen(&h.stage(), EventType::Resize);
    h.focusLost();
    h.focusGained();
    h.stage().resize(1024, 600);
    EXPECT_EQ(joined(), "back, back, other, deactivate stage, activate stage, resize stage");
    EXPECT_DOUBLE_EQ(h.stage().stageWidth(), 1024);
}

} // namespace
