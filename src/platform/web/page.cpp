#include "page.h"

#include <SDL.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <utility>

// clang-format off
EM_JS(void, lockroom_tell_page, (const char* what, int code), {
    if (Module.lockroom && Module.lockroom[UTF8ToString(what)]) {
        Module.lockroom[UTF8ToString(what)](code);
    }
});
// clang-format on

// The page calls this for the phone's back gesture (the browser's history going back):
// the game hears the Back key, as from Escape or an Android phone's own Back.
extern "C" EMSCRIPTEN_KEEPALIVE void lockroom_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
}

namespace {

struct Sounds {
    bool arrived = false;
    std::function<void()> then;
};

Sounds& sounds() {
    static Sounds s;
    return s;
}

} // namespace

// The page calls this once the sounds' package is unpacked, or could not be fetched.
extern "C" EMSCRIPTEN_KEEPALIVE void lockroom_sounds_arrived() {
    Sounds& s = sounds();
    if (s.arrived) {
        return;
    }
    s.arrived = true;
    if (auto then = std::exchange(s.then, nullptr)) {
        then();
    }
}

namespace engine::web {

void whenSoundsArrive(std::function<void()> arrived) {
    Sounds& s = sounds();
    if (s.arrived) {
        arrived();
    } else {
        s.then = std::move(arrived);
    }
}

void tellPageShown() {
    lockroom_tell_page("shown", 0);
}

void tellPageEnded(int exitCode) {
    lockroom_tell_page("ended", exitCode);
}

} // namespace engine::web
