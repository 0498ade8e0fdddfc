#include "platform/download/decode_picture.h"
#include "platform/download/picture_size.h"
#include "support/pictures.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine::download {
namespace {

using lockroom_test::PictureKind;
using lockroom_test::pictureOf;
using lockroom_test::pngClaiming;

TEST(PictureHeader, GivesTheSizeOfPngJpegAndGifWithoutDecoding) {
    // GIF by hand: the logical screen size follows the signature, low byte first.
    const std::string gif = std::string("GIF89a") + "\x2c\x01\xc8\x00" + std::string(20, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        long width, height;
    };
    for (const Case& c : {Case{"png", pictureOf(7, 5), 7, 5},
                          {"jpeg", pictureOf(33, 21, PictureKind::Jpeg), 33, 21},
                          {"gif", gif, 300, 200},
                          {"png claiming 16000", pngClaiming(16000, 16000), 16000, 16000}}) {
        std::optional<PictureSize> size = pictureSize(c.bytes);
        ASSERT_TRUE(size) << c.what;
        EXPECT_EQ(size->width, c.width) << c.what;
        EXPECT_EQ(size->height, c.height) << c.what;
    }
}

TEST(PictureHeader, KnowsNoSizeForOtherFilesOrACutHeader) {
    const std::string png = pictureOf(7, 5);
    const std::string jpeg = pictureOf(9, 9, PictureKind::Jpeg);
    for (const std::string& bytes :
         {std::string(), std::string("<svg width='99999' height='99999'/>"),
          std::string("BM") + std::string(60, '\x10'), png.substr(0, 20), jpeg.substr(0, 40),
          std::string("\xff\xd8\xff\xe0\x00\x01", 6), std::string("GIF89a\x01", 7)}) {
        EXPECT_FALSE(pictureSize(bytes)) << bytes.size() << " bytes";
    }
}

TEST(PictureDecoding, RefusesAPictureOverTheBoundBeforeDecodingIt) {
    EXPECT_TRUE(decodeImage(pictureOf(512, 300), 512).ok);
    for (long side : {513L, 16000L}) {
        ImageResult r = decodeImage(pngClaiming(side, 10), 512);
        EXPECT_FALSE(r.ok) << side;
        EXPECT_FALSE(r.image) << side;
        EXPECT_NE(r.error.find(std::to_string(side)), std::string::npos) << r.error;
    }
    EXPECT_FALSE(decodeImage(pngClaiming(0, 10), 512).ok) << "a picture of no pixels";
    EXPECT_FALSE(decodeImage("<svg width='10' height='10'/>", 512).ok) << "pictures only";
}

} // namespace
} // namespace engine::download
