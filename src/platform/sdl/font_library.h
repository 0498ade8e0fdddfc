#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace engine::sdl {

// The functions of SDL_ttf that text is drawn with. On the desktop the game is not linked
// against it: SDL_ttf, FreeType and HarfBuzz are loaded by their runtime name on a worker
// while the window opens, where the first frame's fonts are opened (see KeptTexts). The
// web build links it, as it does everything.
struct FontFunctions {
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_WasInit) wasInit = nullptr;
    decltype(&TTF_OpenFont) openFont = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontWrappedAlign) setWrappedAlign = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) renderWrapped = nullptr;
    decltype(&TTF_MeasureUTF8) measure = nullptr;
    decltype(&TTF_SizeUTF8) size = nullptr;
    decltype(&TTF_FontHeight) height = nullptr;
    decltype(&TTF_FontLineSkip) lineSkip = nullptr;
};

// SDL_ttf's functions, loaded at the first call (a call meanwhile on another thread waits for
// it); null, with the reason in `error`, when the library cannot be loaded.
const FontFunctions* fontLibrary(std::string* error = nullptr);

// The files that draw text once fontLibrary() loaded them: SDL_ttf's, FreeType's and
// HarfBuzz's, by path. Empty before they are loaded; "linked" where the program is.
std::vector<std::string> fontLibraryFiles();

} // namespace engine::sdl
