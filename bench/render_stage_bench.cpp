// One frame of 200 art-backed clips at 800 × 480, drawn by SDL's software renderer.

#include "platform/leaves.h"
#include "platform/sdl/screenshot.h"
#include "platform/stage.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

using namespace engine;

namespace {

constexpr int kClips = 200;

// The scene is worked out from the index alone, with no random numbers, so both benchmarks and
// every run draw the same clips.
void buildScene(Stage& stage) {
    const char* arts[] = {"red", "halves", "quarters", "dot"};
    for (int i = 0; i < kClips; ++i) {
        auto clip = std::make_shared<Sprite>();
        // 37 shares no factor with 760, so the 200 clips all get different x positions.
        clip->setPosition((i * 37) % 760, (i * 53) % 440);
        clip->setRotation(i % 3 == 0 ? (i * 7) % 360 : 0);
        clip->setAlpha(i % 5 == 0 ? 0.6 : 1);
        // Name and height both follow i % 4 while width follows i % 3, giving twelve combinations:
        // clip 5 is "halves" at 60 x 40.
        clip->addChild(std::make_shared<Art>(arts[i % 4], 40 + i % 3 * 10, 30 + i % 4 * 10));
        stage.addChild(std::move(clip));
    }
}

void BM_SoftwareFrame(benchmark::State& state) {
    Stage stage(Ports{}, 800, 480);
    buildScene(stage);
    sdl::OffscreenCanvas canvas(800, 480, LOCKROOM_SDL_FIXTURES);
    if (!canvas.ok()) {
        state.SkipWithError(canvas.error().c_str());
        return;
    }
    canvas.draw(stage); // fills the caches
    for (auto _ : state) {
        canvas.draw(stage);
        // Reading a pixel back gives each pass a result that the compiler must keep.
        benchmark::DoNotOptimize(canvas.pixel(400, 240));
    }
    // The peak belongs to the whole process and never falls, so it includes whatever ran earlier
    // in it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
    state.SetLabel(std::to_string(kClips) + " clips");
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

// Every clip changes scale each frame, so every art is rasterised again.
void BM_SoftwareFrameWhileScaling(benchmark::State& state) {
    Stage stage(Ports{}, 800, 480);
    buildScene(stage);
    sdl::OffscreenCanvas canvas(800, 480, LOCKROOM_SDL_FIXTURES);
    if (!canvas.ok()) {
        state.SkipWithError(canvas.error().c_str());
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // Dividing by 40.0 keeps the fraction: the scale climbs from 1 at frame 0 to 1.975 at
        // frame 39, then returns to 1.
        double s = 1 + (frame++ % 40) / 40.0;
        for (const auto& c : stage.children()) {
            c->setScale(s);
        }
        canvas.draw(stage);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_SoftwareFrameWhileScaling)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
