#pragma once

#include "platform/ports.h"

#include <string>

namespace engine::sdl {

// Decodes a downloaded picture (PNG, JPEG, ...) into an Image whose pixels hold the
// SDL_Surface. A body that is not a picture, or only part of one, is a failed result.
ImageResult decodeImage(const std::string& bytes);

} // namespace engine::sdl
