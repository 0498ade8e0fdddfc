#pragma once

#include "assets/asset_paths.h"
#include "platform/sdl/render_text_cache.h"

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

// This program's data: where its install put it, LOCKROOM_DATA_FROM_PROGRAM from its own
// folder (the build sets it for each installed program), or beside it in the build tree
// (see assets::findAssets). Text is drawn with its fonts from then on.
inline assets::AssetPaths useOwnData() {
    assets::AssetPaths paths = assets::findAssets(programDir(), LOCKROOM_DATA_FROM_PROGRAM);
    engine::sdl::setFontFolder(paths.fonts);
    return paths;
}

} // namespace app
