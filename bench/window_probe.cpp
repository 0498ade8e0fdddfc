// The game in a real window, for window_bench:
//   window_probe idle title|main SECONDS   process CPU while the screen sits still
//   window_probe frames main|help FRAMES   the cost of a frame drawn again and again
//   window_probe resize main TIMES          the frame after each of TIMES window resizes
// Prints one line of key=value figures.
#include "assets/asset_paths.h"
#include "game/art_reach.h"
#include "game/start_up.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/platform.h"
#include "scene/scene_clip.h"
#include "shell/game.h"
#include "shell/game_shell.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <iterator>
#include <string>

namespace {

double processCpuS() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double threadCpuS() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: window_probe idle title|main SECONDS | frames main|help FRAMES | "
                     "resize main TIMES\n";
        return 2;
    }
    std::string mode = argv[1], where = argv[2];
    int amount = std::max(1, std::atoi(argv[3]));
    assets::AssetPaths paths = assets::assetPaths();
    std::optional<engine::ClipLibrary> library = game::startUp(paths, "window_probe", std::cerr);
    if (!library) {
        return 3;
    }
    engine::sdl::PlatformOptions options;
    options.artDir = paths.art;
    options.reach = game::artReach;
    options.redrawEveryFrame = mode == "frames";
    engine::sdl::Platform platform(options);
    if (!platform.ok()) {
        std::cerr << "window_probe: " << platform.error() << "\n";
        return 4;
    }
    engine::sdl::MixerAudio audio(paths.sounds);
    engine::Ports ports;
    ports.audio = &audio;
    SDL_Point size = platform.pixelSize();
    auto stage = std::make_shared<engine::Stage>(ports, size.x, size.y);
    shell::Game game(*stage, *library);
    stage->advance(100);
    if (where != "title") {
        auto* sh = game.root()->gameShell();
        sh->gotoAndStop("game");
        stage->advance(100);
        auto* scene = sh->childAs<scene::SceneClip>("games");
        scene->gotoAndStop("main");
        if (where == "help") {
            scene->helpMenu().open();
        }
    }
    // Settle first: the first frames rasterise the art and the window maps.
    constexpr int kSettleMs = 1500;
    double cpuAt = 0, threadAt = 0;
    uint64_t framesAt = 0;
    auto& clock = stage->scheduler();
    clock.after(
        kSettleMs,
        [&] {
            cpuAt = processCpuS();
            threadAt = threadCpuS();
            framesAt = platform.framesPresented();
        },
        nullptr);
    // Resizing: each new size a second after the last, so that the art of the one before
    // has been made sharp; the frame presented after the stage took the new size is timed.
    const SDL_Point sizes[] = {{1000, 600}, {640, 384}, {900, 540}, {800, 480}};
    int resized = 0;
    double worstResizeMs = 0, sumResizeMs = 0;
    SDL_Point waitingFor{0, 0};
    if (mode == "resize") {
        platform.setOnPresented([&] {
            SDL_Point px = platform.pixelSize();
            if (waitingFor.x && px.x == waitingFor.x && px.y == waitingFor.y) {
                double ms = double(platform.lastFrameUs()) / 1000;
                worstResizeMs = std::max(worstResizeMs, ms);
                sumResizeMs += ms;
                ++resized;
                waitingFor = {0, 0};
            }
        });
        for (int i = 0; i < amount; ++i) {
            SDL_Point to = sizes[size_t(i) % std::size(sizes)];
            clock.after(
                kSettleMs + i * 1000,
                [&, to] {
                    waitingFor = to;
                    SDL_SetWindowSize(platform.window(), to.x, to.y);
                },
                nullptr);
        }
        clock.after(
            kSettleMs + amount * 1000, [&] { platform.requestEnd(0); }, nullptr);
    } else if (mode == "idle") {
        clock.after(
            kSettleMs + amount * 1000, [&] { platform.requestEnd(0); }, nullptr);
    } else {
        options.onPresented = nullptr;
        clock.every(
            5,
            [&] {
                if (framesAt && platform.framesPresented() - framesAt >= uint64_t(amount)) {
                    platform.requestEnd(0);
                }
            },
            nullptr);
    }
    int code = platform.run(*stage);
    double cpu = processCpuS() - cpuAt;
    double thread = threadCpuS() - threadAt;
    uint64_t frames = platform.framesPresented() - framesAt;
    if (mode == "resize") {
        std::printf("resized=%d worst_ms=%.2f mean_ms=%.2f\n", resized, worstResizeMs,
                    resized ? sumResizeMs / resized : 0.0);
        return code;
    }
    std::printf("renderer=%s cpu_s=%.3f thread_s=%.3f frames=%llu\n",
                platform.rendererKind() == engine::sdl::RendererKind::Software ? "software"
                                                                               : "accelerated",
                cpu, thread, static_cast<unsigned long long>(frames));
    return code;
}
