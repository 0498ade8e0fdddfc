// The player's route: the whole-game play (the escape from the title to the end screen and
// a fresh game after it, as the end-to-end tests play it) played by taps and drags, never by
// jumping to a view, drawn by SDL's software renderer at 800 x 480, every frame timed. Before
// each tap or drag the player looks for a moment, as a person does: the art ahead is
// rasterised on the workers then, for at most kLookMs. Prints the worst frame with the
// command that brought it, the frames over 16 ms, and the memory at the main wall and at its
// peak over the play.
//   route_bench [--every]   (--every: the ten slowest frames, each with its command)
#include "cpu_limit.h"

#include "app/driver.h"
#include "assets/asset_paths.h"
#include "game/art_reach.h"
#include "game/start_up.h"
#include "platform/sdl/screenshot.h"
#include "platform/testing/harness.h"
#include "shell/game.h"
#include "support/whole_game_play.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLookMs = 400; // the most a look before a tap lends the workers
constexpr double kFrameGoalMs = 16;
constexpr double kPeakGoalMiB = 80;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

struct Frame {
    double ms;
    std::string command;
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) {
        w.push_back(s);
    }
    return w;
}

// "wait until COND [MS]": the condition as an expect command, and its bound.
std::pair<std::string, int64_t> untilOf(const std::vector<std::string>& w) {
    size_t length = 0;
    if (w[2] == "flag" || w[2] == "field") {
        length = 3;
    } else if (w.size() >= 4 && (w[3] == "visible" || w[3] == "hidden")) {
        length = 2;
    } else {
        length = 3;
    }
    std::string condition = "expect";
    for (size_t i = 2; i < 2 + length && i < w.size(); ++i) {
        condition += " " + w[i];
    }
    int64_t bound = w.size() > 2 + length ? std::atoll(w.back().c_str()) : 5000;
    return {condition, bound};
}

} // namespace

int main(int argc, char** argv) {
    bench::CpuLimit cpus(argc, argv);
    bool every = argc > 1 && std::strcmp(argv[1], "--every") == 0;
    assets::AssetPaths paths = assets::assetPaths();
    std::optional<engine::ClipLibrary> library = game::startUp(paths, "route_bench", std::cerr);
    if (!library) {
        return 3;
    }
    engine::testkit::Harness h;
    engine::sdl::OffscreenCanvas canvas(800, 480, paths.art);
    if (!canvas.ok()) {
        std::printf("route: skipped, %s\n", canvas.error().c_str());
        return 0;
    }
    engine::sdl::StageRenderer& renderer = canvas.renderer();
    renderer.setReach(game::artReach);
    shell::Game game(h.stage(), *library);
    h.advance(100);
    canvas.draw(h.stage()); // the title, which start-up makes (startup_bench)

    std::ostringstream said;
    app::Driver driver(h, said, {});
    std::vector<Frame> frames;
    double mainWallMiB = 0;
    auto frame = [&](const std::string& command, const std::function<std::string()>& change) {
        auto start = Clock::now();
        std::string why = change ? change() : "";
        h.advanceFrame();
        canvas.draw(h.stage());
        frames.push_back({msSince(start), command});
        return why;
    };
    auto look = [&] {
        renderer.prefetchAhead(h.stage());
        auto until = Clock::now() + std::chrono::milliseconds(kLookMs);
        while (!renderer.art().prefetchIdle() && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    auto play = [&](const std::string& script) {
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> w = words(line);
            if (w.empty() || w[0][0] == '#') {
                continue;
            }
            std::string why;
            if (w[0] == "expect") {
                why = driver.execute(line);
            } else if (w[0] == "wait" && w.size() >= 3 && w[1] == "until") {
                auto [condition, bound] = untilOf(w);
                int64_t start = h.stage().nowMs();
                while (!(why = driver.execute(condition)).empty() &&
                       h.stage().nowMs() - start < bound) {
                    frame(line, nullptr);
                }
            } else if (w[0] == "wait" && w.size() == 2) {
                int64_t until = h.stage().nowMs() + std::atoll(w[1].c_str());
                while (h.stage().nowMs() < until) {
                    frame(line, nullptr);
                }
            } else {
                look();
                why = frame(line, [&] { return driver.execute(line); });
            }
            if (!why.empty()) {
                std::printf("route: the play stopped at \"%s\": %s\n", line.c_str(), why.c_str());
                return false;
            }
            if (mainWallMiB == 0 && line.find("expect gameAll.games label main") == 0) {
                look();
                mainWallMiB = residentMiB();
            }
        }
        return true;
    };
    const lockroom_test::ChainOrder& order = lockroom_test::kChainOrders[0];
    if (!play(lockroom_test::escapeScript(order.chain())) ||
        !play(lockroom_test::freshGameScript())) {
        return 1;
    }

    std::vector<Frame> sorted = frames;
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.ms > b.ms; });
    size_t over = size_t(std::count_if(frames.begin(), frames.end(),
                                       [](const Frame& f) { return f.ms > kFrameGoalMs; }));
    double p95 = sorted[sorted.size() / 20].ms;
    std::printf("route: the whole-game play by taps, %s, %zu frames; %llu pictures made ahead, "
                "%llu while a frame waited\n",
                cpus.name().c_str(), frames.size(),
                static_cast<unsigned long long>(renderer.art().rasterisedAhead()),
                static_cast<unsigned long long>(renderer.artRasterisations()));
    if (every) {
        for (size_t i = 0; i < std::min<size_t>(10, sorted.size()); ++i) {
            std::printf("  %7.2f ms  %s\n", sorted[i].ms, sorted[i].command.c_str());
        }
    }
    std::printf("  goal: worst frame %.2f ms (\"%s\"), 95th percentile %.2f ms, %zu frames over "
                "16 ms (goal: none over 16 ms; before: 1-2 a play, worst 26.5 ms): %s\n",
                sorted[0].ms, sorted[0].command.c_str(), p95, over, over == 0 ? "met" : "NOT MET");
    double peak = peakMiB();
    std::printf("  memory: %.1f MiB at the main wall; goal: peak over the play %.1f MiB (goal "
                "<= %.0f MB; before 142 MB): %s\n",
                mainWallMiB, peak, kPeakGoalMiB,
                peak * 1.048576 <= kPeakGoalMiB ? "met" : "NOT MET");
    return cpus.alsoOnTwo(argv);
}
