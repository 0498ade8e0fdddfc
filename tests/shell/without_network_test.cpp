// A game built without the network has no HTTP port, no browser and no video player: it asks
// no server, offers no way to what only a server has, and says why the video is missing.
#include "support/game_fixture.h"

#include "platform/leaves.h"

namespace {

using engine::testkit::Harness;
using lockroom_test::gameLibrary;

// Runs each test twice, once on a harness with a faked network and once on one with none, and
// `missing()` picks the expectations that differ. The parameter goes into the harness when the
// fixture is constructed, so the stage is ready before SetUp builds a game on it and lets 100 ms
// pass. The tests then drive that game by taps and keys and look objects up by path.
class WithoutNetwork : public ::testing::TestWithParam<Harness::Network> {
protected:
    void SetUp() override {
        // The id is set in both runs, so a missing video comes from the network and not from an
        // empty setting.
        settings.set(shell::Settings::kVideoId, "walkthrough");
        game = std::make_unique<shell::Game>(h.stage(), gameLibrary(), settings);
        h.advance(100);
    }
    // The game was built on the harness's stage, so it has to end while `h` still exists.
    void TearDown() override { game.reset(); }
    bool missing() const { return GetParam() == Harness::Network::Missing; }
    // False both for a hidden object and for a path that finds nothing.
    bool shown(const std::string& path) {
        engine::DisplayObject* o = h.find(path);
        return o && o->visibleWithAncestors();
    }
    // Gives the text of the first direct child that is a text field, or "" without one. The path
    // must name an existing object.
    std::string noteText(const std::string& path) {
        for (const auto& c : h.find(path)->children()) {
            if (auto* t = dynamic_cast<engine::TextField*>(c.get())) {
                return t->text();
            }
        }
        return "";
    }

    shell::Settings settings;
    Harness h{GetParam()};
    std::unique_ptr<shell::Game> game;
};

TEST_P(WithoutNetwork, NoServerIsAskedAndNoPromptToRateComes) {
    EXPECT_EQ(h.http().requests().size(), missing() ? 0u : 1u) << "the probe";
    if (!missing()) {
        return;
    }
    EXPECT_EQ(game->root()->probeStatus(), shell::AppRoot::Probe::Failed)
        << "as when the server cannot be reached";
    // The asserts prove that each round really took place, so a prompt that stays away is not due
    // to a lost key or tap.
    for (int launch = 0; launch < 3; ++launch) {
        ASSERT_TRUE(h.key(engine::Key::Back));
        ASSERT_TRUE(h.tap("gameAll.exitBg.conBtn"));
    }
    EXPECT_FALSE(game->ratingPrompt()->showing());
}

TEST_P(WithoutNetwork, TheMoreGamesButtonAndTheStoreLinkGoAndTheVideoIsSaidToBeMissing) {
    ASSERT_TRUE(h.tap("gameAll.playbtn"));
    ASSERT_TRUE(h.tap("gameAll.skipbtn"));
    h.advance(100);
    ASSERT_TRUE(h.tap("gameAll.games.speedControl.helpBut"));
    EXPECT_EQ(shown("gameAll.games.HelpMc.mgame"), !missing());
    ASSERT_TRUE(h.tap("gameAll.games.HelpMc.wthrwMc"));
    h.advance(100);
    if (missing()) {
        EXPECT_TRUE(shown("gameAll.games.wthrough1.vNone"));
        EXPECT_EQ(noteText("gameAll.games.wthrough1.vNone"),
                  "The walkthrough video is not available in this version.");
        EXPECT_FALSE(shown("gameAll.games.wthrough1.vFail"));
        ASSERT_TRUE(h.tap("gameAll.games.wthrough1.wclsBtn")) << "the panel still closes";
    } else {
        EXPECT_FALSE(shown("gameAll.games.wthrough1.vNone"));
    }

    h.findAs<shell::GameShell>("gameAll")->gotoAndStop("cong");
    h.advance(100);
    EXPECT_EQ(shown("gameAll.logoMc"), !missing()) << "the store link on the end screen";
    // Expected in both runs: it proves the end screen came up, so a hidden logoMc cannot be the
    // result of standing elsewhere.
    EXPECT_TRUE(shown("gameAll.plyAgain"));
}

INSTANTIATE_TEST_SUITE_P(Network, WithoutNetwork,
                         ::testing::Values(Harness::Network::Faked, Harness::Network::Missing),
                         [](const ::testing::TestParamInfo<Harness::Network>& info) {
                             // Names the runs, as in
                             // "Network/WithoutNetwork.NoServerIsAskedAndNoPromptToRateComes/Missing",
                             // where gtest would otherwise number them.
                             return info.param == Harness::Network::Missing ? "Missing" : "Faked";
                         });

} // namespace
