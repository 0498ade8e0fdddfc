/*
 * Checks how timeline clips enter frames: the order in which children are placed and scripts run,
 * how spans create, keep and destroy children, and what happens when a script moves or destroys
 * clips halfway through an entry. Each test describes classes with ClassBuilder, adds them to a
 * library, shows an instance and then drives it by gotos or ticks. `logFrames` makes a class write
 * each frame it enters to the log, under the instance name for a child placed by a timeline and
 * the class name for a clip from `show`. The log's order is what most tests compare.
 */
#include "clip_fixtures.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace room;

namespace {

// A stage with a library; `show` puts a new instance of a class on the stage.
struct TimelineTest : ::testing::Test {
    testkit::Harness h;
    ClipLibrary lib;
    Log log;

    void add(ClassBuilder b) { lib.addClass(b.build()); }
    Clip* show(const std::string& className) {
        // Joining the stage makes the clip enter frame 1, so its first scripts have already run
        // when this returns.
        return static_cast<Clip*>(h.stage().addChild(lib.create(className)));
    }
    // The division rounds down: one tick falls at 33.3 ms and would give 33, so 1 is added to get
    // past it. Five ticks give 167, just beyond 166.7.
    void tick(int n = 1) { h.advance(n * 1000 / Scheduler::kTicksPerSecond + 1); }
};

TEST_F(TimelineTest, EnteringAFramePlacesChildrenThenRunsItsScriptThenNewChildrenDepthFirst) {
    add(ClassBuilder("Leaf", 1));
    add(ClassBuilder("Mid", 1).clip("a", "Leaf", 1, 1).clip("b", "Leaf", 1, 1));
    add(ClassBuilder("Top", 2)
            .clip("m", "Mid", 1, 2)
            .clip("n", "Leaf", 1, 1)
            .clip("o", "Leaf", 2, 2));
    logFrames(lib, "Leaf", log);
    logFrames(lib, "Mid", log);
    bool childrenPlacedBeforeScript = false;
    // Frame 1's script looks for `m` and for the leaf inside it: the whole tree below has to be
    // built before the script runs, though none of it has entered.
    logFrames(lib, "Top", log, {{1, [&](ScriptedClip& top) {
                                     auto* m = top.childAs<Clip>("m");
                                     childrenPlacedBeforeScript =
                                         m && top.path("m.a") && !m->entered();
                                 }}});

    Clip* top = show("Top");
    // Depth first: `m` and both its leaves run before `m`'s sibling `n`.
    EXPECT_EQ(joined(log), "Top:1 m:1 a:1 b:1 n:1");
    EXPECT_TRUE(childrenPlacedBeforeScript)
        << "children stand, not yet entered, when the script runs";

    // A Handle becomes empty when its object is destroyed, so it can be tested after the goto,
    // where a raw pointer could not.
    Handle<DisplayObject> m(top->child("m"));
    Handle<DisplayObject> n(top->child("n"));
    log.clear();
    top->gotoAndStop(2);
    EXPECT_EQ(joined(log), "Top:2 o:1") << "only the clip whose span begins runs its first frame";
    EXPECT_TRUE(m.sameAs(top->child("m"))) << "a span that goes on keeps its child";
    EXPECT_FALSE(n) << "a span that ended destroys its child";
}

TEST_F(TimelineTest, LabelsAtOrBeforeAndOnTheFrame) {
    add(ClassBuilder("Door", 6).label("closed", 1).label("opening", 3).label("open", 5));
    auto door = lib.create("Door");
    h.stage().addChild(door);
    struct Case {
        int frame;
        const char* current;
        const char* onFrame;
    };
    // The first answer is the nearest label at or before the frame, the second a label on that
    // very frame. Frame 4 thus gives "opening", which was set on 3, and then nothing.
    for (Case c : {Case{1, "closed", "closed"}, Case{2, "closed", ""},
                   Case{3, "opening", "opening"}, Case{4, "opening", ""}, Case{6, "open", ""}}) {
        door->gotoAndStop(c.frame);
        EXPECT_EQ(door->currentLabel(), c.current) << "frame " << c.frame;
        EXPECT_EQ(door->currentFrameLabel(), c.onFrame) << "frame " << c.frame;
    }
    door->gotoAndStop("opening");
    EXPECT_EQ(door->currentFrame(), 3);
    door->gotoAndStop("no such label");
    EXPECT_EQ(door->currentFrame(), 3) << "an unknown label leaves the playhead where it is";
    EXPECT_EQ(door->totalFrames(), 6);
}

TEST_F(TimelineTest, GotosEnterOnlyTheirTargetAndNeverReenterTheShownFrame) {
    add(ClassBuilder("Lock", 5).label("open", 4));
    logFrames(lib, "Lock", log);
    Clip* lock = show("Lock");
    lock->gotoAndStop(5);
    lock->gotoAndStop(5);
    lock->gotoAndPlay(5);
    EXPECT_TRUE(lock->isPlaying()) << "a goto to the shown frame still sets play or stop";
    lock->gotoAndStop("open");
    lock->prevFrame();
    lock->nextFrame();
    // The three gotos to 5 leave a single entry. The label "open" leads to 4, and the steps back
    // and forward give 3 and 4.
    EXPECT_EQ(joined(log), "Lock:1 Lock:5 Lock:4 Lock:3 Lock:4");
    lock->gotoAndStop(99);
    EXPECT_EQ(lock->currentFrame(), 5) << "frame numbers are clamped to the timeline";
}

TEST_F(TimelineTest, PlayingClipsAdvanceOnePerTickAndWrapToFrameOne) {
    add(ClassBuilder("Spinner", 3));
    add(ClassBuilder("Still", 1));
    logFrames(lib, "Spinner", log);
    logFrames(lib, "Still", log);
    Clip* spinner = show("Spinner");
    show("Still");
    tick(5);
    EXPECT_EQ(joined(log), "Spinner:1 Still:1 Spinner:2 Spinner:3 Spinner:1 Spinner:2 Spinner:3")
        << "a one-frame clip never enters again";

    log.clear();
    spinner->stop();
    tick(3);
    EXPECT_TRUE(log.empty()) << "a stopped clip stays put";
    spinner->play();
    // The clip was stopped on frame 3, its last, so the next tick wraps to 1.
    tick(1);
    EXPECT_EQ(joined(log), "Spinner:1");
}

TEST_F(TimelineTest, AClipDoesNotAdvanceInATickInWhichItAlreadyEnteredAFrame) {
    add(ClassBuilder("Reel", 6));
    add(ClassBuilder("Machine", 3).clip("reel", "Reel", 1, 3).clip("late", "Reel", 2, 3));
    // Runs in the same tick that takes Machine to frame 2, so `reel` is moved by its parent in a
    // tick in which it would also have advanced by itself.
    logFrames(lib, "Machine", log,
              {{2, [](ScriptedClip& m) { m.childAs<Clip>("reel")->gotoAndPlay(4); }}});
    Clip* machine = show("Machine");
    tick();
    EXPECT_EQ(machine->currentFrame(), 2);
    EXPECT_EQ(machine->pathAs<Clip>("reel")->currentFrame(), 4)
        << "sent to 4 by its parent in this tick, it does not go on to 5";
    EXPECT_EQ(machine->pathAs<Clip>("late")->currentFrame(), 1)
        << "a clip created in this tick stays on its first frame";
    tick();
    EXPECT_EQ(machine->pathAs<Clip>("reel")->currentFrame(), 5);
    EXPECT_EQ(machine->pathAs<Clip>("late")->currentFrame(), 2);
}

TEST_F(TimelineTest, SpansKeepRecreateAndDestroyTheirChildren) {
    add(ClassBuilder("Knob", 3));
    add(ClassBuilder("Panel", 4).clip("knob", "Knob", 1, 3));
    logFrames(lib, "Knob", log);
    Clip* panel = show("Panel");
    panel->stop();
    auto* knob = panel->childAs<Clip>("knob");
    // Moved off frame 1 so that a kept child, still on 3, can be told from a fresh one.
    knob->gotoAndStop(3);
    Handle<Clip> first(knob);

    panel->gotoAndStop(2);
    ASSERT_TRUE(first) << "the span goes on";
    EXPECT_EQ(first->currentFrame(), 3) << "and its child keeps its playhead";
    panel->gotoAndStop(4);
    EXPECT_FALSE(first) << "the span ended";
    EXPECT_EQ(panel->child("knob"), nullptr);
    panel->gotoAndStop(1);
    auto* again = panel->childAs<Clip>("knob");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentFrame(), 1) << "a span that begins again makes a fresh child";
    // The last entry belongs to the new child. Moving the panel to frame 2 added nothing, as the
    // old child did not enter again.
    EXPECT_EQ(joined(log), "knob:1 knob:3 knob:1");
}

