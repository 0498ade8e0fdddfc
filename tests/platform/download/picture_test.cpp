/*
 * Checks how a picture's size is read from its bytes and how the picture is then decoded under a
 * limit on its sides. Small PNG, JPEG and GIF files are made in memory, many with headers that
 * claim more than they hold. The size tests use pictureSize() alone; the decoding tests give
 * decodeImage() a bound of 512 and look at the result, its error text or the pixels. GIF pixels
 * are also compared with what SDL_image reads from the same bytes.
 */
#include "platform/download/decode_picture.h"
#include "platform/download/picture_size.h"
#include "support/pictures.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace engine::download {
namespace {

using lockroom_test::GifFrame;
using lockroom_test::gifOf;
using lockroom_test::gifOfPixels;
using lockroom_test::PictureKind;
using lockroom_test::pictureOf;
using lockroom_test::pngClaiming;

// A comment extension whose text is a frame of 20000 x 20000, which a reader must skip.
const std::string kCommentLikeAFrame =
    std::string("!\xfe\x0b,\0\0\0\0\x20\x4e\x20\x4e\0\x07\0", 16);

// In these GIF rows each side is the larger of the screen and the first frame: a 16 x 16 screen
// with a 600 x 20 frame gives 600 x 20, and with an 8 x 8 frame it stays 16 x 16.
TEST(PictureSize, GivesTheSizeAPictureDecodesToWithoutDecodingIt) {
    struct Case {
        const char* what;
        std::string bytes;
        long width, height;
    };
    for (const Case& c : {
             Case{"png", pictureOf(7, 5), 7, 5},
             {"jpeg", pictureOf(33, 21, PictureKind::Jpeg), 33, 21},
             {"png claiming 16000", pngClaiming(16000, 16000), 16000, 16000},
             {"a gif frame the size of its screen", gifOf(32, 24, {{32, 24}}), 32, 24},
             {"a gif frame wider than its screen", gifOf(16, 16, {{600, 20}}), 600, 20},
             {"a gif frame of 20000 in a screen of 16", gifOf(16, 16, {{20000, 20000, 7, 64}}),
              20000, 20000},
             {"only the first frame counts: it is what is decoded",
              gifOf(16, 16, {{8, 8}, {20000, 20000, 7, 64}}), 16, 16},
             {"a comment that looks like a frame", gifOf(16, 16, {{8, 8}}, kCommentLikeAFrame), 16,
              16},
         }) {
        std::optional<PictureSize> size = pictureSize(c.bytes);
        ASSERT_TRUE(size) << c.what;
        EXPECT_EQ(size->width, c.width) << c.what;
        EXPECT_EQ(size->height, c.height) << c.what;
    }
}

TEST(PictureSize, KnowsNoSizeForOtherFilesOrACutHeader) {
    const std::string png = pictureOf(7, 5);
    const std::string jpeg = pictureOf(9, 9, PictureKind::Jpeg);
    // A PNG holds its width in bytes 16 to 19 and its height in bytes 20 to 23, so cutting at 20
    // leaves a width and no height. The last GIF has a good second frame, which must not make up
    // for the bad code size of its first. Strings with zero bytes inside are given a length, or
    // they would end at the first zero.
    for (const std::string& bytes :
         {std::string(), std::string("<svg width='99999' height='99999'/>"),
          std::string("BM") + std::string(60, '\x10'), png.substr(0, 20), jpeg.substr(0, 40),
          std::string("\xff\xd8\xff\xe0\x00\x01", 6), std::string("GIF89a\x01", 7),
          // A GIF of a screen and no frame, of a frame of no pixels, or whose frame's data
          // starts from a code size the format does not have.
          std::string("GIF89a\x2c\x01\xc8\x00", 10) + std::string(20, '\0'), gifOf(8, 8, {{0, 8}}),
          gifOf(8, 8, {{8, 8, 0}}), gifOf(8, 8, {{8, 8, 1}}), gifOf(8, 8, {{8, 8, 9}}),
          gifOf(8, 8, {{8, 8, 13}, {8, 8}})}) {
        EXPECT_FALSE(pictureSize(bytes)) << bytes.size() << " bytes";
    }
}

TEST(PictureDecoding, AGifOfHostileDataIsReadWithinItsBytesAndItsFrame) {
    // What the fuzzer found: SDL_image's reader overruns its stack on it, which the
    // sanitizers report as a bad free.
    const std::string found = std::string("\x47\x49\x46\x38\x39\x61\x08\x00\x08\x00\x00\x00\x00\x2c"
                                          "\x00\x00\x00\x01\x00\x01\x00\x01\x00\x00"
                                          "\x2c\x00\x00\xff\xff\x47\x49\x46\x38\x39\x61\x08\x00\x00"
                                          "\x01\x00\x01\x00\x21\x00\x01\x00\x01\x00"
                                          "\x01\x00\x01\x00\x01\x00\x01\x00\x01\x00\x01\x01\x01\x00"
                                          "\x01\x00\x01\x00\x01\x00\x01\x00\x01\x00"
                                          "\x01\x00\x01\x00\x01\xff\x00\x00\x00\x01\x00",
                                          83);
    EXPECT_FALSE(decodeImage(found, 512).ok) << "its frame's code size is 0";
    // Frames of every code size and garbage for data, which the sanitizers watch.
    std::mt19937 rng(7);
    // Seven code sizes with 50 frames each make 350 pictures, every second one interlaced.
    for (int codeSize = 2; codeSize <= 8; ++codeSize) {
        for (int i = 0; i < 50; ++i) {
            std::string g = gifOfPixels(24, 24, {}, codeSize, i % 2 == 1);
            std::string garbage(size_t(1 + rng() % 300), '\0');
            for (char& c : garbage) {
                c = char(rng());
            }
            // The last three bytes make way for one data block: a length byte, then the garbage.
            // The length stops at 255, the most one byte can hold, so with 300 bytes of garbage
            // the remaining 45 are read as whatever follows the block.
            g = g.substr(0, g.size() - 3) + char(std::min<size_t>(garbage.size(), 255)) + garbage;
            ImageResult r = decodeImage(g, 512);
            ASSERT_TRUE(r.ok) << "a frame of garbage is still a frame, of colour 0 where it fails";
            EXPECT_EQ(r.image->width, 24);
        }
    }
}

// The pixels as colour indices, row by row.
std::vector<int> indicesOf(const ImageResult& r) {
    // This holds only for surfaces of one byte per pixel. Rows are found by the pitch, which can
    // be larger than the width.
    auto* s = static_cast<SDL_Surface*>(r.image->pixels.get());
    std::vector<int> out;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            out.push_back(static_cast<const Uint8*>(s->pixels)[y * s->pitch + x]);
        }
    }
    return out;
}

