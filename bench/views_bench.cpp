// A headless tour of the whole room: every screen of the shell, every view of the room and
// every panel of the help menu, each shown by a jump and then watched for half a second, drawn by
// SDL's software renderer. Between two of them the game is idle for a moment, as while a
// person looks, and the art one step ahead is rasterised on the worker then. Prints the
// worst frame, the 95th percentile and the first frame of each.
//   views_bench [--every]   (--every: a line for each screen, view and panel)
#include "assets/asset_paths.h"
#include "game/art_reach.h"
#include "game/start_up.h"
#include "platform/sdl/screenshot.h"
#include "platform/testing/harness.h"
#include "scene/scene_clip.h"
#include "scene/views.h"
#include "shell/game.h"
#include "shell/game_shell.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesWatched = 15; // half a second at 30 frames a second
constexpr int kIdleMs = 400;       // the most a look lends the worker

struct Shown {
    std::string name;
    double firstMs = 0, changeMs = 0, worstMs = 0;
};

} // namespace

int main(int argc, char** argv) {
    bool every = argc > 1 && std::strcmp(argv[1], "--every") == 0;
    assets::AssetPaths paths = assets::assetPaths();
    std::optional<engine::ClipLibrary> library = game::startUp(paths, "views_bench", std::cerr);
    if (!library) {
        return 3;
    }
    engine::testkit::Harness h;
    engine::sdl::OffscreenCanvas canvas(800, 480, paths.art);
    if (!canvas.ok()) {
        std::printf("views: skipped, %s\n", canvas.error().c_str());
        return 0;
    }
    engine::sdl::StageRenderer& renderer = canvas.renderer();
    renderer.setReach(game::artReach);
    shell::Game game(h.stage(), *library);
    h.advance(100);
    auto* sh = game.root()->gameShell();

    std::vector<double> all;
    std::vector<Shown> shown;
    // One frame of play: the clock moves a frame, then the stage is drawn.
    auto frame = [&] {
        auto start = Clock::now();
        h.advanceFrame();
        canvas.draw(h.stage());
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    auto idle = [&] {
        renderer.prefetchAhead(h.stage());
        auto until = Clock::now() + std::chrono::milliseconds(kIdleMs);
        while (!renderer.art().prefetchIdle() && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    auto title = frame(); // start-up's frame, not one of play
    auto show = [&](const std::string& name, const std::function<void()>& change) {
        idle();
        auto start = Clock::now();
        change();
        double changeMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        Shown s{name};
        s.changeMs = changeMs;
        for (int i = 0; i < kFramesWatched; ++i) {
            double ms = frame() + (i == 0 ? changeMs : 0);
            all.push_back(ms);
            if (i == 0) {
                s.firstMs = ms;
            }
            s.worstMs = std::max(s.worstMs, ms);
        }
        shown.push_back(s);
    };

    for (const char* screen : {"start", "ins", "how", "cong", "game"}) {
        show(std::string("screen ") + screen, [&] { sh->gotoAndStop(screen); });
    }
    auto* scene = sh->childAs<scene::SceneClip>("games");
    if (!scene) {
        std::printf("views: no scene on the game screen\n");
        return 1;
    }
    for (const scene::ViewInfo& v : scene::views()) {
        show("view " + std::string(v.label), [&] { scene->showView(v.label); });
    }
    show("view main", [&] { scene->showView("main"); });
    scene::HelpMenu& menu = scene->helpMenu();
    show("panel help", [&] { menu.open(); });
    const std::vector<std::pair<const char*, void (scene::HelpMenu::*)()>> panels = {
        {"sound", &scene::HelpMenu::openSoundPanel},
        {"instructions", &scene::HelpMenu::openInstructions},
        {"walkthrough", &scene::HelpMenu::openWalkthrough},
        {"more games", &scene::HelpMenu::openChooser},
    };
    for (auto& [name, open] : panels) {
        show(std::string("panel ") + name, [&, open = open] {
            menu.open();
            (menu.*open)();
        });
        show(std::string("closed ") + name, [&] {
            menu.closeWalkthrough();
            menu.closeChooser();
            menu.closeCatalogue();
            menu.close();
            sh->closeSoundPanel();
        });
    }

    std::vector<double> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    double p95 = sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.95))];
    const Shown& worst = *std::max_element(shown.begin(), shown.end(),
                                           [](auto& a, auto& b) { return a.worstMs < b.worstMs; });
    size_t over = size_t(std::count_if(all.begin(), all.end(), [](double ms) { return ms > 16; }));
    std::printf("views: a headless play of %zu screens, views and panels, %zu frames\n",
                shown.size(), all.size());
    if (every) {
        for (const Shown& s : shown) {
            std::printf("  %-22s first %6.2f ms (%5.2f ms of it the game's change)  worst %6.2f "
                        "ms\n",
                        s.name.c_str(), s.firstMs, s.changeMs, s.worstMs);
        }
    }
    std::printf("  title's first frame (start-up) %.1f ms; %llu pictures rasterised ahead, %llu "
                "while a frame waited\n",
                title, static_cast<unsigned long long>(renderer.art().rasterisedAhead()),
                static_cast<unsigned long long>(renderer.artRasterisations()));
    std::printf("  worst frame %.2f ms (%s), 95th percentile %.2f ms, %zu frames over 16 ms (the "
                "player's route is route_bench's)\n",
                worst.worstMs, worst.name.c_str(), p95, over);
    return 0;
}
