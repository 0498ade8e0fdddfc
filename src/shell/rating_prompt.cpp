/*
 * Decides when to ask for a rating, shows the panel and acts on the answer. configure() has to
 * come first: signalLaunch() then counts launches and shows the panel once mayPrompt() agrees. A
 * tap on one of the buttons goes to answer(), which closes the panel, updates what mayPrompt()
 * reads where the answer calls for it, and passes the event on to whoever configured the prompt.
 */
#include "rating_prompt.h"

#include "platform/leaves.h"

#include <chrono>

namespace shell {

using engine::Event;
using engine::EventType;
using engine::RatingEvent;

namespace {
double systemDays() {
    using namespace std::chrono;
    // Fractions are kept, so the thresholds measure time passed and not calendar days: 43200
    // seconds count as 0.5.
    return duration<double>(system_clock::now().time_since_epoch()).count() / 86400.0;
}

void setLabel(engine::DisplayObject* root, const std::string& path, const std::string& text) {
    if (auto* f = dynamic_cast<engine::TextField*>(root ? root->path(path) : nullptr)) {
        f->setText(text);
    }
}
} // namespace

RatingPrompt::RatingPrompt(engine::Stage& stage, engine::ClipLibrary& library,
                           std::string ratingsPage, std::function<double()> nowDays)
    : stage_(stage), library_(library), ratingsPage_(std::move(ratingsPage)),
      nowDays_(nowDays ? std::move(nowDays) : systemDays) {
    firstLaunchDay_ = nowDays_();
}

RatingPrompt::~RatingPrompt() {
    close();
}

void RatingPrompt::configure(const engine::RatingConfig& config,
                             std::function<void(engine::RatingEvent)> events) {
    config_ = config;
    events_ = std::move(events);
    configured_ = true;
}

// With thresholds 2, 0 and 0, the first launch is refused by the count and the second passes all
// three tests.
bool RatingPrompt::mayPrompt() const {
    if (!configured_ || !autoPrompt_ || never_ || showing()) {
        return false;
    }
    double now = nowDays_();
    if (launches_ < static_cast<int>(config_.threshold1)) {
        return false;
    }
    if (now - firstLaunchDay_ < config_.threshold2) {
        return false;
    }
    return laterDay_ < 0 || now - laterDay_ >= config_.threshold3;
}

void RatingPrompt::signalLaunch() {
    ++launches_;
    if (mayPrompt()) {
        show();
    }
}

void RatingPrompt::showRatingsPageNow() {
    if (auto* browser = stage_.ports().browser) {
        browser->open(ratingsPage_, "_blank");
    }
}

void RatingPrompt::show() {
    auto panel = library_.create(kClassName);
    // Without a panel no Displayed goes out, so the listener does not hold the game for an answer
    // that cannot come.
    if (!panel) {
        return;
    }
    panel_.reset(panel.get());
    panel->setName(kInstanceName);
    stage_.addChild(panel);
    fitToStage();
    using N = Names;
    auto label = [](const char* button) { return std::string(button) + "." + N::kLabel; };
    setLabel(panel.get(), N::kTitle, config_.title);
    setLabel(panel.get(), N::kMessage, config_.message);
    setLabel(panel.get(), label(N::kRate), config_.rateLabel);
    setLabel(panel.get(), label(N::kLater), config_.laterLabel);
    setLabel(panel.get(), label(N::kNever), config_.neverLabel);
    for (auto [button, e] : {std::pair{N::kRate, RatingEvent::DidRate},
                             {N::kLater, RatingEvent::DeclinedToRate},
                             {N::kNever, RatingEvent::WillNeverRate}}) {
        // e = e copies the value, since C++17 does not let a lambda capture a structured binding
        // by name.
        panel->onTapBelow(button, button, [this, e = e] { answer(e); });
    }
    stage_.addListener(
        EventType::Resize, "fitRatingPrompt", [this](Event&) { fitToStage(); }, panel.get());
    if (events_) {
        events_(RatingEvent::Displayed);
    }
}

void RatingPrompt::fitToStage() {
    if (engine::Clip* p = panel_.get()) {
        // The scale is measured against 800 by 480: a stage of 1200 by 480 stretches the panel by
        // 1.5 across and 1 down.
        p->setScaleX(stage_.stageWidth() / 800.0);
        p->setScaleY(stage_.stageHeight() / 480.0);
    }
}

void RatingPrompt::close() {
    if (engine::Clip* p = panel_.get()) {
        stage_.destroyChild(p);
    }
    panel_.reset(nullptr);
}

void RatingPrompt::answer(RatingEvent e) {
    close();
    switch (e) {
    case RatingEvent::DidRate:
        showRatingsPageNow();
        break;
    case RatingEvent::DeclinedToRate:
        laterDay_ = nowDays_();
        // The count starts over, so with a threshold of 2 it takes two more launches to ask again.
        launches_ = 0;
        break;
    case RatingEvent::WillNeverRate:
        never_ = true;
        break;
    case RatingEvent::Displayed:
        break;
    }
    if (events_) {
        events_(e);
    }
}

} // namespace shell