TEST_F(TimelineTest, ChildrenThatEnterStandByLayerAmongThoseThereAndThoseCodeAdded) {
    auto names = [](const Clip* c) {
        std::string out;
        for (const auto& kid : c->children()) {
            out += (out.empty() ? "" : " ") + kid->name();
        }
        return out;
    };
    // A timeline from the library lists its layers in order; one made by code may not.
    for (bool inOrder : {true, false}) {
        // The flag becomes 1 or 0 in the name, which keeps the two classes apart in the library.
        ClassBuilder panel("Panel" + std::to_string(inOrder), 3);
        if (inOrder) {
            panel.art("back", 9, 9, 1, 3, {}, 0).art("middle", 9, 9, 2, 3, {}, 1);
            // `front` and `top` share layer 2. On frame 2 the newcomer goes above the one already
            // there, in both listings, though the second names `top` first.
            panel.art("front", 9, 9, 1, 3, {}, 2).art("top", 9, 9, 2, 3, {}, 2);
        } else {
            panel.art("top", 9, 9, 2, 3, {}, 2).art("front", 9, 9, 1, 3, {}, 2);
            panel.art("middle", 9, 9, 2, 3, {}, 1).art("back", 9, 9, 1, 3, {}, 0);
        }
        add(panel);
        Clip* p = show("Panel" + std::to_string(inOrder));
        p->stop();
        // Added by code and on no layer of the timeline. It stays at the front when `top` arrives,
        // and `middle` goes in between `back` and `front`.
        auto extra = std::make_shared<Sprite>();
        extra->setName("extra");
        p->addChild(extra);
        EXPECT_EQ(names(p), "back front extra") << "in order: " << inOrder;
        p->gotoAndStop(2);
        EXPECT_EQ(names(p), "back middle front top extra") << "in order: " << inOrder;
    }
}

