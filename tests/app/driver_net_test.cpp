/*
 * Runs driver scripts against a game whose network probe goes to an HTTP server started by the
 * fixture on a free local port. The server answers from its own thread, after a delay that a test
 * can choose, while the game and the driver run on the test's thread. A test sets the delay, calls
 * start() to build the game, then plays one or more scripts against that same game and checks the
 * status and the printed output.
 */
#include "support/game_fixture.h"

#include "app/driver.h"
#include "platform/sdl/http.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

// The driver against the game talking to a real HTTP server on this machine.
class DriverOverHttp : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/amfphp/gateway.php", [this](const httplib::Request&, httplib::Response& res) {
            // Sleeps in steps of 25 ms, so 1000 gives 40 steps, and looks at stopping before each
            // one so that a stalled answer does not hold up the teardown.
            for (int i = 0; i < stallMs / 25 && !stopping; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            res.set_content("gateway", "text/plain");
        });
        int port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // listen_after_bind() blocks until the server stops, so it needs a thread of its own; the
        // port is already known from the bind.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        settings.set(shell::Settings::kProbeServer, "http://127.0.0.1:" + std::to_string(port));
    }
    // The game goes before the harness whose stage it uses, and the harness before the HTTP port
    // it was given. The joinable check covers a SetUp that failed before the thread began.
    void TearDown() override {
        game.reset();
        harness.reset();
        http.reset();
        stopping = true;
        server.stop();
        if (thread.joinable()) {
            thread.join();
        }
    }
    // Kept apart from SetUp so that a test can set stallMs before the game exists.
    void start() {
        http = std::make_unique<engine::sdl::CurlHttp>();
        engine::Ports ports;
        ports.http = http.get();
        harness = std::make_unique<engine::testkit::Harness>(ports, 800, 480);
        game =
            std::make_unique<shell::Game>(harness->stage(), lockroom_test::gameLibrary(), settings);
    }
    int play(const std::string& script) {
        out.str("");
        app::Driver driver(*harness, out, nullptr);
        std::istringstream in(script);
        return driver.run(in);
    }

    shell::Settings settings;
    httplib::Server server;
    std::thread thread;
    std::atomic<int> stallMs{0};
    std::atomic<bool> stopping{false};
    std::unique_ptr<engine::sdl::CurlHttp> http;
    std::unique_ptr<engine::testkit::Harness> harness;
    std::unique_ptr<shell::Game> game;
    std::ostringstream out;
};

TEST_F(DriverOverHttp, WaitNetLetsTheProbeAnswerAndTheRatingPromptIsTappedByItsPath) {
    start();
    int status = play("expect field netStatus 0\n"
                      "wait net\n"
                      "expect field netStatus 1\n"
                      "key back\n"
                      "tap gameAll.exitBg.conBtn\n"
                      "key back\n"
                      "expect ratingPrompt visible\n"
                      "dump ratingPrompt\n"
                      "tap gameAll.exitBg.conBtn\n");
    EXPECT_EQ(status, 1) << "the prompt covers the game";
    EXPECT_NE(out.str().find("     ratingPrompt : RatingPromptMc frame 1/1"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("       rateBtn : "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("gameAll.exitBg.conBtn is covered at (294, 297) by ratingPrompt"),
              std::string::npos)
        << out.str();

    // The game carries on from the failed script, with the prompt still up; once it is answered,
    // the button it covered can be tapped.
    status = play("tap ratingPrompt.rateBtn\n"
                  "expect gameAll.exitBg visible\n"
                  "tap gameAll.exitBg.conBtn\n");
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_FALSE(game->ratingPrompt()->showing());
    ASSERT_EQ(harness->browser().opened.size(), 1u);
    EXPECT_EQ(harness->browser().opened[0], game->settings().get(shell::Settings::kRatingsPage));
}

TEST_F(DriverOverHttp, WaitNetIsBoundedInRealTimeWhileTheGameClockFollowsIt) {
    // Five times the 200 ms bound below, so the wait runs out before the answer comes.
    stallMs = 1000;
    start();
    int64_t clockBefore = harness->stage().nowMs();
    auto realBefore = std::chrono::steady_clock::now();
    EXPECT_EQ(play("wait net 200\n"), 1);
    auto realMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - realBefore)
                      .count();
    EXPECT_NE(out.str().find("FAIL 1: wait net 200: 1 HTTP request(s) still pending after 200 ms "
                             "of real time"),
              std::string::npos)
        << out.str();
    int64_t ran = harness->stage().nowMs() - clockBefore;
    EXPECT_GE(ran, 100) << "the game ran while it waited";
    EXPECT_LE(ran, realMs + 40) << "the game clock never runs ahead of real time";

    // Running out of time did not drop the request: the status is still 0, and a second wait on
    // the same request sees it become 1.
    EXPECT_EQ(play("expect field netStatus 0\n"
                   "wait net\n"
                   "expect field netStatus 1\n"),
              0)
        << out.str();
}

} // namespace
