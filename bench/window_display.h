#pragma once
// A display for the benchmarks that need a real window: the one in DISPLAY, else an Xvfb
// of their own, stopped when the program ends. Empty `why` and true when one is there.
// The Xvfb never resets: by default an X server whose last client leaves starts afresh
// (compiling its keymaps again, some 30 ms), and the next program to connect waits for it.
// A desktop always has other clients; a bench that starts one program after another would
// time each against the reset the one before caused.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace bench {

inline pid_t& xvfbPid() {
    static pid_t pid = 0;
    return pid;
}

inline void stopDisplay() {
    if (xvfbPid() > 0) {
        kill(xvfbPid(), SIGTERM);
        waitpid(xvfbPid(), nullptr, 0);
        xvfbPid() = 0;
    }
}

inline bool ensureDisplay(std::string& why) {
    const char* shown = std::getenv("DISPLAY");
    if (shown && *shown) {
        return true;
    }
    if (xvfbPid() > 0) {
        return true;
    }
    if (system("command -v Xvfb >/dev/null 2>&1") != 0) {
        why = "no DISPLAY and no Xvfb (apt-get install xvfb)";
        return false;
    }
    for (int n = 90 + getpid() % 50; n < 200; ++n) {
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        struct stat st;
        if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) {
            continue;
        }
        std::string name = ":" + std::to_string(n);
        pid_t pid = fork();
        if (pid == 0) {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "942x566x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        xvfbPid() = pid;
        std::atexit(stopDisplay);
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (stat(socket.c_str(), &st) == 0) {
                setenv("DISPLAY", name.c_str(), 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return true;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                xvfbPid() = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        stopDisplay();
        why = "Xvfb did not start";
        return false;
    }
    why = "no free display number for Xvfb";
    return false;
}

} // namespace bench