TEST_F(TimelineTest, AChildTakenAwayByCodeIsNotPutBackWhileItsSpanGoesOn) {
    add(ClassBuilder("Key", 1));
    add(ClassBuilder("Drawer", 3).clip("key", "Key", 1, 2));
    Clip* drawer = show("Drawer");
    drawer->stop();
    // `removeChild` hands back ownership, so the key lives on and can be put on the stage.
    auto key = drawer->removeChild(drawer->child("key"));
    h.stage().addChild(key); // picked up: it now lives elsewhere
    drawer->gotoAndStop(2);
    EXPECT_EQ(drawer->child("key"), nullptr);
    // Frame 3 is outside the key's span of 1 to 2. Leaving the span is what makes the drawer
    // forget that its key was taken.
    drawer->gotoAndStop(3);
    drawer->gotoAndStop(1);
    EXPECT_NE(drawer->child("key"), nullptr) << "once the span has ended, it begins afresh";

    // Adding a child to the parent it already has moves it to the front. This must not count as
    // code taking it away, or the span would no longer destroy it when it ends.
    Handle<DisplayObject> front(drawer->addChild(drawer->children()[0]));
    drawer->gotoAndStop(2);
    EXPECT_TRUE(front.sameAs(drawer->child("key"))) << "brought to the front, still the span's";
    drawer->gotoAndStop(3);
    EXPECT_FALSE(front) << "and it ends with the span";
}

