#pragma once

#include "render_handles.h"

#include <SDL.h>

namespace engine::sdl {

// Large see-through fills (the dimmer under a dialog) drawn as a faded texture of their
// colour. The software renderer blends a filled rectangle a pixel at a time, but an opaque
// texture faded by one alpha two pixels at a time: about three times as fast for a screen.
// A GPU fills as fast as it copies, and other renderers fill as usual.
class FadedFills {
public:
    explicit FadedFills(SDL_Renderer* renderer);
    // Fills the screen rectangle, or returns false for the caller to fill it as usual.
    bool fill(const SDL_FRect& screen, SDL_Color color);
    // A lost render device took the texture with it.
    void drop() { texture_.reset(); }

private:
    SDL_Renderer* renderer_;
    bool software_ = false;
    TexturePtr texture_;
    SDL_Color color_{};
    int w_ = 0;
};

} // namespace engine::sdl
