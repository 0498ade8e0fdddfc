// Start-up: time from starting the process to its first presented frame of the title
// screen, and the peak memory, beside a minimal SDL program that opens the same window and
// presents one frame. Each program runs several times, the two in turn; the medians are
// compared. In an X window (Xvfb when there is no display), else offscreen.
//   startup_bench [RUNS]
#include "window_display.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Run {
    double ms = 0;
    long peakKb = 0;
    bool ok = false;
};

Run runOnce(const std::string& program) {
    int out[2];
    if (pipe(out) != 0) {
        return {};
    }
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string said;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        said.append(buf, size_t(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run r;
    long long presented = 0;
    size_t at = said.find("presented ");
    if (at != std::string::npos) {
        presented = std::atoll(said.c_str() + at + 10);
    }
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && presented > 0;
    if (!r.ok) {
        std::fprintf(stderr, "startup_bench: %s failed\n", program.c_str());
    }
    r.ms = double(presented - start.time_since_epoch().count()) / 1e6;
    r.peakKb = usage.ru_maxrss;
    return r;
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    std::string dir(argv[0]);
    dir = dir.substr(0, dir.find_last_of('/') + 1);
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::string why;
    const char* where = "offscreen";
    if (bench::ensureDisplay(why)) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        where = getenv("DISPLAY");
    } else {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    setenv("SDL_AUDIODRIVER", getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "dummy", 1);
    std::vector<double> gameMs, sdlMs, ratios;
    long gamePeak = 0, sdlPeak = 0;
    runOnce(dir + "startup_probe_sdl"); // the first run of all warms the file cache
    for (int i = 0; i < runs; ++i) {
        Run g = runOnce(dir + "startup_probe_game");
        Run s = runOnce(dir + "startup_probe_sdl");
        if (!g.ok || !s.ok) {
            continue;
        }
        gameMs.push_back(g.ms);
        sdlMs.push_back(s.ms);
        ratios.push_back(g.ms / s.ms);
        gamePeak = std::max(gamePeak, g.peakKb);
        sdlPeak = std::max(sdlPeak, s.peakKb);
    }
    if (ratios.empty()) {
        std::printf("start-up: the probes failed\n");
        return 1;
    }
    std::printf("start-up to the first presented frame (%s; median of %zu paired runs)\n", where,
                ratios.size());
    std::printf("  %-24s %8.1f ms  %8.1f MiB peak\n", "Lockroom title screen", medianOf(gameMs),
                gamePeak / 1024.0);
    std::printf("  %-24s %8.1f ms  %8.1f MiB peak\n", "minimal SDL window", medianOf(sdlMs),
                sdlPeak / 1024.0);
    auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  goal 3: %.2fx the time (%.2fx to %.2fx), %.2fx the peak memory (goal <= 1.3x "
                "each; baseline 2.3x and 1.53x)\n",
                medianOf(ratios), *lo, *hi, double(gamePeak) / double(sdlPeak));
    return 0;
}
