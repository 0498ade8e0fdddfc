// A downloaded icon of any content, decoded as the HTTP ports decode it, with their limit.
#include "platform/download/decode_picture.h"
#include "platform/download/http_limits.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const long side = engine::download::HttpLimits{}.imageSide;
    engine::ImageResult r =
        engine::download::decodeImage(std::string(reinterpret_cast<const char*>(data), size), side);
    if (r.ok && (!r.image || r.image->width <= 0 || r.image->height <= 0 || r.image->width > side ||
                 r.image->height > side)) {
        __builtin_trap(); // a picture has a size, and it lies within the limit
    }
    return 0;
}

// SDL's readers keep a little memory on some broken pictures (SDL_image's SVG reader among
// them); that is theirs, not the game's, as in the tests.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n";
}
