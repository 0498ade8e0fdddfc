/*
 * Gives the game one shared table of SDL_image functions, filled from linked symbols in the
 * browser and by run-time lookup elsewhere. The first caller pays for the filling; later callers
 * get the same table or the same failure.
 */
#include "image_library.h"

#if !defined(__EMSCRIPTEN__)
#include "platform/run_time_library.h"
#endif

namespace engine::download {

namespace {

struct Loaded {
    ImageFunctions functions;
    bool ok = false;
    std::string error;

#if defined(__EMSCRIPTEN__)
    Loaded() : ok(true) {
        ImageFunctions& f = functions;
        f.init = &IMG_Init;
        f.load = &IMG_Load;
        f.loadSizedSvg = &IMG_LoadSizedSVG_RW;
        f.loadPng = &IMG_LoadPNG_RW;
        f.loadJpg = &IMG_LoadJPG_RW;
        f.savePng = &IMG_SavePNG;
    }
#else
    static constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

    Loaded() {
        // Loaded for good, as a library linked against would be.
        void* library = openRunTimeLibrary(kLibrary, error);
        if (!library) {
            return;
        }
        ImageFunctions& f = functions;
        // The chain stops at the first missing name. A partly filled table is never handed out,
        // because ok stays false.
        ok = lookUp(library, "IMG_Init", f.init) && lookUp(library, "IMG_Load", f.load) &&
             lookUp(library, "IMG_LoadSizedSVG_RW", f.loadSizedSvg) &&
             lookUp(library, "IMG_LoadPNG_RW", f.loadPng) &&
             lookUp(library, "IMG_LoadJPG_RW", f.loadJpg) &&
             lookUp(library, "IMG_SavePNG", f.savePng);
        if (!ok) {
            error = std::string(kLibrary) + " lacks a function the game calls";
        }
    }
#endif
};

} // namespace

const ImageFunctions* imageLibrary(std::string* error) {
    // Built once per process, so a failed load is not tried again and its reason is kept for later
    // calls.
    static const Loaded loaded;
    if (!loaded.ok && error) {
        *error = loaded.error;
    }
    return loaded.ok ? &loaded.functions : nullptr;
}

} // namespace engine::download
