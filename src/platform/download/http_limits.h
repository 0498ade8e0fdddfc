#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace engine::download {

// The limits every HTTP port keeps, the desktop's and the browser's alike.
struct HttpLimits {
    std::chrono::milliseconds time{15000};
    std::size_t bytes = std::size_t(2) << 20;
    // The widest and tallest picture decoded, before decoding and after.
    long imageSide = 512;

    // What a load says of an answer past `bytes`.
    std::string tooLarge() const {
        return "answer larger than " + std::to_string(bytes) + " bytes";
    }
};

} // namespace engine::download
