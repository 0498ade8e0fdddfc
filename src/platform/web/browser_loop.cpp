#include "browser_loop.h"

#include <SDL.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>

// clang-format off
EM_JS(bool, lockroom_page_hidden, (), { return document.hidden; });
// clang-format on

namespace engine::web {

namespace {

// Input wakes the loop; this only bounds a sleep with nothing due.
constexpr int64_t kLongestSleepUs = 10'000'000;

enum class Pace { Display, Hidden, Sleeping };

struct Loop {
    sdl::Platform* platform = nullptr;
    Stage* stage = nullptr;
    std::function<void(int)> ended;
    std::function<bool()> firstFrameReady;
    bool begun = false;
    Pace pace = Pace::Display;
    // Between a turn that chose to sleep and the next turn.
    bool asleep = false;
    bool inTurn = false;
};

Loop& theLoop() {
    static Loop loop;
    return loop;
}

// While the first frame waits for its art, the loop looks again this often, though the art
// read wakes it sooner.
constexpr int kFirstFrameCheckMs = 100;

// A hidden page (a tab behind another) gets no display frames; its turns come by timer
// instead, so that what arrives meanwhile, the focus lost first of all, is still handled.
constexpr int kHiddenTurnMs = 100;

void paceByDisplay(Loop& loop) {
    Pace wanted = lockroom_page_hidden() ? Pace::Hidden : Pace::Display;
    if (loop.pace == wanted) {
        return;
    }
    loop.pace = wanted;
    if (wanted == Pace::Display) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kHiddenTurnMs);
    }
}

// SDL's handlers of the page's events push them from outside the loop; a sleeping loop is
// rescheduled for the display's next frame (pausing and resuming drops the pending timeout,
// which would otherwise run out first). So is a loop waiting for a display frame that the
// page, hidden since, will not get: the browser takes the focus before it hides the page.
int wakeOnEvent(void*, SDL_Event*) {
    Loop& loop = theLoop();
    bool stalled = !loop.inTurn && loop.pace == Pace::Display && lockroom_page_hidden();
    if (loop.asleep || stalled) {
        loop.asleep = false;
        paceByDisplay(loop);
        emscripten_pause_main_loop();
        emscripten_resume_main_loop();
    }
    return 0;
}

void oneTurn() {
    Loop& loop = theLoop();
    // Events that the turn itself makes (SDL's own, while it polls) wake nothing: the turn
    // sees them.
    loop.asleep = false;
    if (!loop.begun) {
        if (loop.firstFrameReady && !loop.firstFrameReady()) {
            loop.pace = Pace::Sleeping;
            loop.asleep = true;
            emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kFirstFrameCheckMs);
            return;
        }
        loop.begun = true;
        loop.platform->begin(*loop.stage);
    }
    loop.inTurn = true;
    bool presented = loop.platform->turn(*loop.stage);
    loop.inTurn = false;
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
    // One turn for each tick, timer or tween end that falls due, as on the desktop, and none
    // in between.
    int64_t wait = std::clamp<int64_t>(loop.platform->idleUs(*loop.stage), 0, kLongestSleepUs);
    loop.pace = Pace::Sleeping;
    loop.asleep = true;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, int((wait + 999) / 1000));
}

} // namespace

void wakeForWork() {
    Loop& loop = theLoop();
    if (!loop.asleep || loop.inTurn) {
        return;
    }
    loop.asleep = false;
    // Pausing and resuming drops the pending timeout, as in wakeOnEvent.
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
    emscripten_pause_main_loop();
    emscripten_resume_main_loop();
}

void runInBrowser(sdl::Platform& platform, Stage& stage, std::function<void(int)> ended,
                  std::function<bool()> firstFrameReady) {
    Loop& loop = theLoop();
    loop.platform = &platform;
    loop.stage = &stage;
    loop.ended = std::move(ended);
    loop.firstFrameReady = std::move(firstFrameReady);
    loop.begun = false;
    loop.pace = Pace::Display;
    // The first tick is taken here, as Platform::begin would take it, so that what the first
    // frame shows is known while it waits.
    if (stage.scheduler().ticks() == 0) {
        stage.scheduler().advanceTo(stage.scheduler().nowUs() +
                                    1'000'000 / Scheduler::kTicksPerSecond);
    }
    SDL_AddEventWatch(wakeOnEvent, nullptr);
    // No simulated infinite loop: main() returns and what it made on the heap lives on.
    emscripten_set_main_loop(oneTurn, 0, false);
}

} // namespace engine::web
