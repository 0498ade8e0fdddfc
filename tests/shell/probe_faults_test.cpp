#include "support/fault_server.h"
#include "support/game_fixture.h"

#include "platform/sdl/http.h"

namespace {

using lockroom_test::FaultServer;

struct ProbeFault {
    const char* fault; // a FaultServer answer, or "refused"
    shell::AppRoot::Probe status;
};

void PrintTo(const ProbeFault& f, std::ostream* out) {
    *out << f.fault;
}

// The probe against every way a server goes wrong: it settles on a status, frames go on
// meanwhile, and the game plays on after it.
class ProbeFaults : public ::testing::TestWithParam<ProbeFault> {
protected:
    void SetUp() override { ASSERT_TRUE(server.listening()); }
    void TearDown() override {
        // The client first: the server waits for the connections it keeps open.
        game.reset();
        harness.reset();
        http.reset();
    }

    FaultServer server;
    std::unique_ptr<engine::sdl::CurlHttp> http;
    std::unique_ptr<engine::testkit::Harness> harness;
    std::unique_ptr<shell::Game> game;
};

TEST_P(ProbeFaults, SettleWithoutHoldingAFrameUpAndThePlayGoesOn) {
    const ProbeFault& f = GetParam();
    shell::Settings settings;
    settings.set(shell::Settings::kProbeServer, f.fault == std::string("refused")
                                                    ? FaultServer::refusedUrl()
                                                    : server.url(f.fault));
    // A short time limit, so that the slow answers fail within the test.
    http = std::make_unique<engine::sdl::CurlHttp>(
        engine::sdl::HttpLimits{std::chrono::milliseconds(1200)});
    engine::Ports ports;
    ports.http = http.get();
    harness = std::make_unique<engine::testkit::Harness>(ports, 800, 480);
    game = std::make_unique<shell::Game>(harness->stage(), lockroom_test::gameLibrary(), settings);

    lockroom_test::FrameWatch watch;
    ASSERT_TRUE(watch.run(
        *harness, [&] { return http->pending() == 0; }, 8000))
        << "the probe never settled";
    EXPECT_EQ(game->root()->probeStatus(), f.status);
    EXPECT_LT(watch.longest, lockroom_test::kHeldUpFrame) << "a frame was held up";
    EXPECT_TRUE(harness->tap("gameAll.playbtn").ok);
    EXPECT_EQ(harness->findAs<shell::GameShell>("gameAll")->currentLabel(), "how");
}

// Only the answer's success counts: any body of a good answer reaches the server.
INSTANTIATE_TEST_SUITE_P(
    Faults, ProbeFaults,
    ::testing::Values(ProbeFault{"refused", shell::AppRoot::Probe::Failed},
                      ProbeFault{FaultServer::kNever, shell::AppRoot::Probe::Failed},
                      ProbeFault{FaultServer::kDrip, shell::AppRoot::Probe::Failed},
                      ProbeFault{FaultServer::kNotFound, shell::AppRoot::Probe::Failed},
                      ProbeFault{FaultServer::kServerError, shell::AppRoot::Probe::Failed},
                      ProbeFault{FaultServer::kRedirectLoop, shell::AppRoot::Probe::Failed},
                      ProbeFault{FaultServer::kHuge, shell::AppRoot::Probe::Failed},
                      ProbeFault{FaultServer::kMalformed, shell::AppRoot::Probe::Reached},
                      ProbeFault{FaultServer::kText, shell::AppRoot::Probe::Reached}),
    [](const ::testing::TestParamInfo<ProbeFault>& info) {
        std::string name = info.param.fault;
        return std::isdigit(static_cast<unsigned char>(name[0])) ? "http" + name : name;
    });

} // namespace
