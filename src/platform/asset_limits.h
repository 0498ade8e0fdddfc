#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The largest asset file of each kind that is read, well above the game's own (library files
// of up to 110 KB, pictures of up to 25 KB, sounds of up to 90 KB). A file past its limit is
// refused with a message before any of it is read.
struct AssetLimits {
    static constexpr std::uintmax_t kLibraryFile = std::uintmax_t(8) << 20;
    static constexpr std::uintmax_t kPicture = std::uintmax_t(2) << 20;
    // A sound read whole into memory: an effect, or music that cannot be streamed.
    static constexpr std::uintmax_t kSoundReadWhole = std::uintmax_t(16) << 20;
    // Music streamed as it plays.
    static constexpr std::uintmax_t kMusicStreamed = std::uintmax_t(64) << 20;

    // What a refusal says: "5242880 bytes, over the most of 2097152 for a picture".
    static std::string tooLarge(std::uintmax_t size, std::uintmax_t most, const char* kind) {
        return std::to_string(size) + " bytes, over the most of " + std::to_string(most) + " for " +
               kind;
    }
};

} // namespace engine
