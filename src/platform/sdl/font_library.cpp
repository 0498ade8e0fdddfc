/*
 * Fills one table of SDL_ttf functions for the whole process, from the linked library on the web
 * and by name from a shared library elsewhere. Callers get the table only if every function was
 * found. The list of files is read back from the dynamic linker, so it shows what was really
 * loaded.
 */
#include "font_library.h"

#if !defined(__EMSCRIPTEN__)
#include "platform/run_time_library.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace engine::sdl {

namespace {

struct Loaded {
    FontFunctions functions;
    bool ok = false;
    std::string error;

#if defined(__EMSCRIPTEN__)
    Loaded() : ok(true) {
        FontFunctions& f = functions;
        f.init = &TTF_Init;
        f.wasInit = &TTF_WasInit;
        f.openFont = &TTF_OpenFont;
        f.closeFont = &TTF_CloseFont;
        f.setWrappedAlign = &TTF_SetFontWrappedAlign;
        f.renderWrapped = &TTF_RenderUTF8_Blended_Wrapped;
        f.measure = &TTF_MeasureUTF8;
        f.size = &TTF_SizeUTF8;
        f.height = &TTF_FontHeight;
        f.lineSkip = &TTF_FontLineSkip;
    }
#else
    static constexpr const char* kLibrary = "libSDL2_ttf-2.0.so.0";

    Loaded() {
        void* library = openRunTimeLibrary(kLibrary, error);
        if (!library) {
            return;
        }
        FontFunctions& f = functions;
        // The chain stops at the first name not found, which leaves the later pointers null; ok
        // then keeps the partly filled table from being handed out.
        ok = lookUp(library, "TTF_Init", f.init) && lookUp(library, "TTF_WasInit", f.wasInit) &&
             lookUp(library, "TTF_OpenFont", f.openFont) &&
             lookUp(library, "TTF_CloseFont", f.closeFont) &&
             lookUp(library, "TTF_SetFontWrappedAlign", f.setWrappedAlign) &&
             lookUp(library, "TTF_RenderUTF8_Blended_Wrapped", f.renderWrapped) &&
             lookUp(library, "TTF_MeasureUTF8", f.measure) &&
             lookUp(library, "TTF_SizeUTF8", f.size) &&
             lookUp(library, "TTF_FontHeight", f.height) &&
             lookUp(library, "TTF_FontLineSkip", f.lineSkip);
        if (!ok) {
            error = std::string(kLibrary) + " lacks a function the game calls";
        }
    }
#endif
};

} // namespace

const FontFunctions* fontLibrary(std::string* error) {
    // Initialised once, even with several threads calling. A failure is kept as well: later calls
    // return null with the same error and do not try again.
    static const Loaded loaded;
    if (!loaded.ok && error) {
        *error = loaded.error;
    }
    return loaded.ok ? &loaded.functions : nullptr;
}

std::vector<std::string> fontLibraryFiles() {
#if defined(__EMSCRIPTEN__)
    return {"linked"};
#else
    // Loads the library if nothing has done so yet, and waits if another thread is loading it.
    const FontFunctions* ttf = fontLibrary();
    if (!ttf) {
        return {};
    }
    std::vector<std::string> files;
    Dl_info own{};
    // Any function of the library would do here: dladdr finds the file that contains the address.
    if (dladdr(reinterpret_cast<void*>(ttf->init), &own) != 0 && own.dli_fname) {
        files.emplace_back(own.dli_fname);
    }
    // The font engine and the shaper, which SDL_ttf loaded as it was loaded.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The slash and dot pin the whole base name: a path ending in /libharfbuzz.so.0
            // matches, /libharfbuzz-subset.so.0 does not.
            const char* name = info->dlpi_name;
            if (name &&
                (std::strstr(name, "/libfreetype.") || std::strstr(name, "/libharfbuzz."))) {
                static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            }
            // Zero continues the walk; any other value would end it before both libraries were
            // seen.
            return 0;
        },
        &files);
    return files;
#endif
}

} // namespace engine::sdl
