#pragma once

#include "platform/leaves.h"
#include "render_text_cache.h"

namespace engine::sdl {

enum class Caret { Hidden, Shown };

// The text wrapped to the box width, aligned in the box and centred in its height, at the
// pixel size it is shown at.
void drawTextField(SDL_Renderer* renderer, TextCache& cache, const TextField& field,
                   const Matrix& m, double alpha, Caret caret);

} // namespace engine::sdl