TEST_F(TimelineTest, AnimatedSpansTakeTheInBetweenUnlessCodeMovedTheChild) {
    Transform start{0, 10, 1, 1, 0, 1};
    Transform end{100, 10, 2, 1, 90, 0};
    add(ClassBuilder("Slide", 5).art("card", 10, 10, 1, 5, start).key(5, end));
    auto slide = lib.create("Slide");
    h.stage().addChild(slide);
    slide->stop();
    // The card's span covers all five frames, so this pointer holds through every goto below.
    DisplayObject* card = slide->child("card");
    struct Case {
        int frame;
        double x, scaleX, rotation, alpha;
    };
    // Frame 2 is a quarter of the way from 1 to 5, so x is 25, the scale 1.25, the rotation 22.5
    // and alpha 0.75. Going back to frame 1 at the end shows that the values follow from the frame
    // and not from the way there.
    for (Case c : {Case{2, 25, 1.25, 22.5, 0.75}, Case{4, 75, 1.75, 67.5, 0.25},
                   Case{5, 100, 2, 90, 0}, Case{1, 0, 1, 0, 1}}) {
        slide->gotoAndStop(c.frame);
        EXPECT_DOUBLE_EQ(card->x(), c.x) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(card->y(), 10) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(card->scaleX(), c.scaleX) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(card->rotation(), c.rotation) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(card->alpha(), c.alpha) << "frame " << c.frame;
    }
    card->setX(7);
    // The in-between for frame 3 would have put x at 50.
    slide->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(card->x(), 7) << "a child moved by code is left where code put it";
}

// A child's first-frame script sends its grandparent to another frame while the
// grandparent is still entering frame 1.
TEST_F(TimelineTest, AGotoOnAnAncestorDuringEntrySupersedesTheRestOfThatEntry) {
    add(ClassBuilder("Leaf", 1));
    add(ClassBuilder("Parent", 1).clip("c", "Leaf", 1, 1).clip("d", "Leaf", 1, 1));
    add(ClassBuilder("Room", 2)
            .clip("p", "Parent", 1, 2)
            .clip("q", "Leaf", 1, 1)
            .clip("s", "Leaf", 1, 2)
            .clip("t", "Leaf", 2, 2));
    logFrames(lib, "Room", log);
    logFrames(lib, "Parent", log);
    logFrames(lib, "Leaf", log,
              {{1, [&](ScriptedClip& leaf) {
                    if (leaf.name() == "c") {
                        // The leaf's grandparent is the room. The goto runs the whole entry of
                        // frame 2 before it returns, so `s` and `t` are logged ahead of
                        // "c:after-goto". As `s` had not yet entered when its room moved on, it
                        // enters here, and must not do so again when the first entry resumes.
                        static_cast<Clip*>(leaf.parent()->parent())->gotoAndStop(2);
                        log.push_back("c:after-goto");
                    }
                }}});
    Clip* room = show("Room");
    EXPECT_EQ(joined(log), "Room:1 p:1 c:1 Room:2 s:1 t:1 c:after-goto d:1")
        << "q was destroyed before its turn; s and t ran in the new entry; c finished its "
           "script; d, pending inside p which still stands, ran once";
    EXPECT_EQ(room->currentFrame(), 2);
    log.clear();
    // The room was stopped by its goto and the other classes have one frame each, so these ticks
    // should run nothing.
    tick(3);
    EXPECT_TRUE(log.empty()) << "no first-frame script runs twice: " << joined(log);
}

TEST_F(TimelineTest, AGotoFromTheClipsOwnScriptRunsThePendingChildrenOnce) {
    add(ClassBuilder("Leaf", 2));
    add(ClassBuilder("Safe", 3).clip("k", "Leaf", 1, 3).clip("j", "Leaf", 1, 3));
    logFrames(lib, "Leaf", log);
    logFrames(lib, "Safe", log, {{1, [](ScriptedClip& safe) {
                                      // This goto is the first entry `j` makes, and it happens at
                                      // once, inside its parent's script. `j` is then no longer
                                      // waiting, and when Safe goes to 3, `k` is the one child
                                      // left to enter.
                                      safe.childAs<Clip>("j")->gotoAndStop(2);
                                      safe.gotoAndStop(3);
                                  }}});
    show("Safe");
    EXPECT_EQ(joined(log), "Safe:1 j:2 Safe:3 k:1")
        << "j's first frame was superseded by a goto on j itself; frame 2 of Safe was jumped over";
}

