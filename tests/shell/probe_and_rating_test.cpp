/*
 * Follows the start-up request to the server and what hangs on it: the rate button and the rating
 * prompt. Until a good answer arrives, the button opens nothing and Back counts no launch. After
 * it, a Back that raises the exit dialog or closes the walkthrough counts one, and the second
 * launch brings up the prompt. Tests play the server through answerProbe(). The prompt lies on the
 * stage outside the shell, so tests that tap its buttons point the harness root at it and then put
 * the root back.
 */
#include "support/game_fixture.h"

using engine::Key;
using lockroom_test::GameTest;

namespace {

class ProbeAndRating : public GameTest {
protected:
    // A failure is given as status 0 with an error text, as when no connection was made; the
    // frames run afterwards let the game take the answer in.
    void answerProbe(bool ok) {
        h.http().answer(game->settings().probeAddress(),
                        {ok, ok ? 200 : 0, "", ok ? "" : "refused"});
        h.advance(40);
    }
    std::string ratingsPage() { return game->settings().get(shell::Settings::kRatingsPage); }
    // Once the probe is reached, each call makes one launch and leaves the dialog closed for the
    // next. An ASSERT here returns from this helper alone, so the calling test runs on after a
    // failure.
    void backAndContinue() {
        ASSERT_TRUE(h.key(Key::Back));
        if (shown("gameAll.exitBg")) {
            LR_TAP("gameAll.exitBg.conBtn");
        }
    }
};

TEST_F(ProbeAndRating, TheProbeAsksTheMakersServerOnce) {
    auto requests = h.http().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->url, "http://lockroom-games.example/amfphp/gateway.php");
    EXPECT_EQ(root()->probeStatus(), shell::AppRoot::Probe::Pending);
}

TEST_F(ProbeAndRating, TheRateButtonOpensTheRatingsPageOnlyOnceTheServerAnswered) {
    LR_TAP("gameAll.wmc");
    EXPECT_TRUE(h.browser().opened.empty()) << "probe pending";
    answerProbe(true);
    LR_TAP("gameAll.wmc");
    // One page after two taps: the tap made while the probe was pending is dropped, not kept for
    // later.
    ASSERT_EQ(h.browser().opened.size(), 1u);
    EXPECT_EQ(h.browser().opened[0], ratingsPage());
}

TEST_F(ProbeAndRating, AFailedProbeLeavesTheRatingOut) {
    answerProbe(false);
    EXPECT_EQ(root()->probeStatus(), shell::AppRoot::Probe::Failed);
    LR_TAP("gameAll.wmc");
    EXPECT_TRUE(h.browser().opened.empty());
    // Back still raises and leaves the dialog after a failed probe; it just counts no launch.
    backAndContinue();
    EXPECT_EQ(game->ratingPrompt()->launches(), 0);
    EXPECT_TRUE(shown("gameAll.exitBg") == false);
}

