#pragma once

#include "platform/clip.h"
#include "platform/library.h"
#include "platform/ports.h"
#include "platform/stage.h"

#include <functional>
#include <string>

namespace shell {

// Our own app-rating prompt: a modal panel drawn above the whole game. It keeps its counts
// in memory only.
//
// The three thresholds it is configured with, in order:
//   1. launches: how many launches must have been signalled (this one included) before a
//      signal may show the prompt; after "Ask Me Later" the count starts again;
//   2. days since first launch: how long after the service was created the prompt may
//      first show;
//   3. days after "Ask Me Later": how long after that answer it may show again.
// "Rate Now" opens the app's ratings page; "Don't ask again" ends prompting for good, as
// does turning automatic prompting off.
class RatingPrompt : public engine::RatingService {
public:
    static constexpr const char* kClassName = "RatingPromptMc";
    // The panel's instance name on the stage, so that scripts reach its buttons by path
    // (ratingPrompt.rateBtn).
    static constexpr const char* kInstanceName = "ratingPrompt";
    struct Names {
        static constexpr const char* kTitle = "title";
        static constexpr const char* kMessage = "message";
        static constexpr const char* kRate = "rateBtn";
        static constexpr const char* kLater = "laterBtn";
        static constexpr const char* kNever = "neverBtn";
        static constexpr const char* kLabel = "label"; // a button's text
    };

    RatingPrompt(engine::Stage& stage, engine::ClipLibrary& library, std::string ratingsPage,
                 std::function<double()> nowDays = {});
    ~RatingPrompt() override;

    bool available() const override { return true; }
    void configure(const engine::RatingConfig& config,
                   std::function<void(engine::RatingEvent)> events) override;
    void signalLaunch() override;
    void showRatingsPageNow() override;
    void setAutoPrompt(bool on) override { autoPrompt_ = on; }

    // Closes a showing prompt as "Ask Me Later" does.
    void askLater() {
        if (showing()) {
            answer(engine::RatingEvent::DeclinedToRate);
        }
    }

    bool autoPrompt() const { return autoPrompt_; }
    bool showing() const { return panel_.get() != nullptr; }
    int launches() const { return launches_; }

private:
    void show();
    void close();
    void answer(engine::RatingEvent e);
    void fitToStage();
    bool mayPrompt() const;

    engine::Stage& stage_;
    engine::ClipLibrary& library_;
    std::string ratingsPage_;
    std::function<double()> nowDays_;
    engine::RatingConfig config_;
    std::function<void(engine::RatingEvent)> events_;
    bool configured_ = false;
    bool autoPrompt_ = true;
    bool never_ = false;
    int launches_ = 0;
    double firstLaunchDay_ = 0;
    double laterDay_ = -1;
    engine::Handle<engine::Clip> panel_;
};

} // namespace shell
