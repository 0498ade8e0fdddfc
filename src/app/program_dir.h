#pragma once

#include <SDL.h>

#include <filesystem>

namespace app {

// The folder of the running program's file, as SDL finds it; empty when it cannot tell.
inline std::filesystem::path programDir() {
    char* base = SDL_GetBasePath();
    if (!base) {
        return {};
    }
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

} // namespace app
