#pragma once

#include <optional>
#include <string_view>

namespace engine::download {

struct PictureSize {
    long width = 0;
    long height = 0;
    const char* type = ""; // SDL_image's name of the kind: "PNG", "JPG" or "GIF"
};

// The size a PNG, JPEG or GIF says it has in its header, read without decoding it;
// nothing for any other kind of file or a header cut short.
std::optional<PictureSize> pictureSize(std::string_view bytes);

} // namespace engine::download
