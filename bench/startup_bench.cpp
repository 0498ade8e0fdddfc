// Start-up: the real game, `lockroom`, from its start to its first presented frame, beside a
// yardstick that shows the same window drawn the same way (startup_probe_sdl). The game ends
// after that frame through LOCKROOM_FIRST_FRAME, which also says how much of the frame is lit
// (the title, not a black frame) and the peak memory by then. The two run in turn, RUNS times
// (10); the ratios are medians of the pairs. In an X window (Xvfb when there is no display).
// The game keeps the pictures of its first frame for its next start (in a cache folder of the
// bench's own): each pair is followed by a first start, with nothing kept, for comparison.
//   startup_bench [RUNS]
#include "cpu_limit.h"
#include "window_display.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Run {
    double ms = 0;
    double lit = 0;
    long peakKib = 0;
    bool ok = false;
};

// cacheHome: XDG_CACHE_HOME for the program, where the game keeps its first frame.
Run runOnce(const std::string& program, const std::string& cacheHome = {}) {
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
        setenv("LOCKROOM_FIRST_FRAME", "1", 1);
        if (!cacheHome.empty()) {
            setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
        }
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
    waitpid(pid, &status, 0);
    Run r;
    long long presented = 0;
    size_t at = said.find("first-frame ");
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && at != std::string::npos &&
           std::sscanf(said.c_str() + at, "first-frame ns=%lld lit=%lf peak_kib=%ld", &presented,
                       &r.lit, &r.peakKib) == 3;
    if (!r.ok) {
        std::fprintf(stderr, "startup_bench: %s failed\n", program.c_str());
        return r;
    }
    r.ms = double(presented -
                  std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch())
                      .count()) /
           1e6;
    return r;
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

const char* verdict(bool met) {
    return met ? "met" : "NOT MET";
}

} // namespace

int main(int argc, char** argv) {
    bench::CpuLimit cpus(argc, argv);
    std::string dir(argv[0]);
    dir = dir.substr(0, dir.find_last_of('/') + 1);
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::string why;
    if (!bench::ensureDisplay(why)) {
        std::printf("start-up: skipped, %s\n", why.c_str());
        return 0;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "dummy", 1);
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                          ("lockroom_startup_bench_" + std::to_string(getpid()));
    const std::string kept = (scratch / "kept").string(), nothing = (scratch / "none").string();
    std::vector<double> gameMs, sdlMs, ratios, lit, gameKib, sdlKib, firstMs, firstRatios, firstKib;
    // The first run of all warms the file cache, and keeps the first frame for the next.
    runOnce(dir + "lockroom", kept);
    for (int i = 0; i < runs; ++i) {
        Run g = runOnce(dir + "lockroom", kept);
        Run s = runOnce(dir + "startup_probe_sdl");
        std::filesystem::remove_all(nothing);
        Run first = runOnce(dir + "lockroom", nothing);
        if (!g.ok || !s.ok || !first.ok) {
            continue;
        }
        gameMs.push_back(g.ms);
        sdlMs.push_back(s.ms);
        ratios.push_back(g.ms / s.ms);
        lit.push_back(std::min(g.lit, first.lit));
        gameKib.push_back(double(g.peakKib));
        sdlKib.push_back(double(s.peakKib));
        firstMs.push_back(first.ms);
        firstRatios.push_back(first.ms / s.ms);
        firstKib.push_back(double(first.peakKib));
    }
    std::filesystem::remove_all(scratch);
    if (ratios.empty()) {
        std::printf("start-up (%s): the programs failed\n", cpus.name().c_str());
        return 1;
    }
    auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    double time = medianOf(ratios), memory = medianOf(gameKib) / medianOf(sdlKib);
    double litShare = *std::min_element(lit.begin(), lit.end());
    std::printf("start-up to the first presented frame, %s (%s; median of %zu paired runs)\n",
                cpus.name().c_str(), getenv("DISPLAY"), ratios.size());
    std::printf("  %-40s %7.1f ms %7.1f MiB\n", "lockroom, its first frame", medianOf(gameMs),
                medianOf(gameKib) / 1024);
    std::printf("  %-40s %7.1f ms %7.1f MiB (%.2fx the yardstick's time, %.2fx its memory)\n",
                "lockroom's first start (nothing kept)", medianOf(firstMs),
                medianOf(firstKib) / 1024, medianOf(firstRatios),
                medianOf(firstKib) / medianOf(sdlKib));
    std::printf("  %-40s %7.1f ms %7.1f MiB\n", "yardstick: the same window, drawn",
                medianOf(sdlMs), medianOf(sdlKib) / 1024);
    // The tree before the work on start-up, timed by this bench on this machine.
    const char* before = cpus.limited() ? "3.6-4.9x" : "2.9-3.1x";
    std::printf("  goal: start-up %.2fx the yardstick (%.2fx to %.2fx) (goal <= 1.3x; before "
                "%s): %s\n",
                time, *lo, *hi, before, verdict(time <= 1.3));
    std::printf("  goal: the first frame is the title, %.0f%% of it lit at the least (goal: "
                "lit, not black; before: black): %s\n",
                litShare * 100, verdict(litShare > 0.5));
    std::printf("  goal: memory at the title %.2fx the yardstick (goal <= 2x; before %s): %s\n",
                memory, cpus.limited() ? "2.9x" : "3.0x", verdict(memory <= 2));
    return cpus.alsoOnTwo(argv);
}
