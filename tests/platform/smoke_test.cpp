/*
 * Puts a three-frame clip on the stage and checks that it enters at once and that 40 ms, one tick,
 * takes it to labelled frame 2.
 */
#include "platform/library.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Smoke, ClipEntersFrameOne) {
    testkit::Harness h;
    ClipLibrary lib;
    ClipClassData d;
    d.name = "Box";
    d.totalFrames = 3;
    d.labels["two"] = 2;
    lib.addClass(d);
    auto clip = lib.create("Box");
    h.stage().addChild(clip);
    EXPECT_TRUE(clip->entered());
    h.advance(40);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->currentLabel(), "two");
}
