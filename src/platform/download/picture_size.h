#pragma once

#include <optional>
#include <string_view>

namespace engine::download {

struct PictureSize {
    long width = 0;
    long height = 0;
    const char* type = ""; // SDL_image's name of the kind: "PNG", "JPG" or "GIF"
};

// The size a PNG, JPEG or GIF will decode to, read without decoding it: a PNG's and a
// JPEG's from their headers; a GIF's is the largest of its screen and of its first frame,
// which is what is decoded (readGifLayout). Nothing for any other kind of file, a header cut
// short, or a GIF that readGifLayout refuses.
std::optional<PictureSize> pictureSize(std::string_view bytes);

} // namespace engine::download
