#pragma once

#include <SDL_image.h>

#include <string>

namespace engine::download {

// The functions of SDL_image that the game calls. On the desktop the game is not linked
// against it: SDL_image and the decoders it brings are loaded by their runtime name once the
// first frame is shown, for its kept pictures need none of them (at a first start, on a
// worker while the window opens).
// The web build links it, as it does everything.
struct ImageFunctions {
    decltype(&IMG_Init) init = nullptr;
    decltype(&IMG_Load) load = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg = nullptr;
    decltype(&IMG_LoadPNG_RW) loadPng = nullptr;
    decltype(&IMG_LoadJPG_RW) loadJpg = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;
};

// SDL_image's functions, loaded at the first call (a call meanwhile on another thread waits
// for it); null, with the reason in `error`, when the library cannot be loaded.
const ImageFunctions* imageLibrary(std::string* error = nullptr);

} // namespace engine::download
