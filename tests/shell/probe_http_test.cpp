/*
 * Sends the start-up probe through CurlHttp to a small server that runs on its own thread, and
 * checks the status the game settles on. A test calls start() with an address and perhaps a time
 * limit, then settle() runs frames until the probe is no longer pending. The handler shares hits,
 * stall and stopping with the test thread, hence the atomics.
 */
#include "support/game_fixture.h"

#include "platform/sdl/http.h"
#include "support/fault_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The probe against a real HTTP server on this machine.
class ProbeOverHttp : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/amfphp/gateway.php", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            if (stall) {
                // Stalls for up to 40 x 25 ms, one second, well past the 300 ms limit of the test
                // that uses it; stopping cuts the wait short at the end.
                for (int i = 0; i < 40 && !stopping; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(25));
                }
            }
            res.set_content("gateway", "text/plain");
        });
        // Binding before the thread starts makes the port known to local() at once, and taking any
        // free one avoids clashes with other programs.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the server listens would leave it listening for good.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void TearDown() override {
        // The client first: the server waits for the connections it keeps open.
        game.reset();
        // The game goes before the harness whose stage it was built on, and the harness before the
        // client its ports point to.
        harness.reset();
        http.reset();
        // Set before stop() so that a handler still stalling leaves within one 25 ms step and does
        // not hold up the join.
        stopping = true;
        server.stop();
        // If the port check in SetUp failed, no thread was started, yet TearDown still runs;
        // joining then would throw.
        if (thread.joinable()) {
            thread.join();
        }
    }
    void start(const std::string& probeServer, engine::sdl::HttpLimits limits = {}) {
        shell::Settings settings;
        // The address has to be in place before the game is built, as the settings are handed to
        // its constructor.
        settings.set(shell::Settings::kProbeServer, probeServer);
        http = std::make_unique<engine::sdl::CurlHttp>(limits);
        engine::Ports ports;
        ports.http = http.get();
        harness = std::make_unique<engine::testkit::Harness>(ports, 800, 480);
        game =
            std::make_unique<shell::Game>(harness->stage(), lockroom_test::gameLibrary(), settings);
    }
    // If five seconds pass without an answer this returns Pending, so the caller's check fails
    // instead of the test hanging.
    shell::AppRoot::Probe settle() {
        harness->waitFor(
            [this] { return game->root()->probeStatus() != shell::AppRoot::Probe::Pending; }, 5000);
        return game->root()->probeStatus();
    }
    std::string local() { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> hits{0};
    std::atomic<bool> stall{false};
    std::atomic<bool> stopping{false};
    std::unique_ptr<engine::sdl::CurlHttp> http;
    std::unique_ptr<engine::testkit::Harness> harness;
    std::unique_ptr<shell::Game> game;
};

TEST_F(ProbeOverHttp, AnAnsweringServerIsReachedOnce) {
    start(local());
    EXPECT_EQ(settle(), shell::AppRoot::Probe::Reached);
    EXPECT_EQ(hits.load(), 1);
    EXPECT_TRUE(game->root()->ratingReady()) << "the rating prompt is set up";
}

TEST_F(ProbeOverHttp, ARefusedConnectionIsAFailure) {
    start(lockroom_test::FaultServer::refusedUrl());
    EXPECT_EQ(settle(), shell::AppRoot::Probe::Failed);
    EXPECT_FALSE(game->root()->ratingReady());
}

TEST_F(ProbeOverHttp, AServerThatNeverAnswersFailsAtTheTimeLimitWhileFramesGoOn) {
    stall = true;
    start(local(), engine::sdl::HttpLimits{std::chrono::milliseconds(300)});
    // Ticks are read before waiting, so a higher count afterwards shows that frames ran while the
    // request was stalled.
    uint64_t ticks = harness->stage().scheduler().ticks();
    EXPECT_EQ(settle(), shell::AppRoot::Probe::Failed);
    EXPECT_GT(harness->stage().scheduler().ticks(), ticks) << "the game kept running";
    EXPECT_EQ(game->root()->probeStatus(), shell::AppRoot::Probe::Failed);
}

} // namespace
