#pragma once

// Pictures made in memory for tests of what is loaded over HTTP.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

namespace lockroom_test {

enum class PictureKind { Png, Jpeg };

inline std::string pictureOf(int w, int h, PictureKind kind = PictureKind::Png,
                             SDL_Color colour = {200, 40, 90, 255}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    std::vector<char> buffer(std::size_t(1) << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    if (kind == PictureKind::Png) {
        IMG_SavePNG_RW(s, out, 0);
    } else {
        IMG_SaveJPG_RW(s, out, 0, 90);
    }
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return std::string(buffer.data(), std::size_t(size > 0 ? size : 0));
}

// A PNG whose header claims another size than its pixels have: what a picture far too
// large to decode looks like before decoding.
inline std::string pngClaiming(long w, long h) {
    std::string png = pictureOf(4, 4);
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char((w >> (24 - 8 * i)) & 0xFF);
        png[20 + i] = char((h >> (24 - 8 * i)) & 0xFF);
    }
    return png;
}

} // namespace lockroom_test
