/*
 * Checks timers, delays and tweens on a clock that moves when the test calls `advance`, so due
 * times are exact. Work is scheduled through a clip that owns it and may act on another object;
 * the `owner` and `ball` of TimeTest play these two parts. Callbacks write to a log whose order is
 * compared. The later tests cover lifetimes: what ends when an owner or a target is destroyed,
 * what is released, and what a handle may still do afterwards.
 */
#include "platform/clip.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A property left empty is not part of the tween, so another tween may go on moving it.
TweenProps towards(std::optional<double> x, std::optional<double> y = std::nullopt,
                   std::optional<double> alpha = std::nullopt) {
    TweenProps p;
    p.x = x;
    p.y = y;
    p.alpha = alpha;
    return p;
}

struct TimeTest : ::testing::Test {
    testkit::Harness h;
    std::vector<std::string> log;
    Clip* owner = nullptr;
    DisplayObject* ball = nullptr;

    void SetUp() override {
        owner = static_cast<Clip*>(h.stage().addChild(std::make_shared<Clip>()));
        ball = h.stage().addChild(std::make_shared<Sprite>());
    }
    // The text is copied into the callback, which runs long after this call has returned.
    std::function<void()> note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    std::string joined() {
        std::string out;
        for (auto& s : log) {
            out += (out.empty() ? "" : " ") + s;
        }
        return out;
    }
};

TEST_F(TimeTest, CallbacksRunInDueOrderAndAtTheSameInstantInSchedulingOrder) {
    owner->after(100, note("a"));
    owner->every(50, note("tick50"));
    owner->after(100, note("b"));
    // A tween's completion takes its place among timers due at the same instant, here after "b",
    // which was scheduled before it.
    owner->tween(*ball, towards(10.0), 100, note("tweened"));
    owner->after(0, note("now"));
    h.advance(100);
    EXPECT_EQ(joined(), "now tick50 a b tweened tick50")
        << "the repeat at 100 was scheduled at 50, after the others";
}

TEST_F(TimeTest, TimelineTicksInterleaveWithTimers) {
    h.stage().addListener(EventType::EnterFrame, "frame",
                          [this](Event&) { log.push_back("frame"); });
    owner->after(40, note("t40"));
    owner->after(67, note("t67"));
    h.advance(70);
    EXPECT_EQ(joined(), "frame t40 frame t67") << "ticks fall at 33.3 and 66.7 ms";
}

TEST_F(TimeTest, RepeatingTimersStopAndStartAgainFromNow) {
    int runs = 0;
    TimerHandle t = owner->every(100, [&] { ++runs; });
    // Runs at 100 and 200. The 50 ms waited since then are lost on stopping: started again at 750,
    // the timer waits a full 100.
    h.advance(250);
    EXPECT_EQ(runs, 2);
    t.stop();
    EXPECT_FALSE(t.running());
    h.advance(500);
    EXPECT_EQ(runs, 2);
    t.start();
    h.advance(99);
    EXPECT_EQ(runs, 2) << "started again at 750, next due at 850";
    h.advance(1);
    EXPECT_EQ(runs, 3);

    TimerHandle self;
    int selfRuns = 0;
    // Captured by reference, because the handle gets its value from the very call that takes this
    // callback.
    self = owner->every(10, [&] {
        if (++selfRuns == 3) {
            self.stop();
        }
    });
    h.advance(100);
    EXPECT_EQ(selfRuns, 3) << "a timer may stop itself from its callback";

    int delayed = 0;
    TimerHandle d = owner->after(10, [&] { ++delayed; });
    d.stop();
    h.advance(20);
    EXPECT_EQ(delayed, 0) << "a stopped delay never runs";
}

TEST_F(TimeTest, TweensMoveAlongAStraightLineAndCompleteOnce) {
    ball->setPosition(0, 100);
    int done = 0;
    owner->tween(*ball, towards(100.0, 0.0, 0.0), 1000, [&] { ++done; });
    // A quarter of the way: x has gone from 0 to 25, y from 100 to 75 and alpha from 1 to 0.75.
    h.advance(250);
    EXPECT_NEAR(ball->x(), 25, 1e-9);
    EXPECT_NEAR(ball->y(), 75, 1e-9);
    EXPECT_NEAR(ball->alpha(), 0.75, 1e-9);
    EXPECT_EQ(done, 0);
    h.advance(750);
    EXPECT_DOUBLE_EQ(ball->x(), 100);
    EXPECT_DOUBLE_EQ(ball->alpha(), 0);
    EXPECT_EQ(done, 1);
    h.advance(1000);
    EXPECT_EQ(done, 1);
}

