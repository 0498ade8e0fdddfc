#pragma once

#include "platform/ports.h"

#include <string>

namespace engine::download {

// Sets up SDL_image's PNG and JPEG readers. A port calls it before any worker decodes, since
// setting them up is not safe from two threads; decodeImage calls it too.
void prepareDecoders();

// Decodes a downloaded picture (PNG, JPEG or GIF) into an Image whose pixels hold the
// SDL_Surface. A body that is not such a picture, or only part of one, is a failed result,
// and so is one that would decode to a side over maxSide: it is refused before any of it is
// decoded (pictureSize), and its surface is measured again once decoded.
ImageResult decodeImage(const std::string& bytes, long maxSide);

} // namespace engine::download
