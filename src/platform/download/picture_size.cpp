#include "picture_size.h"

#include "gif_reader.h"

#include <algorithm>
#include <cstdint>

namespace engine::download {

namespace {

unsigned byteAt(std::string_view b, size_t i) {
    return static_cast<unsigned char>(b[i]);
}

long bigEndian(std::string_view b, size_t at, int count) {
    long v = 0;
    for (int i = 0; i < count; ++i) {
        v = (v << 8) | static_cast<long>(byteAt(b, at + static_cast<size_t>(i)));
    }
    return v;
}

std::optional<PictureSize> pngSize(std::string_view b) {
    // The signature, then the IHDR chunk, which the format requires to come first.
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (b.size() < 24 || b.substr(0, 8) != signature || b.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return PictureSize{bigEndian(b, 16, 4), bigEndian(b, 20, 4), "PNG"};
}

// A GIF decodes to its first frame, at the frame's own size, which may pass the screen's.
std::optional<PictureSize> gifSize(std::string_view b) {
    std::optional<GifLayout> gif = readGifLayout(b);
    if (!gif) {
        return std::nullopt;
    }
    return PictureSize{std::max(gif->screenWidth, gif->width),
                       std::max(gif->screenHeight, gif->height), "GIF"};
}

bool isStartOfFrame(unsigned marker) {
    // SOF0 to SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> jpegSize(std::string_view b) {
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) {
        return std::nullopt;
    }
    // Walks the segments before the first frame header, each marker with its length.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (byteAt(b, at) != 0xFF) {
            return std::nullopt;
        }
        unsigned marker = byteAt(b, at + 1);
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // markers without a segment
            continue;
        }
        long length = bigEndian(b, at + 2, 2);
        if (length < 2) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker)) {
            if (at + 9 > b.size()) {
                return std::nullopt;
            }
            return PictureSize{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2), "JPG"};
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return std::nullopt; // image data or the end before any frame header
        }
        at += 2 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

} // namespace

std::optional<PictureSize> pictureSize(std::string_view bytes) {
    for (auto reader : {pngSize, jpegSize, gifSize}) {
        if (auto size = reader(bytes)) {
            return size;
        }
    }
    return std::nullopt;
}

} // namespace engine::download