TEST_F(TimeTest, ANewerTweenTakesOverThePropertiesItNames) {
    struct Case {
        const char* what;
        TweenProps second;
        bool firstCompletes;
        double x, y;
    };
    for (const Case& c : {Case{"x only: the first keeps y", towards(-50.0), true, -50, 100},
                          Case{"both: the first is gone", towards(-50.0, 0.0), false, -50, 0}}) {
        ball->setPosition(0, 0);
        log.clear();
        owner->tween(*ball, towards(100.0, 100.0), 1000, note("first"));
        h.advance(500);
        // At 500 ms x and y are both 50, and the second tween starts from there. If it names x
        // alone, the first still brings y to 100 and completes at 1000, just ahead of the second,
        // which is due at the same instant but was scheduled later. If it names both, the first
        // has nothing left to move and its callback does not run.
        owner->tween(*ball, c.second, 500, note("second"));
        h.advance(600);
        EXPECT_EQ(joined(), c.firstCompletes ? "first second" : "second") << c.what;
        EXPECT_DOUBLE_EQ(ball->x(), c.x) << c.what;
        EXPECT_DOUBLE_EQ(ball->y(), c.y) << c.what;
    }
}

TEST_F(TimeTest, CancelledTweensAndThoseOfDestroyedOwnersOrTargetsEndSilently) {
    TweenHandle cancelled = owner->tween(*ball, towards(100.0), 100, note("cancelled"));
    // Half of the 100 ms, so x stands at 50.
    h.advance(50);
    cancelled.cancel();
    EXPECT_FALSE(cancelled.running());
    h.advance(100);
    EXPECT_DOUBLE_EQ(ball->x(), 50) << "left where it was when cancelled";

    auto other = std::make_shared<Clip>();
    h.stage().addChild(other);
    other->tween(*ball, towards(std::nullopt, 100.0), 100, note("owner gone"));
    other->every(10, note("timer"));
    other->after(10, note("delay"));
    auto target = h.stage().addChild(std::make_shared<Sprite>());
    owner->tween(*target, towards(5.0), 100, note("target gone"));
    // `other` still holds the clip, so it is destroyed but not freed. Its timers and tweens must
    // end at destruction, without waiting for the memory to go.
    h.stage().destroyChild(other.get());
    h.stage().destroyChild(target);
    h.advance(500);
    EXPECT_EQ(joined(), "");
    // Ended work must leave the queue as well as stay silent.
    EXPECT_EQ(h.stage().scheduler().pendingCount(), 0u);
}

TEST_F(TimeTest, WhatTheCallbacksOfAGoneOwnerHoldIsReleasedWhenTheOwnerGoes) {
    // The game's clock stops its repeating timer at the end of a game; the scene that owns it
    // goes with the game, and what the callback holds must go with it.
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    auto other = std::make_shared<Clip>();
    h.stage().addChild(other);
    TimerHandle stopped = other->every(100, [held] { ++*held; });
    other->every(100, [held] { ++*held; });
    other->after(5000, [held] { ++*held; });
    other->tween(*ball, towards(10.0), 5000, [held] { ++*held; });
    // From here the four callbacks are the only owners of the value, so `watch` expires once the
    // last of them is gone.
    held.reset();
    h.advance(150);
    // A stopped timer must keep its callback in case it is started again, which makes it a
    // separate case from the running one.
    stopped.stop();
    h.advance(150);

    std::weak_ptr<DisplayObject> otherAlive = other;
    // Leaves the stage as the last owner, so that destroying the child frees it. The pointer from
    // `lock` lasts to the end of the next statement, and the clip is gone after that.
    other.reset();
    h.stage().destroyChild(otherAlive.lock().get());
    EXPECT_TRUE(otherAlive.expired()) << "freed at once outside any callback";
    EXPECT_TRUE(watch.expired()) << "no timer, delay or tween of a gone owner keeps its callback";
    stopped.start();
    h.advance(500);
    EXPECT_FALSE(stopped.running()) << "a timer of a gone owner cannot start again";
}

// A clip that tidies up its timer when it is freed, as game classes do.
class Ticker : public Clip {
public:
    void begin() {
        timer_ = every(100, [] {});
    }
    // Runs while the harness is being taken down, so stopping through the handle has to work even
    // that late.
    ~Ticker() override { timer_.stop(); }

private:
    TimerHandle timer_;
};

TEST(TimeTeardown, ClipsFreedWithTheStageMayStillTouchTheClock) {
    auto h = std::make_unique<testkit::Harness>();
    auto ticker = std::make_shared<Ticker>();
    h->stage().addChild(ticker);
    ticker->begin();
    // The stage now holds the last reference, so the clip is freed during the teardown below and
    // not before.
    ticker.reset();
    h.reset(); // under the sanitizers, a use of the freed clock would fail here
    SUCCEED();
}

} // namespace
