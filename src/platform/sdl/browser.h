#pragma once

#include "platform/ports.h"

#include <functional>
#include <string>

namespace engine::sdl {

// Opens web addresses in the system's browser. Anything that is not a plain http or
// https address is refused before it reaches the system.
class SdlBrowser : public BrowserPort {
public:
    // Returns whether the system took the address.
    using Opener = std::function<bool(const std::string& url)>;

    static bool systemOpen(const std::string& url);

    explicit SdlBrowser(Opener opener = systemOpen) : opener_(std::move(opener)) {}

    // A phone has a single browser, so the target window is not used.
    bool open(const std::string& url, const std::string& window) override;

private:
    Opener opener_;
};

} // namespace engine::sdl
