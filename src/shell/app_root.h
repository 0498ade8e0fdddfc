#pragma once

#include "platform/clip.h"
#include "platform/ports.h"

#include <string>

namespace shell {

class GameShell;

// The application root: lays the game out over the stage, probes the network once and,
// when the maker's server answers, sets up the rating prompt. Holds app-wide state.
class AppRoot : public engine::Clip {
public:
    static constexpr const char* kClassName = "AppRoot";
    enum NetStatus { kPending = 0, kReached = 1, kFailed = 2 };

    AppRoot();

    int netStatus = kPending;
    bool wthrw = false;
    bool sndVar = false;
    std::string urlPath;

    void scaleSetting();
    void RatingPopup();
    void showRatingsPageNow();
    bool ratingReady() const { return ratingReady_; }
    GameShell* gameAll() const;

private:
    void startUp();
    void checkNetStatus() { probeListening_ = true; }
    void remNetStatus() { probeListening_ = false; }
    void checkConnection();
    void failureConnection();
    void ratingGameFun();
    void onDidRate();
    void onDeclinedToRate() {}
    void onWillNeverRate() {}
    void onRateDisplayed() {}

    bool probeListening_ = false;
    bool ratingReady_ = false;
};

} // namespace shell