TEST_F(TimelineTest, AClipDestroyedInItsOwnScriptFinishesItAndNeverCallsBack) {
    add(ClassBuilder("Bomb", 3));
    add(ClassBuilder("Leaf", 1));
    add(ClassBuilder("Box", 1).clip("bomb", "Bomb", 1, 1).clip("other", "Leaf", 1, 1));
    logFrames(lib, "Leaf", log);
    int callbacks = 0;
    auto* stage = &h.stage();
    // A lambda cannot capture a member by itself, and this local name lets the callbacks refer to
    // the log without holding the fixture.
    Log& log = this->log;
    lib.addBehaviour("Bomb", [&log, &callbacks, stage] {
        auto clip = std::make_shared<ScriptedClip>();
        // The scripts belong to the clip. If they captured the shared pointer, the clip would own
        // itself and never be freed.
        ScriptedClip* self = clip.get();
        clip->addFrameScript(1, [self, &log, &callbacks, stage] {
            log.push_back(self->who() + ":1");
            self->every(10, [&callbacks] { ++callbacks; });
            self->after(10, [&callbacks] { ++callbacks; });
            self->tween(
                *self,
                [] {
                    TweenProps p;
                    p.x = 50.0;
                    return p;
                }(),
                100, [&callbacks] { ++callbacks; });
            // This listener sits on the stage, which outlives the clip; passing `self` as its
            // owner is what lets it be dropped when the clip is destroyed.
            stage->addListener(
                EventType::EnterFrame, "bomb", [&](Event&) { ++callbacks; }, self);
            self->addListener(EventType::Tap, "bomb", [&](Event&) { ++callbacks; });
            // The clip is destroyed here while its own script is running, yet it has to stay
            // usable until the script returns. The goto that follows must do nothing, and "bomb:2"
            // is indeed missing from the log.
            self->parent()->destroyChild(self);
            self->gotoAndPlay(2);
            log.push_back("bomb:finished");
        });
        clip->addFrameScript(2, [&log] { log.push_back("bomb:2"); });
        return clip;
    });
    show("Box");
    h.advance(1000);
    // `other` still enters, although its sibling vanished in the middle of their parent's entry.
    EXPECT_EQ(joined(log), "bomb:1 bomb:finished other:1");
    EXPECT_EQ(callbacks, 0) << "timers, delays, tweens and listeners of a destroyed clip";
    EXPECT_EQ(h.stage().scheduler().pendingCount(), 0u);
    // Silence is not enough: a listener left on the stage would still refer to the destroyed clip.
    EXPECT_EQ(h.stage().listenerCount(EventType::EnterFrame), 0u);
}

TEST_F(TimelineTest, ClipsAddedByCodeEnterWhenTheyJoinTheStage) {
    add(ClassBuilder("Leaf", 1));
    add(ClassBuilder("Card", 2).clip("face", "Leaf", 1, 2));
    logFrames(lib, "Leaf", log);
    logFrames(lib, "Card", log);
    // Creating a clip runs no script; entry waits until it is on the stage.
    auto loose = lib.create("Card");
    h.stage().addChild(loose);
    EXPECT_EQ(joined(log), "Card:1 face:1") << "added to the stage: entered at once";

    log.clear();
    // A plain sprite has no frames of its own, so entry must look through it to find the clip
    // inside.
    auto tray = std::make_shared<Sprite>();
    tray->addChild(lib.create("Card"));
    EXPECT_TRUE(log.empty()) << "off the stage nothing runs";
    h.stage().addChild(tray);
    EXPECT_EQ(joined(log), "Card:1 face:1") << "a clip inside a container joining the stage";
}

} // namespace
