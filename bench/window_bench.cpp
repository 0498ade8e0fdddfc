// The game in a real window (Xvfb when there is no display): the process CPU of a screen
// that sits still, the cost of a warm frame of the busiest view, and the frame after a
// resize of the window.
#include "cpu_limit.h"
#include "window_display.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

struct Figures {
    // True only when a full line of figures was read and the probe ended with status 0.
    bool ok = false;
    char renderer[32] = "";
    // CPU seconds after the probe has settled: cpuS for the whole process, threadS for its main
    // thread alone, so cpuS includes threadS.
    double cpuS = 0, threadS = 0;
    unsigned long long frames = 0;
};

// Runs window_probe through the shell and reads its figures from the pipe. The quotes keep a
// folder with spaces in one piece, while `args` stays unquoted so that the shell splits it into
// the three arguments the probe insists on.
Figures probe(const std::string& dir, const std::string& args) {
    Figures f;
    std::string cmd = "'" + dir + "window_probe' " + args + " 2>/dev/null";
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) {
        return f;
    }
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        // The width 31 leaves room for the closing null in renderer[32]; a line counts only if all
        // four fields match.
        if (std::sscanf(line, "renderer=%31s cpu_s=%lf thread_s=%lf frames=%llu", f.renderer,
                        &f.cpuS, &f.threadS, &f.frames) == 4) {
            f.ok = true;
        }
    }
    // pclose comes first in the condition so that the child is reaped even when no figures were
    // read.
    f.ok = pclose(out) == 0 && f.ok;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    bench::CpuLimit cpus(argc, argv);
    std::string dir(argv[0]);
    // Keeps the final slash. Without a slash, npos + 1 wraps to 0, `dir` is empty and the shell
    // looks for window_probe in PATH.
    dir = dir.substr(0, dir.find_last_of('/') + 1);
    std::string why;
    if (!bench::ensureDisplay(why)) {
        std::printf("window: skipped, %s\n", why.c_str());
        return 0;
    }
    // Set before any probe starts, since each inherits this environment.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::printf("window: the game in an X window (%s), %s\n", getenv("DISPLAY"),
                cpus.name().c_str());

    constexpr int kIdleS = 10;
    for (const char* screen : {"title", "main"}) {
        Figures f = probe(dir, std::string("idle ") + screen + " " + std::to_string(kIdleS));
        if (!f.ok) {
            std::printf("  idle %s: the probe failed\n", screen);
            continue;
        }
        std::printf("  goal 2: %-5s still for %d s: %.3f s process CPU, %llu frames presented "
                    "(goal <= 0.2 s; baseline 7.2 s)\n",
                    screen, kIdleS, f.cpuS, f.frames);
    }
    constexpr int kFrames = 180;
    for (const char* view : {"main", "help"}) {
        Figures f = probe(dir, std::string("frames ") + view + " " + std::to_string(kFrames));
        if (!f.ok || f.frames == 0) {
            std::printf("  frames %s: the probe failed\n", view);
            continue;
        }
        // Divided by the frames really presented, which can pass kFrames because the probe checks
        // its count on a timer. For example, 0.36 s over 180 frames is 2 ms.
        double thread = f.threadS * 1000 / double(f.frames);
        double process = f.cpuS * 1000 / double(f.frames);
        std::printf("  goal 5: warm frame of %s%s, %s renderer: %.2f ms main thread, %.2f ms "
                    "process CPU (goal <= 2 ms main thread, no more in other threads; baseline "
                    "3.0 ms and 9.0 ms)\n",
                    view, std::string(view) == "help" ? " with the help menu open" : " wall",
                    f.renderer, thread, process);
    }
    // Eight resizes take the probe twice through its four window sizes, a second apart.
    constexpr int kResizes = 8;
    std::string cmd =
        "'" + dir + "window_probe' resize main " + std::to_string(kResizes) + " 2>/dev/null";
    if (FILE* out = popen(cmd.c_str(), "r")) {
        char line[256];
        int resized = 0;
        double worst = 0, mean = 0;
        bool said = false;
        while (std::fgets(line, sizeof line, out)) {
            said = said || std::sscanf(line, "resized=%d worst_ms=%lf mean_ms=%lf", &resized,
                                       &worst, &mean) == 3;
        }
        // `resized` counts only the sizes whose frame was presented, so it can be below kResizes.
        if (pclose(out) == 0 && said && resized > 0) {
            std::printf("  goal: the frame after a resize of the main wall, worst of %d: %.2f ms, "
                        "mean %.2f ms (goal <= 33 ms; before 63-132 ms): %s\n",
                        resized, worst, mean, worst <= 33 ? "met" : "NOT MET");
        } else {
            std::printf("  resize: the probe failed\n");
        }
    }
    // Missed goals and failed probes are only printed; the exit status is what this call returns.
    return cpus.alsoOnTwo(argv);
}
