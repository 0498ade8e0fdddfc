/*
 * Hands web addresses to a replaceable opener, SDL_OpenURL by default; a refused address or empty
 * opener gives false.
 */
#include "browser.h"

#include <SDL.h>

namespace engine::sdl {

bool SdlBrowser::systemOpen(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

bool SdlBrowser::open(const std::string& url, const std::string& /*window*/) {
    if (!isWebAddress(url) || !opener_) {
        return false;
    }
    return opener_(url);
}

} // namespace engine::sdl
