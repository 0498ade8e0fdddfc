// Start-up: time from process start to the first presented frame of the title screen and
// the peak memory, beside a minimal SDL program that opens the same window and presents
// one frame. Each program runs several times; the medians are compared.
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
    double ms;
    long peakKb;
};

Run runOnce(const std::string& program) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_bench: %s failed\n", program.c_str());
    }
    return {ms, usage.ru_maxrss};
}

Run median(const std::string& program, int runs) {
    std::vector<Run> all;
    for (int i = 0; i < runs; ++i) {
        all.push_back(runOnce(program));
    }
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.ms < b.ms; });
    Run m = all[all.size() / 2];
    long peak = 0;
    for (auto& r : all) {
        peak = std::max(peak, r.peakKb);
    }
    return {m.ms, peak};
}

} // namespace

int main(int argc, char** argv) {
    std::string dir(argv[0]);
    dir = dir.substr(0, dir.find_last_of('/') + 1);
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Headless unless a display is asked for.
    setenv("SDL_VIDEODRIVER", getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "offscreen",
           1);
    setenv("SDL_AUDIODRIVER", getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "dummy", 1);
    Run game = median(dir + "startup_probe_game", runs);
    Run sdl = median(dir + "startup_probe_sdl", runs);
    std::printf("start-up to the first frame (median of %d runs)\n", runs);
    std::printf("  %-24s %8.1f ms  %8.1f MiB peak\n", "Lockroom title screen", game.ms,
                game.peakKb / 1024.0);
    std::printf("  %-24s %8.1f ms  %8.1f MiB peak\n", "minimal SDL window", sdl.ms,
                sdl.peakKb / 1024.0);
    std::printf("  ratio                    %8.2fx time  %8.2fx memory\n", game.ms / sdl.ms,
                static_cast<double>(game.peakKb) / static_cast<double>(sdl.peakKb));
    return 0;
}