TEST_F(ProbeAndRating, ThePromptComesAtTheSecondLaunchAndRateNowEndsItForGood) {
    answerProbe(true);
    backAndContinue();
    EXPECT_FALSE(game->ratingPrompt()->showing()) << "one launch is not enough";
    ASSERT_TRUE(h.key(Key::Back));
    ASSERT_TRUE(game->ratingPrompt()->showing()) << "the second launch prompts";

    // The prompt is the topmost child of the stage, so this lookup holds only while it is showing.
    auto* panel = h.stage().childAt(h.stage().numChildren() - 1);
    auto* title = dynamic_cast<engine::TextField*>(panel->child("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Rate This App");
    auto* message = dynamic_cast<engine::TextField*>(panel->child("message"));
    EXPECT_EQ(message->text(), "If you like this app, please rate it!");
    for (auto [button, label] : {std::pair{"rateBtn", "Rate Now"},
                                 {"laterBtn", "Ask Me Later"},
                                 {"neverBtn", "Don't ask again"}}) {
        auto* f = dynamic_cast<engine::TextField*>(panel->path(std::string(button) + ".label"));
        ASSERT_NE(f, nullptr) << button;
        EXPECT_EQ(f->text(), label);
    }

    // Names are looked up from the harness root, so the panel becomes the root for this tap;
    // nullptr restores the default one that the gameAll paths need.
    h.setRoot(panel);
    LR_TAP("rateBtn");
    h.setRoot(nullptr);
    EXPECT_FALSE(game->ratingPrompt()->showing());
    ASSERT_EQ(h.browser().opened.size(), 1u);
    EXPECT_EQ(h.browser().opened[0], ratingsPage());
    EXPECT_FALSE(game->ratingPrompt()->autoPrompt()) << "rating turns prompting off for good";

    // The second Back also raised the exit dialog, which still stands under the prompt. Left open,
    // it would pass the next Back to the platform and fail backAndContinue().
    LR_TAP("gameAll.exitBg.conBtn");
    // Four launches are twice what would bring the prompt up again if prompting were still on.
    for (int i = 0; i < 4; ++i) {
        backAndContinue();
    }
    EXPECT_FALSE(game->ratingPrompt()->showing());
    LR_TAP("gameAll.wmc");
    // One page came from Rate Now and one from this button.
    EXPECT_EQ(h.browser().opened.size(), 2u) << "the rate button still opens the page";
}

TEST_F(ProbeAndRating, AskMeLaterWaitsForTwoMoreLaunchesAndNeverEndsIt) {
    answerProbe(true);
    backAndContinue();
    ASSERT_TRUE(h.key(Key::Back));
    ASSERT_TRUE(game->ratingPrompt()->showing());
    h.setRoot(h.stage().childAt(h.stage().numChildren() - 1));
    LR_TAP("laterBtn");
    h.setRoot(nullptr);
    LR_TAP("gameAll.exitBg.conBtn");
    // Launch 1 of the new count, so no prompt yet; the Back below is launch 2 and prompts again.
    backAndContinue();
    EXPECT_FALSE(game->ratingPrompt()->showing());
    ASSERT_TRUE(h.key(Key::Back));
    ASSERT_TRUE(game->ratingPrompt()->showing());
    h.setRoot(h.stage().childAt(h.stage().numChildren() - 1));
    LR_TAP("neverBtn");
    h.setRoot(nullptr);
    LR_TAP("gameAll.exitBg.conBtn");
    for (int i = 0; i < 4; ++i) {
        backAndContinue();
    }
    EXPECT_FALSE(game->ratingPrompt()->showing());
    EXPECT_TRUE(h.browser().opened.empty());
}

TEST_F(ProbeAndRating, BackWhileThePromptShowsClosesItAsAskMeLaterAndNothingElse) {
    answerProbe(true);
    backAndContinue();
    ASSERT_TRUE(h.key(Key::Back));
    ASSERT_TRUE(game->ratingPrompt()->showing());
    // Read after the dialog has already stopped the sound, so any further stop would come from the
    // Back that closes the prompt.
    int stops = h.audio().stopAllCount();

    EXPECT_TRUE(h.key(Key::Back)) << "the prompt takes the key";
    EXPECT_FALSE(game->ratingPrompt()->showing());
    EXPECT_EQ(h.app().defaultBacks, 0) << "the app does not quit";
    EXPECT_FALSE(h.app().ended);
    EXPECT_TRUE(shown("gameAll.exitBg")) << "the exit dialog stays as it was";
    EXPECT_EQ(h.audio().stopAllCount(), stops);
    EXPECT_TRUE(h.browser().opened.empty());

    // Closing the prompt left the dialog's latch set, so this press is passed on and counts no
    // launch either; otherwise the next backAndContinue() would already prompt.
    EXPECT_FALSE(h.key(Key::Back))
        << "with the prompt gone, Back under the dialog is the platform's";
    EXPECT_EQ(h.app().defaultBacks, 1);
    h.app().defaultBacks = 0;
    LR_TAP("gameAll.exitBg.conBtn");
    backAndContinue();
    EXPECT_FALSE(game->ratingPrompt()->showing()) << "as after Ask Me Later, the count began again";
    ASSERT_TRUE(h.key(Key::Back));
    EXPECT_TRUE(game->ratingPrompt()->showing());
}

// Back that closes the walkthrough may bring the prompt up over the room itself: the game
// waits under it as it does under the exit dialog, and goes on once it is answered.
TEST_F(ProbeAndRating, ThePromptOverTheGameHoldsItsPlayUntilItIsAnswered) {
    answerProbe(true);
    enterGame();
    // Each pass opens the walkthrough from the help menu and closes it with Back, which counts one
    // launch without raising the exit dialog.
    for (int launch = 1; launch <= 2; ++launch) {
        LR_TAP("gameAll.games.speedControl.helpBut");
        LR_TAP("gameAll.games.HelpMc.wthrwMc");
        ASSERT_TRUE(h.key(Key::Back)) << "Back closes the walkthrough";
    }
    ASSERT_TRUE(game->ratingPrompt()->showing()) << "the second launch prompts";
    ASSERT_FALSE(shown("gameAll.games.wthrough1"));
    // A running clock would add 3 seconds over the 3000 ms below.
    int seconds = state().secondsPlayed;
    h.advance(3000);
    h.swipe(600, 200, 300, 200);
    EXPECT_EQ(sceneClip()->currentLabel(), "main") << "a swipe on the prompt turns no wall";
    EXPECT_EQ(state().secondsPlayed, seconds) << "the clock waits";
    EXPECT_TRUE(shellClip()->pause().playPaused());

    ASSERT_TRUE(h.key(Key::Back)) << "Back answers the prompt";
    EXPECT_FALSE(game->ratingPrompt()->showing());
    EXPECT_FALSE(shellClip()->pause().playPaused());
    // The same swipe as before now turns the wall, which shows that the pause held it back earlier
    // and not a gesture too short to count.
    h.swipe(600, 200, 300, 200);
    EXPECT_EQ(sceneClip()->currentLabel(), "f1");
}

} // namespace