TEST(PictureDecoding, AGifDecodesToTheIndicesItCodesAsSdlImageReadsThem) {
    struct Case {
        const char* what;
        int w, h, codeSize, colours;
        bool interlaced;
    };
    std::mt19937 rng(11);
    for (const Case& c : {
             Case{"few colours, long runs: codes of every width", 300, 200, 2, 2, false},
             {"many colours: the table fills and is cleared", 300, 300, 8, 256, false},
             {"interlaced rows", 37, 29, 4, 16, true},
             {"one pixel", 1, 1, 2, 4, true},
         }) {
        std::vector<int> rows(size_t(c.w) * c.h);
        for (size_t i = 0; i < rows.size(); ++i) {
            // With two colours the index changes every 97 pixels: 0 for pixels 0 to 96, then 1 for
            // 97 to 193. That gives the long runs; otherwise the indices are random and repeat
            // little.
            rows[i] = c.colours <= 2 ? int((i / 97) % 2) : int(rng() % unsigned(c.colours));
        }
        // An interlaced GIF sends rows 0, 8, 16..., 4, 12..., 2, 6..., 1, 3...
        std::vector<int> sent;
        for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            // Each pair is one pass over the picture. Interlaced, the four passes over 29 rows
            // take 4, 4, 7 and 14 of them, which covers each row once. Not interlaced, the first
            // pass takes all rows in order and the others start at the height, so they add
            // nothing.
            for (int y = c.interlaced ? start : (start == 0 ? 0 : c.h); y < c.h;
                 y += c.interlaced ? step : 1) {
                sent.insert(sent.end(), rows.begin() + y * c.w, rows.begin() + (y + 1) * c.w);
            }
        }
        const std::string g = gifOfPixels(c.w, c.h, sent, c.codeSize, c.interlaced);
        ImageResult r = decodeImage(g, 512);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
        // The result is compared with the rows in picture order and not in the order sent, so
        // interlaced rows must have been put back in their places.
        EXPECT_EQ(indicesOf(r), rows) << c.what;

        // The stream reads straight from the string without copying it, so the string has to
        // outlive it. The loader leaves the stream open, which is why it is closed here.
        SDL_RWops* in = SDL_RWFromConstMem(g.data(), int(g.size()));
        SDL_Surface* theirs = IMG_LoadGIF_RW(in);
        SDL_RWclose(in);
        ASSERT_NE(theirs, nullptr) << c.what;
        ImageResult sdl;
        sdl.image = std::make_shared<Image>();
        // The surface is wrapped in an image so that indicesOf() can read it, and the deleter
        // frees it at the end of each round.
        sdl.image->pixels = std::shared_ptr<void>(
            theirs, [](void* p) { SDL_FreeSurface(static_cast<SDL_Surface*>(p)); });
        EXPECT_EQ(indicesOf(sdl), rows) << c.what << ": SDL_image reads the same";
    }
}

