/*
 * Checks that a picture's size can be read from its header alone, and that this reading keeps
 * oversize pictures from the decoder. The first two tests feed byte strings to pictureSize, both
 * ones with a known size and ones that must give none. The third passes decodeImage a bound and
 * looks for the refused side in its error. The last takes the same refusal through CurlHttp and a
 * local server, where one refused picture must not disturb the other request.
 */
#include "platform/sdl/http.h"
#include "platform/sdl/http_image.h"
#include "platform/sdl/image_header.h"
#include "support/pictures.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

namespace engine::sdl {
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
    // In the GIF, 2c 01 read low byte first is 0x012C, or 300. The literal's own \x00 ends it as a
    // C string, so the height's high byte is the first of the twenty zeros: 0x00C8, or 200.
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
    // Twenty bytes of a PNG hold the signature, the chunk's length and type and the width, but not
    // the height. Where a literal has a zero inside or must end early, its length is passed, since
    // a plain C string would stop at the zero.
    for (const std::string& bytes :
         {std::string(), std::string("<svg width='99999' height='99999'/>"),
          std::string("BM") + std::string(60, '\x10'), png.substr(0, 20), jpeg.substr(0, 40),
          std::string("\xff\xd8\xff\xe0\x00\x01", 6), std::string("GIF89a\x01", 7)}) {
        EXPECT_FALSE(pictureSize(bytes)) << bytes.size() << " bytes";
    }
}

TEST(PictureDecoding, RefusesAPictureOverTheBoundBeforeDecodingIt) {
    EXPECT_TRUE(decodeImage(pictureOf(512, 300), 512).ok);
    // 512 itself was accepted above, so 513 is the first side over the bound.
    for (long side : {513L, 16000L}) {
        ImageResult r = decodeImage(pngClaiming(side, 10), 512);
        EXPECT_FALSE(r.ok) << side;
        EXPECT_FALSE(r.image) << side;
        EXPECT_NE(r.error.find(std::to_string(side)), std::string::npos) << r.error;
    }
    EXPECT_FALSE(decodeImage(pngClaiming(0, 10), 512).ok) << "a picture of no pixels";
    EXPECT_FALSE(decodeImage("<svg width='10' height='10'/>", 512).ok) << "pictures only";
}

TEST(PictureDecoding, AnOversizeIconOverHttpFailsAndTheNextLoadsAsUsual) {
    httplib::Server server;
    const std::string huge = pngClaiming(16000, 16000);
    const std::string small = pictureOf(64, 64, PictureKind::Jpeg);
    server.Get("/huge.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(huge, "image/png");
    });
    server.Get("/small.jpg", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(small, "image/jpeg");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        CurlHttp http;
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        std::vector<ImageResult> results;
        http.getImage(base + "/huge.png", [&](const ImageResult& r) { results.push_back(r); });
        http.getImage(base + "/small.jpg", [&](const ImageResult& r) { results.push_back(r); });
        // The deadline turns a request that never finishes into a failed count below instead of a
        // hanging test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (http.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(results.size(), 2u);
        int good = 0;
        // The two answers may come in either order, so each is told apart by its outcome and not
        // by its index.
        for (const ImageResult& r : results) {
            if (r.ok) {
                ++good;
                EXPECT_EQ(r.image->width, 64);
            } else {
                EXPECT_NE(r.error.find("16000"), std::string::npos) << r.error;
            }
        }
        EXPECT_EQ(good, 1);
    }
    server.stop();
    thread.join();
}

} // namespace
} // namespace engine::sdl
