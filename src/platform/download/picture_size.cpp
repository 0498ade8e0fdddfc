#include "picture_size.h"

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

// Reads as SDL's memory stream does: a read of more than is left moves to the end and fails,
// so that everything after it fails too.
struct Stream {
    std::string_view b;
    size_t at = 0;

    bool read(size_t n, std::string_view* out = nullptr) {
        if (n > b.size() - at) {
            at = b.size();
            return false;
        }
        if (out) {
            *out = b.substr(at, n);
        }
        at += n;
        return true;
    }
    bool byte(unsigned* out) {
        std::string_view v;
        if (!read(1, &v)) {
            return false;
        }
        *out = static_cast<unsigned char>(v[0]);
        return true;
    }
    // One data sub-block; its length, or -1 when the stream ran out.
    int block() {
        unsigned count = 0;
        if (!byte(&count)) {
            return -1;
        }
        return count == 0 || read(count) ? static_cast<int>(count) : -1;
    }
};

long littleEndian(std::string_view b, size_t at) {
    return static_cast<long>(byteAt(b, at) | (byteAt(b, at + 1) << 8));
}

// SDL_image 2.6's GIF reader, walked step for step without decoding: it makes the first frame
// whose data can start at that frame's own size, so every frame up to that one is measured.
// A frame with no pixels, or whose code size it refuses, makes nothing and the walk goes on
// from just after that frame's code size, reading what follows as the reader does.
std::optional<PictureSize> gifSize(std::string_view b) {
    if (b.size() < 13 || (b.substr(0, 6) != "GIF87a" && b.substr(0, 6) != "GIF89a")) {
        return std::nullopt;
    }
    PictureSize size{littleEndian(b, 6), littleEndian(b, 8), "GIF"};
    auto measure = [&size](long w, long h) {
        size.width = std::max(size.width, w);
        size.height = std::max(size.height, h);
    };
    constexpr unsigned kColourTableFlag = 0x80;
    constexpr unsigned kMostCodeBits = 12;
    Stream in{b, 13};
    unsigned flags = byteAt(b, 10);
    if ((flags & kColourTableFlag) && !in.read(3 * (size_t(2) << (flags & 7)))) {
        return size;
    }
    for (;;) {
        unsigned c = 0;
        if (!in.byte(&c) || c == ';') {
            return size;
        }
        if (c == '!') {
            unsigned label = 0;
            if (!in.byte(&label)) {
                return size;
            }
            if (label == 0xF9) {
                in.block(); // the graphic control block, read whatever its length
            }
            while (in.block() > 0) {
            }
            continue;
        }
        if (c != ',') {
            continue; // the reader skips what starts nothing
        }
        std::string_view descriptor;
        if (!in.read(9, &descriptor)) {
            return size;
        }
        long w = littleEndian(descriptor, 4), h = littleEndian(descriptor, 6);
        measure(w, h);
        unsigned frameFlags = byteAt(descriptor, 8);
        if ((frameFlags & kColourTableFlag) && !in.read(3 * (size_t(2) << (frameFlags & 7)))) {
            return size;
        }
        unsigned codeSize = 0;
        if (!in.byte(&codeSize)) {
            return size;
        }
        if (codeSize <= kMostCodeBits && w > 0 && h > 0) {
            return size; // this frame is the one made
        }
    }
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
