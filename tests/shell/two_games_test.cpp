// Two apps side by side in one process, as two tests or a test beside a play: each has its
// own game state and settings, and what is played in one is not seen in the other.
#include "support/game_fixture.h"

namespace {

using lockroom_test::gameLibrary;

TEST(TwoGames, SideBySideShareNothing) {
    engine::testkit::Harness first, second;
    shell::Game a(first.stage(), gameLibrary()), b(second.stage(), gameLibrary());
    a.settings().set(shell::Settings::kVideoId, "only-in-the-first");
    for (auto* h : {&first, &second}) {
        h->advance(100);
        ASSERT_TRUE(h->tap("gameAll.playbtn"));
        ASSERT_TRUE(h->tap("gameAll.skipbtn"));
        h->advance(100);
    }
    ASSERT_TRUE(first.tap("gameAll.games.m1"));
    ASSERT_TRUE(first.tap("gameAll.games.**.bowl"));
    first.advance(1000);

    EXPECT_TRUE(a.state().bowlTaken);
    EXPECT_FALSE(b.state().bowlTaken) << "the second game's state is its own";
    EXPECT_EQ(second.findAs<engine::Clip>("gameAll.games")->currentLabel(), "main");
    EXPECT_NE(b.settings().get(shell::Settings::kVideoId), "only-in-the-first");
    EXPECT_GT(a.state().secondsPlayed, 0);
    second.advance(3000);
    EXPECT_NE(a.state().secondsPlayed, b.state().secondsPlayed) << "each clock runs on its own";
}

} // namespace
