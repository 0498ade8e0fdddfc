#pragma once

#include "platform/ports.h"

#include <functional>

namespace engine::sdl {

// The app's life as the platform sees it. It asks the main loop to end through a
// callback, so it needs nothing of the window.
class SdlApp : public AppPort {
public:
    using RequestEnd = std::function<void(int exitCode)>;

    explicit SdlApp(RequestEnd requestEnd) : requestEnd_(std::move(requestEnd)) {}

    void end(int exitCode) override;
    void keepAwake(bool on) override;
    // On a phone the system closes an app whose Back key went unused.
    void defaultBack() override { end(0); }

private:
    RequestEnd requestEnd_;
};

} // namespace engine::sdl
