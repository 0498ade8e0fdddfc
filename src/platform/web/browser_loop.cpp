#include "browser_loop.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>

namespace engine::web {

namespace {

// Waits shorter than a display frame are left to the display's own pace.
constexpr int64_t kFrameUs = 1'000'000 / 60;
// Input wakes the loop; this only bounds a sleep with nothing due.
constexpr int64_t kLongestSleepUs = 10'000'000;

enum class Pace { Display, Sleeping };

struct Loop {
    sdl::Platform* platform = nullptr;
    Stage* stage = nullptr;
    std::function<void(int)> ended;
    Pace pace = Pace::Display;
};

Loop& theLoop() {
    static Loop loop;
    return loop;
}

void paceByDisplay(Loop& loop) {
    if (loop.pace != Pace::Display) {
        loop.pace = Pace::Display;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}

// SDL's handlers of the page's events push them from outside the loop; a sleeping loop is
// rescheduled for the display's next frame. Pausing and resuming drops the pending
// timeout, which would otherwise run out first.
int wakeOnEvent(void*, SDL_Event*) {
    Loop& loop = theLoop();
    if (loop.pace == Pace::Sleeping) {
        paceByDisplay(loop);
        emscripten_pause_main_loop();
        emscripten_resume_main_loop();
    }
    return 0;
}

void oneTurn() {
    Loop& loop = theLoop();
    bool presented = loop.platform->turn(*loop.stage);
    if (auto code = loop.platform->exitCode()) {
        SDL_DelEventWatch(wakeOnEvent, nullptr);
        emscripten_cancel_main_loop();
        if (loop.ended) {
            loop.ended(*code);
        }
        return;
    }
    if (presented) {
        paceByDisplay(loop);
        return;
    }
    int64_t wait = loop.platform->idleUs(*loop.stage);
    if (wait < kFrameUs) {
        paceByDisplay(loop);
        return;
    }
    loop.pace = Pace::Sleeping;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT,
                                    int(std::min(wait, kLongestSleepUs) / 1000));
}

} // namespace

void runInBrowser(sdl::Platform& platform, Stage& stage, std::function<void(int)> ended) {
    Loop& loop = theLoop();
    loop.platform = &platform;
    loop.stage = &stage;
    loop.ended = std::move(ended);
    loop.pace = Pace::Display;
    platform.begin(stage);
    SDL_AddEventWatch(wakeOnEvent, nullptr);
    // No simulated infinite loop: main() returns and what it made on the heap lives on.
    emscripten_set_main_loop(oneTurn, 0, false);
}

} // namespace engine::web
