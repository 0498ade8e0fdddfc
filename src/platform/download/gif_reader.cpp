/*
 * Decodes the first frame of a GIF in two steps. readGifLayout walks the blocks up to that frame
 * and notes its size, colours, transparency and where its LZW data starts; decodeGifFrame then
 * makes an 8-bit indexed surface and fills it. In between, CodeReader cuts the data into codes,
 * decodeInto turns codes into colour indices, and Rows places them. Both steps need the same
 * bytes, which must outlive the layout, because it holds an offset and a view into them.
 */
#include "gif_reader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::download {

namespace {

constexpr unsigned kColourTableFlag = 0x80;
constexpr unsigned kInterlacedFlag = 0x40;
constexpr int kMostCodeBits = 12;
constexpr int kTableSize = 1 << kMostCodeBits;

unsigned byteAt(std::string_view b, std::size_t i) {
    return static_cast<unsigned char>(b[i]);
}

// The caller makes sure that both bytes exist. Bytes 0x2C 0x01 give 44 + 256 = 300.
long littleEndian(std::string_view b, std::size_t at) {
    return static_cast<long>(byteAt(b, at) | (byteAt(b, at + 1) << 8));
}

// A read of more than is left moves to the end and fails, so that everything after it
// fails too.
struct Stream {
    std::string_view b;
    std::size_t at = 0;

    bool read(std::size_t n, std::string_view* out = nullptr) {
        // at never passes b.size(), so this subtraction cannot wrap, while at + n could for a huge
        // n.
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
        *out = byteAt(v, 0);
        return true;
    }
    // One data sub-block; its length, or -1 when the stream ran out.
    int block(std::string_view* data = nullptr) {
        unsigned count = 0;
        if (!byte(&count)) {
            return -1;
        }
        // A zero length is the terminator that closes a run of sub-blocks; data is left untouched
        // then.
        return count == 0 || read(count, data) ? static_cast<int>(count) : -1;
    }
};

std::size_t colourBytes(unsigned flags) {
    // The low three bits give the table's size: 0 means 2 colours in 6 bytes, 7 means 256 colours
    // in 768. Without the flag the size is 0, and reading 0 bytes succeeds.
    return (flags & kColourTableFlag) ? 3 * (std::size_t(2) << (flags & 7)) : 0;
}

// The codes of a frame's data, read across its sub-blocks, low bit first.
class CodeReader {
public:
    CodeReader(std::string_view bytes, std::size_t at) : in_{bytes, at} {}

    bool next(int bits, int* code) {
        // At most 11 bits are held when a byte is added, as codes have up to 12, so the 32-bit
        // buffer has room to spare.
        while (count_ < bits) {
            if (left_ == 0) {
                std::string_view data;
                // The terminator and a stream that ran out both end the codes.
                if (in_.block(&data) <= 0) {
                    return false;
                }
                block_ = data;
                left_ = data.size();
            }
            // A new byte goes above the bits still waiting. For a 9-bit code from an empty buffer,
            // the first byte gives bits 0 to 7 and the second byte's lowest bit gives bit 8; its
            // other 7 bits stay for the next code.
            buffer_ |= std::uint32_t(byteAt(block_, block_.size() - left_)) << count_;
            --left_;
            count_ += 8;
        }
        *code = static_cast<int>(buffer_ & ((1u << bits) - 1));
        buffer_ >>= bits;
        count_ -= bits;
        return true;
    }

private:
    Stream in_;
    std::string_view block_;
    std::size_t left_ = 0;
    std::uint32_t buffer_ = 0;
    int count_ = 0;
};

// Puts colour indices into the frame in the order the rows come, interlaced or not.
class Rows {
public:
    Rows(SDL_Surface* s, bool interlaced) : s_(s), interlaced_(interlaced) {}

