#include "app_root.h"

#include "game_shell.h"
#include "settings.h"

#include "platform/stage.h"

namespace shell {

using engine::EventType;

AppRoot::AppRoot() {
    addFrameScript(1, [this] { startUp(); });
}

GameShell* AppRoot::gameAll() const {
    return childAs<GameShell>("gameAll");
}

void AppRoot::startUp() {
    stop();
    // The stage never scales content by itself and its origin is the top-left corner, so
    // the layout below is the only scaling there is.
    engine::Stage* s = stage();
    s->addListener(
        EventType::Resize, "resizeBg", [this](engine::Event&) { scaleSetting(); }, this);
    scaleSetting();

    urlPath = Settings::current().probeAddress();
    engine::Handle<AppRoot> self(this);
    if (auto* http = s->ports().http) {
        http->getText(urlPath, [self](const engine::HttpResult& r) {
            AppRoot* root = self.get();
            if (!root || !root->probeListening_) {
                return;
            }
            if (r.ok) {
                root->checkConnection();
            } else {
                root->failureConnection();
            }
        });
    }
    netStatus = kPending;
    checkNetStatus();
    wthrw = false;
    sndVar = false;
}

void AppRoot::scaleSetting() {
    engine::Stage* s = stage();
    if (!s) {
        return;
    }
    double W = s->stageWidth(), H = s->stageHeight();
    DisplayObject* game1 = child("game1");
    DisplayObject* game2 = child("game2");
    DisplayObject* ref = child("ref");
    DisplayObject* aclip = child("aclip");
    DisplayObject* shellClip = child("gameAll");
    if (game2 && ref) {
        game2->setPosition(ref->x(), ref->y());
        game2->setWidth(W);
        game2->setHeight(H - ref->y());
    }
    if (!game1) {
        return;
    }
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

void AppRoot::checkConnection() {
    netStatus = kReached;
    ratingGameFun();
}

void AppRoot::failureConnection() {
    netStatus = kFailed;
    remNetStatus();
}

void AppRoot::ratingGameFun() {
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
        switch (e) {
        case engine::RatingEvent::DidRate:
            root->onDidRate();
            break;
        case engine::RatingEvent::DeclinedToRate:
            root->onDeclinedToRate();
            break;
        case engine::RatingEvent::WillNeverRate:
            root->onWillNeverRate();
            break;
        case engine::RatingEvent::Displayed:
            root->onRateDisplayed();
            break;
        }
    });
    ratingReady_ = true;
}

void AppRoot::onDidRate() {
    if (engine::RatingService* rating = stage()->ports().rating) {
        rating->setAutoPrompt(false);
    }
}

void AppRoot::RatingPopup() {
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
