#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::download {

// The first frame of a GIF, found by reading its blocks, without decoding anything.
struct GifLayout {
    long screenWidth = 0, screenHeight = 0;
    long width = 0, height = 0; // the frame's own, which may pass the screen's
    bool interlaced = false;
    int codeSize = 0;
    std::string_view colours; // three bytes a colour; empty when the GIF has none
    int transparent = -1;     // the colour index drawn as nothing, if any
    std::size_t dataAt = 0;   // where the frame's first data sub-block starts
};

// The layout of a GIF's first frame; nothing for a file that is no GIF, one cut short before
// its first frame's data, a frame of no pixels, or data that starts from a code size the
// format does not have (2 to 8).
std::optional<GifLayout> readGifLayout(std::string_view bytes);

// Decodes the first frame into a surface of 8-bit colour indices at the frame's size, with
// its colours and, where it has one, its transparent colour as the colour key. Data cut
// short, or that goes wrong, leaves the rest of the frame at colour 0. Reads nothing outside
// the bytes and writes nothing outside the frame, whatever they hold; nullptr only when the
// surface cannot be had.
SDL_Surface* decodeGifFrame(std::string_view bytes, const GifLayout& layout);

} // namespace engine::download