    bool full() const { return row_ >= s_->h; }
    void put(int index) {
        if (full()) {
            return;
        }
        // Rows are pitch bytes apart, which may be more than the width.
        static_cast<Uint8*>(s_->pixels)[row_ * s_->pitch + col_] = static_cast<Uint8>(index);
        if (++col_ < s_->w) {
            return;
        }
        col_ = 0;
        if (!interlaced_) {
            ++row_;
            return;
        }
        // Rows 0, 8, 16...; then 4, 12...; then 2, 6...; then 1, 3...
        static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        row_ += kStep[pass_];
        // A loop, since a low frame has passes without any rows. With a height of 5 the order is
        // 0, 4, 2, 1, 3; after that row_ becomes 5 in the last pass and the frame is full.
        while (row_ >= s_->h && pass_ < 3) {
            row_ = kStart[++pass_];
        }
    }

private:
    SDL_Surface* s_;
    bool interlaced_;
    int row_ = 0, col_ = 0, pass_ = 0;
};

void decodeInto(Rows& rows, std::string_view bytes, const GifLayout& layout) {
    // Codes below clear are plain colours. With a codeSize of 2, clear is 4, end is 5, the first
    // table entry is 6 and codes start 3 bits wide.
    const int clear = 1 << layout.codeSize, end = clear + 1;
    std::vector<std::uint16_t> prefix(kTableSize);
    std::vector<std::uint8_t> suffix(kTableSize), first(kTableSize);
    for (int i = 0; i < clear; ++i) {
        suffix[std::size_t(i)] = first[std::size_t(i)] = static_cast<std::uint8_t>(i);
    }
    std::vector<std::uint8_t> string(kTableSize);
    // A code's string: walked back from its last index to the root, so put out backwards.
    auto put = [&](int code) {
        std::size_t n = 0;
        // Each entry's prefix is a lower code than its own, so the walk comes down to a plain
        // colour, which is the string's first index.
        while (code >= clear && n < string.size()) {
            string[n++] = suffix[std::size_t(code)];
            code = prefix[std::size_t(code)];
        }
        rows.put(code);
        while (n > 0) {
            rows.put(string[--n]);
        }
    };
    CodeReader codes(bytes, layout.dataAt);
    int bits = layout.codeSize + 1, nextCode = end + 1, previous = -1, code = 0;
    while (!rows.full() && codes.next(bits, &code)) {
        // Old entries need no wiping: codes from nextCode up are not looked up until they have
        // been written anew.
        if (code == clear) {
            bits = layout.codeSize + 1;
            nextCode = end + 1;
            previous = -1;
            continue;
        }
        if (code == end) {
            return;
        }
        if (previous < 0) {
            if (code > clear) {
                return; // only a colour can come first
            }
            put(code);
            previous = code;
            continue;
        }
        std::uint8_t added;
        if (code < nextCode) {
            put(code);
            added = first[std::size_t(code)];
        } else if (code == nextCode) {
            // The code names the entry about to be made, so its string must be the previous one
            // plus that string's own first index. With a codeSize of 2, codes 4, 1, 6 put out 1
            // and then 1 1, and entry 6 becomes 1 1.
            added = first[std::size_t(previous)];
            put(previous);
            rows.put(added);
        } else {
            return; // a code the table does not hold yet
        }
        // A full table takes no more entries, but its codes go on being decoded until a clear code
        // comes.
        if (nextCode < kTableSize) {
            prefix[std::size_t(nextCode)] = static_cast<std::uint16_t>(previous);
            suffix[std::size_t(nextCode)] = added;
            first[std::size_t(nextCode)] = first[std::size_t(previous)];
            ++nextCode;
            // Codes widen as soon as the next entry would not fit: with 3 bits, once entry 7 is
            // stored and nextCode is 8. At 12 bits they stop widening.
            if (nextCode == (1 << bits) && bits < kMostCodeBits) {
                ++bits;
            }
        }
        previous = code;
    }
}

} // namespace

