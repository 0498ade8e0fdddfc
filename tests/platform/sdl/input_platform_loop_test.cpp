/*
 * Runs the platform's main loop on a harness stage and checks how it keeps time and how it ends:
 * with a requested code, after the first frame, or on a quit event. Each test fills the options,
 * constructs Platform, checks ok() and then calls run(), which returns the exit code. Two tests
 * replace the clock, so the stage's time does not depend on how fast the machine is.
 */
#include "platform/sdl/platform.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace engine;
using engine::sdl::Platform;
using engine::sdl::PlatformOptions;

namespace {

TEST(PlatformLoop, AfterStallsTimeGoesOnFromWhereItStopped) {
    testkit::Harness h(10, 10);
    auto* mover = h.stage().addChild(std::make_shared<Sprite>());
    h.stage().scheduler().tween(*mover, TweenProps{.x = 1000}, 1000, nullptr, mover);

    // The clock callback has to exist before the platform it ends, so it reaches it through this
    // pointer. It is followed at the fifth read, which must come after construction has set it.
    Platform* self = nullptr;
    int64_t clock = 0;
    int reads = 0;
    PlatformOptions options;
    options.artDir = LOCKROOM_SDL_FIXTURES;
    // Every loop finds five seconds gone, as after a stall; the fifth read ends the app.
    options.clockUs = [&] {
        if (++reads == 5) {
            self->requestEnd(7);
        }
        return clock += 5'000'000;
    };
    Platform platform(options);
    self = &platform;
    ASSERT_TRUE(platform.ok()) << platform.error();

    EXPECT_EQ(platform.run(h.stage()), 7) << "the code the app ended with";
    EXPECT_EQ(h.stage().nowMs(), 33 + 400) << "the first tick, then four loops of at most 100 ms";
    // The tween covers 1000 units in 1000 ms, so 433 ms puts x at 433. Steps of the full 5000 ms
    // would have put it at 1000.
    EXPECT_NEAR(mover->x(), 433, 1) << "the tween went on, it did not jump to its end";
    SDL_Point px = platform.pixelSize();
    EXPECT_EQ(h.stage().stageWidth(), px.x) << "the stage is the renderer's output size";
    EXPECT_EQ(h.stage().stageHeight(), px.y);
    EXPECT_NEAR(double(px.x) / px.y, 800.0 / 480.0, 0.01) << "the design aspect";
}

TEST(PlatformLoop, TheFirstFramePresentedIsTheFirstTicksAndCanEndTheProgram) {
    testkit::Harness h(10, 10);
    // What the game shows at its first tick (the title) is put up just before it is due.
    h.stage().scheduler().after(
        30,
        [&] {
            h.stage().addChild(Shape::rect({0, 0, 10000, 10000}, 0xFF0000));
        },
        nullptr);
    PlatformOptions options;
    options.artDir = LOCKROOM_SDL_FIXTURES;
    options.renderer = sdl::RendererKind::Software;
    options.clockUs = [] { return int64_t(0); }; // no time passes but the platform's own
    // Set just around the constructor, so the platform has to pick it up there. Unsetting it keeps
    // later tests in this process from ending after one frame.
    setenv(sdl::kFirstFrameVariable, "1", 1);
    Platform platform(options);
    unsetenv(sdl::kFirstFrameVariable);
    ASSERT_TRUE(platform.ok()) << platform.error();

    testing::internal::CaptureStdout();
    EXPECT_EQ(platform.run(h.stage()), 0) << "the loop ends after its first frame";
    std::string said = testing::internal::GetCapturedStdout();
    double lit = -1;
    long long ns = 0, kib = 0;
    ASSERT_EQ(
        std::sscanf(said.c_str(), "first-frame ns=%lld lit=%lf peak_kib=%lld", &ns, &lit, &kib), 3)
        << said;
    EXPECT_EQ(platform.framesPresented(), 1u);
    // The red square is far larger than the stage, so after the first tick every pixel is lit.
    EXPECT_DOUBLE_EQ(lit, 1.0) << "not the black stage before the first tick";
    EXPECT_GT(kib, 0);
}

TEST(PlatformLoop, ClosingTheWindowEndsTheLoop) {
    testkit::Harness h(10, 10);
    PlatformOptions options;
    options.artDir = LOCKROOM_SDL_FIXTURES;
    options.renderer = sdl::RendererKind::Software;
    Platform platform(options);
    ASSERT_TRUE(platform.ok()) << platform.error();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before run() starts, so the loop finds it when it takes its events.
    SDL_PushEvent(&quit);
    EXPECT_EQ(platform.run(h.stage()), 0);
}

} // namespace
