#include "platform/sdl/platform.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::sdl::Platform;
using engine::sdl::PlatformOptions;

namespace {

TEST(PlatformLoop, AfterStallsTimeGoesOnFromWhereItStopped) {
    testkit::Harness h(10, 10);
    auto* mover = h.stage().addChild(std::make_shared<Sprite>());
    h.stage().scheduler().tween(*mover, TweenProps{.x = 1000}, 1000, nullptr, mover);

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
    EXPECT_EQ(h.stage().nowMs(), 400) << "four loops of at most 100 ms each";
    EXPECT_NEAR(mover->x(), 400, 1) << "the tween went on, it did not jump to its end";
    SDL_Point px = platform.pixelSize();
    EXPECT_EQ(h.stage().stageWidth(), px.x) << "the stage is the renderer's output size";
    EXPECT_EQ(h.stage().stageHeight(), px.y);
    EXPECT_NEAR(double(px.x) / px.y, 800.0 / 480.0, 0.01) << "the design aspect";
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
    SDL_PushEvent(&quit);
    EXPECT_EQ(platform.run(h.stage()), 0);
}

} // namespace
