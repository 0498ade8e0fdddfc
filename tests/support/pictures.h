#pragma once

// Pictures made in memory for tests of what is loaded over HTTP.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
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

// A frame of a GIF made by hand: its size, the code size its data starts with (over 12, the
// frame has no data at all), and how many of its pixels are coded (-1: all; fewer is a frame
// cut short).
struct GifFrame {
    int w, h;
    int codeSize = 7;
    long pixels = -1;
};

// A GIF of grey frames on a screen of the size given, with a colour table of 128 greys. Each
// code takes one byte (code size 7), and a clear code before every 120 pixels keeps it so.
inline std::string gifOf(int screenW, int screenH, const std::vector<GifFrame>& frames,
                         const std::string& beforeFrames = "") {
    auto two = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    std::string g = "GIF89a" + two(screenW) + two(screenH) + std::string{char(0x86), 0, 0};
    for (int i = 0; i < 128; ++i) {
        g += std::string(3, char(i * 2));
    }
    g += beforeFrames;
    for (const GifFrame& f : frames) {
        g += "," + two(0) + two(0) + two(f.w) + two(f.h) + std::string(1, '\0');
        g += char(f.codeSize);
        if (f.codeSize > 12) {
            continue;
        }
        long count = f.pixels < 0 ? long(f.w) * f.h : f.pixels;
        std::string codes;
        for (long i = 0; i < count; ++i) {
            if (i % 120 == 0) {
                codes += char(0x80); // clear
            }
            codes += char(i % 128);
        }
        codes += char(0x81); // end of information
        for (size_t at = 0; at < codes.size(); at += 255) {
            std::string block = codes.substr(at, 255);
            g += char(block.size()) + block;
        }
        g += std::string(1, '\0');
    }
    return g + ";";
}

// The colour indices of a picture coded as a GIF's image data: LZW from `codeSize` bits,
// low bit first, the table cleared when full, cut into sub-blocks and ended.
inline std::string gifData(const std::vector<int>& pixels, int codeSize) {
    const int clear = 1 << codeSize, end = clear + 1;
    std::string bytes;
    std::uint32_t buffer = 0;
    int count = 0, bits = codeSize + 1, next = end + 1;
    auto emit = [&](int code) {
        buffer |= std::uint32_t(code) << count;
        for (count += bits; count >= 8; count -= 8, buffer >>= 8) {
            bytes += char(buffer & 0xFF);
        }
    };
    std::map<std::pair<int, int>, int> table;
    emit(clear);
    int prefix = -1;
    for (int p : pixels) {
        if (prefix < 0) {
            prefix = p;
            continue;
        }
        if (auto it = table.find({prefix, p}); it != table.end()) {
            prefix = it->second;
            continue;
        }
        emit(prefix);
        if (next == 4096) {
            emit(clear);
            table.clear();
            bits = codeSize + 1;
            next = end + 1;
        } else {
            table[{prefix, p}] = next++;
            if (next > (1 << bits) && bits < 12) {
                ++bits;
            }
        }
        prefix = p;
    }
    if (prefix >= 0) {
        emit(prefix);
    }
    emit(end);
    if (count > 0) {
        bytes += char(buffer & 0xFF);
    }
    std::string out(1, char(codeSize));
    for (size_t at = 0; at < bytes.size(); at += 255) {
        std::string block = bytes.substr(at, 255);
        out += char(block.size()) + block;
    }
    return out + std::string(1, '\0');
}

// A GIF of one frame of these colour indices (row by row, each row in the order an
// interlaced GIF sends them if `interlaced`), on a screen its size with 256 greys.
inline std::string gifOfPixels(int w, int h, const std::vector<int>& pixels, int codeSize,
                               bool interlaced, const std::string& beforeFrame = "") {
    auto two = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    std::string g = "GIF89a" + two(w) + two(h) + std::string{char(0x87), 0, 0};
    for (int i = 0; i < 256; ++i) {
        g += std::string(3, char(i));
    }
    g += beforeFrame + "," + two(0) + two(0) + two(w) + two(h) +
         std::string(1, interlaced ? char(0x40) : '\0');
    return g + gifData(pixels, codeSize) + ";";
}

} // namespace lockroom_test
