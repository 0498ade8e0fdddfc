/*
 * Runs the video player against an HTTP server on a thread of its own, with a harness that
 * supplies the stage and a browser that records opened addresses. A load fetches the still over a
 * real connection and reports through a callback, which the fixture collects in one event list.
 * Tests load, wait for the client to go idle, then look at the events, the view and the opened
 * pages. The server must be running before a load, and everything that uses the HTTP client has to
 * go before the client does.
 */
#include "platform/leaves.h"
#include "platform/sdl/http.h"
#include "platform/sdl/video.h"
#include "platform/testing/harness.h"
#include "support/pictures.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

namespace engine::sdl {
namespace {

// The player against a local server that has the still of one video, "walk-1".
class WebVideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        still = lockroom_test::pictureOf(480, 360, lockroom_test::PictureKind::Jpeg);
        server.Get("/vi/walk-1/hqdefault.jpg",
                   [this](const httplib::Request&, httplib::Response& res) {
                       res.set_content(still, "image/jpeg");
                   });
        // An answer that arrives properly but cannot be decoded as a picture, as opposed to an id
        // without a route, which fails at the request.
        server.Get("/vi/broken/hqdefault.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>no</html>", "text/html");
        });
        // Binding comes before the thread starts, so the port is known and local() can be used at
        // once.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits until the server really listens; otherwise the first request, or the stop() of a
        // very short test, could come too early.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        http.emplace();
        Ports ports;
        // The harness gets a plain pointer to the client, which is why TearDown resets it before
        // http.
        ports.http = &*http;
        harness = std::make_unique<testkit::Harness>(ports, 800, 480);
        harness->stage().addChild(std::make_shared<DisplayObject>());
        player = std::make_unique<WebVideoPlayer>(*http, harness->browser());
    }
    void TearDown() override {
        player.reset();
        harness.reset();
        // The client first: the server waits for the connections it keeps open.
        http.reset();
        server.stop();
        // A std::thread destroyed while still joinable ends the program, so the join must follow
        // stop(), which makes the listening call return.
        thread.join();
    }
    std::string local() const { return "http://127.0.0.1:" + std::to_string(port); }
    // The first address leads to the page to be opened, the second to the still.
    VideoSource source(const std::string& id) const { return {local(), local(), id}; }
    void load(const VideoSource& s) {
        // Every load appends to the same list, so events of an earlier load would show up among
        // those of a later one.
        player->load(s, [this](VideoEvent e) { events.push_back(e); });
    }
    void settle() {
        // The answers come over real sockets, so real time has to pass; the limit keeps a stuck
        // request from hanging the test.
        harness->runRealTime([this] { return http->pending() == 0; }, 10000);
    }
    // Loads walk-1 and puts its view on the stage at 650 x 450.
    void loadAndShow() {
        load(source("walk-1"));
        settle();
        // Compares the whole list, so a missing, repeated or extra event fails here. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(events, (std::vector<VideoEvent>{VideoEvent::Initialised, VideoEvent::Ready}));
        std::shared_ptr<DisplayObject> view = player->takeView();
        ASSERT_TRUE(view);
        harness->root()->addChild(view);
        player->setSize(650, 450);
    }

    std::optional<CurlHttp> http;
    httplib::Server server;
    std::string still;
    int port = 0;
    std::thread thread;
    std::unique_ptr<testkit::Harness> harness;
    std::unique_ptr<WebVideoPlayer> player;
    std::vector<VideoEvent> events;
};

TEST_F(WebVideoPlayerTest, IsReadyWithTheStillFittedIntoItsSizeAndAPlayControl) {
    loadAndShow();
    EXPECT_TRUE(player->loaded());
    EXPECT_FALSE(player->takeView()) << "the view is handed over once";
    Rect bounds = harness->find("player")->boundsOrEmpty();
    EXPECT_DOUBLE_EQ(bounds.w, 650);
    EXPECT_DOUBLE_EQ(bounds.h, 450);
    Rect still = harness->find("player.still")->boundsOrEmpty();
    EXPECT_DOUBLE_EQ(still.w, 600) << "480 x 360 kept at its shape";
    EXPECT_DOUBLE_EQ(still.h, 450);
    // At height 450 the still is 450 × 480 / 360 = 600 wide, and the 50 pixels left over are split
    // evenly: (650 - 600) / 2 = 25.
    EXPECT_DOUBLE_EQ(still.x, 25);
    EXPECT_TRUE(harness->tap("player.playBtn")) << harness->blockedReason("player.playBtn");
}

TEST_F(WebVideoPlayerTest, PlayOpensThePageOverHttpsAtTheCuedTimeAndPlaysNothingItself) {
    loadAndShow();
    // The source was given with http, yet the page must open with https on the same host and port.
    const std::string page = "https://127.0.0.1:" + std::to_string(port) + "/watch?v=walk-1";
    ASSERT_TRUE(harness->tap("player.playBtn"));
    EXPECT_TRUE(player->playing());
    EXPECT_EQ(events.back(), VideoEvent::StateChange);

    player->destroy();
    EXPECT_FALSE(player->playing()) << "destroy ends the playback";
    // Cueing works after destroy() without another load, and the second argument ends up in the
    // address as "&t=1s".
    player->cueVideoById("walk-1", 1);
    EXPECT_FALSE(player->playing()) << "cueing waits for play";
    EXPECT_EQ(player->pageAddress(), page + "&t=1s");
    ASSERT_TRUE(harness->tap("player.playBtn"));
    // Exactly two pages, one for each tap: neither destroying nor cueing may open one, and the
    // first carries no time.
    EXPECT_EQ(harness->browser().opened, (std::vector<std::string>{page, page + "&t=1s"}));
}

TEST_F(WebVideoPlayerTest, AStillThatCannotBeHadFailsTheLoadForGood) {
    struct Case {
        const char* what;
        VideoSource source;
    };
    const std::string refusing = "http://127.0.0.1:1";
    for (const Case& c : {Case{"no such video", source("missing")},
                          {"not a picture", source("broken")},
                          {"server refuses", {local(), refusing, "walk-1"}},
                          {"service not on the web", {"ftp://host", local(), "walk-1"}},
                          {"id that is no id", source("walk-1&x=1")}}) {
        // One player goes through all the cases, so the list is emptied to keep one case's failure
        // from counting for the next.
        events.clear();
        load(c.source);
        settle();
        EXPECT_EQ(events, std::vector<VideoEvent>{VideoEvent::Failed}) << c.what;
        EXPECT_FALSE(player->loaded()) << c.what;
        EXPECT_FALSE(player->takeView()) << c.what;
    }
    EXPECT_TRUE(harness->browser().opened.empty());
}

TEST_F(WebVideoPlayerTest, ALoadDropsTheAnswerOfTheLoadBeforeIt) {
    // No settle() here: the second load starts while the first may still be waiting. If the first
    // one's failure were reported, the exact event list checked in loadAndShow() would not match.
    load(source("missing"));
    loadAndShow();
}

} // namespace
} // namespace engine::sdl
