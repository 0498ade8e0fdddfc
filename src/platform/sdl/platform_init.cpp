#include "platform_init.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::sdl {

bool initVideoAndFonts(std::string* error) {
    return initVideo(error) && initFonts(error);
}

bool initVideo(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) {
            *error = std::string("SDL video: ") + SDL_GetError();
        }
        return false;
    }
    return true;
}

bool initFonts(std::string* error) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        if (error) {
            *error = std::string("SDL_ttf: ") + TTF_GetError();
        }
        return false;
    }
    return true;
}

} // namespace engine::sdl
