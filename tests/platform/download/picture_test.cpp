#include "platform/download/decode_picture.h"
#include "platform/download/picture_size.h"
#include "support/pictures.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine::download {
namespace {

using lockroom_test::GifFrame;
using lockroom_test::gifOf;
using lockroom_test::PictureKind;
using lockroom_test::pictureOf;
using lockroom_test::pngClaiming;

// A comment extension whose text is a frame of 20000 x 20000, which a reader must skip.
const std::string kCommentLikeAFrame =
    std::string("!\xfe\x0b,\0\0\0\0\x20\x4e\x20\x4e\0\x07\0", 16);

TEST(PictureSize, GivesTheSizeAPictureDecodesToWithoutDecodingIt) {
    // GIF by hand: the screen's size follows the signature, low byte first.
    const std::string gifScreen =
        std::string("GIF89a") + "\x2c\x01\xc8\x00" + std::string(20, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        long width, height;
    };
    for (const Case& c : {
             Case{"png", pictureOf(7, 5), 7, 5},
             {"jpeg", pictureOf(33, 21, PictureKind::Jpeg), 33, 21},
             {"png claiming 16000", pngClaiming(16000, 16000), 16000, 16000},
             {"a gif's screen, without a frame", gifScreen, 300, 200},
             {"a gif frame the size of its screen", gifOf(32, 24, {{32, 24}}), 32, 24},
             {"a gif frame wider than its screen", gifOf(16, 16, {{600, 20}}), 600, 20},
             {"a gif frame of 20000 in a screen of 16", gifOf(16, 16, {{20000, 20000, 7, 64}}),
              20000, 20000},
             {"a gif frame the reader skips for its code size, then a huge one",
              gifOf(16, 16, {{8, 8, 13}, {20000, 300, 7, 64}}), 20000, 300},
             {"a gif frame of no pixels, then a huge one",
              gifOf(16, 16, {{0, 8}, {300, 20000, 7, 64}}), 300, 20000},
             {"only the first frame made counts: the reader stops there",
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
    for (const std::string& bytes :
         {std::string(), std::string("<svg width='99999' height='99999'/>"),
          std::string("BM") + std::string(60, '\x10'), png.substr(0, 20), jpeg.substr(0, 40),
          std::string("\xff\xd8\xff\xe0\x00\x01", 6), std::string("GIF89a\x01", 7)}) {
        EXPECT_FALSE(pictureSize(bytes)) << bytes.size() << " bytes";
    }
}

TEST(PictureDecoding, RefusesAPictureThatWouldDecodeOverTheBoundBeforeDecodingIt) {
    struct Case {
        const char* what;
        std::string bytes;
        long side; // the side the refusal names
    };
    for (const Case& c : {
             Case{"png claiming 513", pngClaiming(513, 10), 513},
             {"png claiming 16000", pngClaiming(16000, 16000), 16000},
             // The icon of 288 bytes that unpacked to 400 MB.
             {"gif of a 16 x 16 screen whose frame is 20000 x 20000",
              gifOf(16, 16, {{20000, 20000, 7, 64}}), 20000},
             {"gif whose huge frame follows one the reader skips",
              gifOf(16, 16, {{8, 8, 13}, {20000, 20000, 7, 64}}), 20000},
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
    ASSERT_TRUE(pictureSize(fake));
    ImageResult r = decodeImage(fake, 512);
    EXPECT_FALSE(r.ok) << "decoded to " << (r.image ? r.image->width : 0);
}

} // namespace
} // namespace engine::download