TEST(PictureDecoding, AGifsTransparentColourIsItsColourKey) {
    // The length is given because the text has zero bytes in it.
    const std::string control("!\xf9\x04\x01\x00\x00\x05\x00", 8);
    ImageResult r = decodeImage(gifOfPixels(4, 4, std::vector<int>(16, 5), 3, false, control), 512);
    ASSERT_TRUE(r.ok) << r.error;
    Uint32 key = 0;
    // SDL_GetColorKey returns 0 only if the surface has a key, so this check comes before the
    // value is compared.
    EXPECT_EQ(SDL_GetColorKey(static_cast<SDL_Surface*>(r.image->pixels.get()), &key), 0);
    EXPECT_EQ(key, 5u);
}

TEST(PictureDecoding, RefusesAPictureThatWouldDecodeOverTheBoundBeforeDecodingIt) {
    struct Case {
        const char* what;
        std::string bytes;
        long side; // the side the refusal names
    };
    // The bound holds for each side by itself: 513 x 10 is refused although it has few pixels. The
    // error must name the side that was too long, which shows that the size was the reason for the
    // refusal.
    for (const Case& c : {
             Case{"png claiming 513", pngClaiming(513, 10), 513},
             {"png claiming 16000", pngClaiming(16000, 16000), 16000},
             // The icon of 288 bytes that unpacked to 400 MB.
             {"gif of a 16 x 16 screen whose frame is 20000 x 20000",
              gifOf(16, 16, {{20000, 20000, 7, 64}}), 20000},
             {"gif frame just over the bound", gifOf(16, 16, {{513, 4}}), 513},
         }) {
        ImageResult r = decodeImage(c.bytes, 512);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.image) << c.what;
        EXPECT_NE(r.error.find(std::to_string(c.side)), std::string::npos)
            << c.what << ": " << r.error;
    }
    EXPECT_FALSE(decodeImage(pngClaiming(0, 10), 512).ok) << "a picture of no pixels";
    EXPECT_FALSE(decodeImage("<svg width='10' height='10'/>", 512).ok) << "pictures only";
}

TEST(PictureDecoding, DecodesPicturesWithinTheBoundAtTheSizeTheyDecodeTo) {
    struct Case {
        const char* what;
        std::string bytes;
        int width, height;
    };
    // A side of exactly 512 is still accepted. The frame that is cut short also counts as decoded
    // and keeps its full 40 x 40 size.
    for (const Case& c : {
             Case{"png at the bound", pictureOf(512, 300), 512, 300},
             {"jpeg", pictureOf(64, 48, PictureKind::Jpeg), 64, 48},
             {"gif", gifOf(32, 24, {{32, 24}}), 32, 24},
             {"gif frame wider than its screen", gifOf(16, 16, {{300, 20}}), 300, 20},
             {"gif frame cut short", gifOf(40, 40, {{40, 40, 7, 100}}), 40, 40},
         }) {
        ImageResult r = decodeImage(c.bytes, 512);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
        EXPECT_EQ(r.image->width, c.width) << c.what;
        EXPECT_EQ(r.image->height, c.height) << c.what;
    }
}

TEST(PictureDecoding, DecodesABodyOnlyAsTheKindItWasMeasuredAs) {
    // Starts as a JPEG of 257 x 257 but is none: SDL_image, left to guess the kind, would
    // look on through its other readers and draw the SVG that follows at its own size.
    const std::string fake = "\xff\xd8\xff\xc0\x01\x11\x08\x01\x01\x01\x01\x01"
                             "<svg xmlns='http://www.w3.org/2000/svg' width='9000' height='9000'/>";
    // The size must be readable, and 257 is within the bound of 512, so the refusal below has to
    // come from the decoding and not from the size check.
    ASSERT_TRUE(pictureSize(fake));
    ImageResult r = decodeImage(fake, 512);
    EXPECT_FALSE(r.ok) << "decoded to " << (r.image ? r.image->width : 0);
}

} // namespace
} // namespace engine::download
