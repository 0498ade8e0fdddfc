/*
 * Brings up SDL's video and the font engine, each skipped when already running; a failure returns
 * false with its reason in the optional error string.
 */
#include "platform_init.h"

#include "font_library.h"
#include <SDL.h>

namespace engine::sdl {

bool initVideoAndFonts(std::string* error) {
    // Fonts are not tried once video has failed, so the error keeps the video reason.
    return initVideo(error) && initFonts(error);
}

bool initVideo(std::string* error) {
    // SDL counts each init of a subsystem, so asking first keeps repeated calls from raising that
    // count.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) {
            *error = std::string("SDL video: ") + SDL_GetError();
        }
        return false;
    }
    return true;
}

bool initFonts(std::string* error) {
    std::string why;
    const FontFunctions* ttf = fontLibrary(&why);
    if (!ttf) {
        if (error) {
            *error = "SDL_ttf: " + why;
        }
        return false;
    }
    if (ttf->wasInit() == 0 && ttf->init() != 0) {
        if (error) {
            *error = std::string("SDL_ttf: ") + TTF_GetError();
        }
        return false;
    }
    return true;
}

} // namespace engine::sdl
