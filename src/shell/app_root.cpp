/*
 * Fits the game to the stage and finds out once whether the network answers, which decides if the
 * rating prompt is set up. The first frame script lays everything out and sends the probe; its
 * answer ends in Reached, followed by the rating set-up, or in Failed. The two rating calls do
 * nothing until that set-up has finished, so callers need not test for it. attach() must come
 * before the root runs, since the probe address is read from the settings.
 */
#include "app_root.h"

#include "game_shell.h"
#include "settings.h"

#include "platform/stage.h"

namespace shell {

using engine::EventType;

AppRoot::AppRoot() {
    addFrameScript(1, [this] { startUp(); });
}

void AppRoot::attach(state::GameState& state, Settings& settings, RatingPrompt* prompt) {
    state_ = &state;
    settings_ = &settings;
    prompt_ = prompt;
}

GameShell* AppRoot::gameShell() const {
    return childAs<GameShell>(Names::kShell);
}

void AppRoot::startUp() {
    stop();
    // The stage never scales content by itself and its origin is the top-left corner, so
    // the layout below is the only scaling there is.
    engine::Stage* s = stage();
    s->addListener(
        EventType::Resize, "layOut", [this](engine::Event&) { layOut(); }, this);
    layOut();

    // The answer may come after the root is gone, so the callback holds a handle and not a bare
    // this.
    engine::Handle<AppRoot> self(this);
    probe_ = Probe::Pending;
    probeListening_ = true;
    // Built without the network, the game has no way to the server: as when it cannot be
    // reached.
    engine::HttpPort* http = s->ports().http;
    if (!http) {
        onProbeFailed();
        return;
    }
    http->getText(settings().probeAddress(), [self](const engine::HttpResult& r) {
        AppRoot* root = self.get();
        if (!root || !root->probeListening_) {
            return;
        }
        if (r.ok) {
            root->onProbeAnswered();
        } else {
            root->onProbeFailed();
        }
    });
}

void AppRoot::layOut() {
    engine::Stage* s = stage();
    if (!s) {
        return;
    }
    double W = s->stageWidth(), H = s->stageHeight();
    DisplayObject* game1 = child(Names::kDesignSize);
    DisplayObject* game2 = child(Names::kBelowMarker);
    DisplayObject* ref = child(Names::kMarker);
    DisplayObject* aclip = child(Names::kStrip);
    DisplayObject* shellClip = child(Names::kShell);
    if (game2 && ref) {
        // game2 takes what is left of the height below the marker: with H at 600 and the marker at
        // y 500, it becomes 100 high.
        game2->setPosition(ref->x(), ref->y());
        game2->setWidth(W);
        game2->setHeight(H - ref->y());
    }
    if (!game1) {
        return;
    }
    // Setting the size first makes game1 carry the stage's scale, which the strip and the shell
    // copy below; at twice its own width, scaleX reads 2.
    game1->setWidth(W);
    game1->setHeight(H);
    if (aclip) {
        aclip->setScaleX(game1->scaleX());
        aclip->setY(-200);
    }
    if (shellClip) {
        shellClip->setY(0);
        shellClip->setScaleX(game1->scaleX());
        shellClip->setScaleY(game1->scaleY());
    }
}

void AppRoot::onProbeAnswered() {
    probe_ = Probe::Reached;
    setUpRating();
}

void AppRoot::onProbeFailed() {
    probe_ = Probe::Failed;
    // From here on a late answer is dropped by the test in the callback.
    probeListening_ = false;
}

// Without a rating port, or with one that is not available, ratingReady_ stays false and the
// rating calls stay silent.
void AppRoot::setUpRating() {
    engine::RatingService* rating = stage() ? stage()->ports().rating : nullptr;
    if (!rating || !rating->available()) {
        return;
    }
    engine::RatingConfig config{"",
                                "Rate This App",
                                "If you like this app, please rate it!",
                                "Rate Now",
                                "Ask Me Later",
                                "Don't ask again",
                                2,
                                0,
                                0};
    engine::Handle<AppRoot> self(this);
    rating->configure(config, [self](engine::RatingEvent e) {
        AppRoot* root = self.get();
        if (!root) {
            return;
        }
        // The prompt is modal: the game under it waits, as under the exit dialog.
        if (GameShell* shell = root->gameShell()) {
            // Displayed takes the hold and any other event lets it go.
            if (e == engine::RatingEvent::Displayed) {
                shell->pause().hold(PauseReason::RatingPrompt);
            } else {
                shell->pause().release(PauseReason::RatingPrompt);
            }
        }
        // Only a player who rated is never prompted again; the other answers change nothing.
        if (e == engine::RatingEvent::DidRate) {
            engine::Stage* stage = root->stage();
            if (engine::RatingService* rating = stage ? stage->ports().rating : nullptr) {
                rating->setAutoPrompt(false);
            }
        }
    });
    ratingReady_ = true;
}

void AppRoot::signalLaunchToRating() {
    if (ratingReady_) {
        stage()->ports().rating->signalLaunch();
    }
}

void AppRoot::showRatingsPageNow() {
    if (ratingReady_) {
        stage()->ports().rating->showRatingsPageNow();
    }
}

} // namespace shell
