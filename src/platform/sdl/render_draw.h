#pragma once

#include "platform/geometry.h"
#include "platform/leaves.h"
#include "render_faded_fill.h"

#include <SDL.h>

#include <cstdint>

namespace engine::sdl {

// Draws the texture into the local rectangle under the matrix: scaled on each axis,
// rotated, and flipped where a scale is negative.
void drawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const Rect& local, const Matrix& m,
                 double alpha);

// Fills the local rectangle (a caret, a bar, a dimmer) in the colour 0xRRGGBB; a large
// see-through one through `large` where given.
void fillRect(SDL_Renderer* renderer, const Rect& local, const Matrix& m, uint32_t rgb,
              double alpha, FadedFills* large = nullptr);

// Fills a shape that has a fill; a shape without one is a hit area and draws nothing. A large
// see-through rectangle goes through `large` where given, as in fillRect.
void fillShape(SDL_Renderer* renderer, const Shape& shape, const Matrix& m, double alpha,
               FadedFills* large = nullptr);

Uint8 alphaByte(double alpha);

} // namespace engine::sdl
