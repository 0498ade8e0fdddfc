// Every test program runs headless: SDL draws offscreen and plays to no device, unless
// the caller chose otherwise.
#include <cstdlib>

namespace {
const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace

// Under LeakSanitizer: SDL and the graphics drivers it loads keep a few one-time
// allocations (its error buffer, the drivers' tables) until the process ends. Those are not
// ours; full stacks let the suppressions see the library they come from.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n";
}
extern "C" __attribute__((used)) const char* __lsan_default_options() {
    return "fast_unwind_on_malloc=0";
}
