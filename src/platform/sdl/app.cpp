/*
 * Passes end requests to the callback, if set, and switches SDL's screen saver.
 */
#include "app.h"

#include <SDL.h>

namespace engine::sdl {

void SdlApp::end(int exitCode) {
    if (requestEnd_) {
        requestEnd_(exitCode);
    }
}

void SdlApp::keepAwake(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

} // namespace engine::sdl