std::optional<GifLayout> readGifLayout(std::string_view b) {
    // The 6-byte signature and the 7-byte screen descriptor must be there before any fixed offset
    // is read.
    if (b.size() < 13 || (b.substr(0, 6) != "GIF87a" && b.substr(0, 6) != "GIF89a")) {
        return std::nullopt;
    }
    GifLayout layout;
    layout.screenWidth = littleEndian(b, 6);
    layout.screenHeight = littleEndian(b, 8);
    Stream in{b, 13};
    std::string_view screenColours;
    if (!in.read(colourBytes(byteAt(b, 10)), &screenColours)) {
        return std::nullopt;
    }
    for (;;) {
        unsigned c = 0;
        if (!in.byte(&c) || c == ';') {
            return std::nullopt; // no frame
        }
        if (c == '!') {
            unsigned label = 0;
            if (!in.byte(&label)) {
                return std::nullopt;
            }
            std::string_view control;
            // Just this extension has its first sub-block read here, for the transparent index. A
            // later one before the frame replaces it, and -1 means that no index is transparent.
            if (label == 0xF9 && in.block(&control) >= 4) {
                layout.transparent = (byteAt(control, 0) & 1) ? int(byteAt(control, 3)) : -1;
            }
            // Skips the remaining sub-blocks up to their terminator. If the stream runs out, the
            // next byte read above fails and ends the search.
            while (in.block() > 0) {
            }
            continue;
        }
        if (c != ',') {
            continue; // a byte that starts nothing is passed over
        }
        std::string_view descriptor;
        if (!in.read(9, &descriptor)) {
            return std::nullopt;
        }
        layout.width = littleEndian(descriptor, 4);
        layout.height = littleEndian(descriptor, 6);
        unsigned flags = byteAt(descriptor, 8);
        layout.interlaced = (flags & kInterlacedFlag) != 0;
        layout.colours = screenColours;
        // The frame's own table, when it has one, takes the place of the screen's.
        if (colourBytes(flags) > 0 && !in.read(colourBytes(flags), &layout.colours)) {
            return std::nullopt;
        }
        unsigned codeSize = 0;
        // A codeSize of at most 8 keeps plain colours within a byte and the table's start well
        // below its 4096 entries.
        if (!in.byte(&codeSize) || codeSize < 2 || codeSize > 8 || layout.width < 1 ||
            layout.height < 1) {
            return std::nullopt;
        }
        layout.codeSize = static_cast<int>(codeSize);
        layout.dataAt = in.at;
        return layout;
    }
}

// The caller owns the returned surface, which has the size of the frame, not of the screen. Data
// that breaks off or goes wrong still gives a surface, filled as far as decoding came.
SDL_Surface* decodeGifFrame(std::string_view bytes, const GifLayout& layout) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(layout.width), int(layout.height), 8,
                                                    SDL_PIXELFORMAT_INDEX8);
    if (!s) {
        return nullptr;
    }
    // Pixels that the data never reaches keep index 0.
    std::memset(s->pixels, 0, std::size_t(s->pitch) * std::size_t(s->h));
    std::array<SDL_Color, 256> colours{};
    // Indices past the end of the table keep the zeroed colour from above.
    const std::size_t count = std::min<std::size_t>(layout.colours.size() / 3, colours.size());
    for (std::size_t i = 0; i < count; ++i) {
        colours[i] = SDL_Color{Uint8(byteAt(layout.colours, 3 * i)),
                               Uint8(byteAt(layout.colours, 3 * i + 1)),
                               Uint8(byteAt(layout.colours, 3 * i + 2)), 255};
    }
    SDL_SetPaletteColors(s->format->palette, colours.data(), 0, int(colours.size()));
    if (layout.transparent >= 0) {
        SDL_SetColorKey(s, SDL_TRUE, Uint32(layout.transparent));
    }
    Rows rows(s, layout.interlaced);
    decodeInto(rows, bytes, layout);
    return s;
}

} // namespace engine::download
