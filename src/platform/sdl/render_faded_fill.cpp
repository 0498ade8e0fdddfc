#include "render_faded_fill.h"

#include <cmath>
#include <vector>

namespace engine::sdl {

namespace {
// Below this the fill is too small for the texture to pay for its upload.
constexpr int kLeastPixels = 64 * 64;
} // namespace

FadedFills::FadedFills(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool FadedFills::fill(const SDL_FRect& screen, SDL_Color color) {
    int x0 = int(std::lround(screen.x)), y0 = int(std::lround(screen.y));
    int w = int(std::lround(screen.x + screen.w)) - x0;
    int h = int(std::lround(screen.y + screen.h)) - y0;
    if (!software_ || color.a == 255 || int64_t(w) * h < kLeastPixels) {
        return false;
    }
    bool sameColour = color.r == color_.r && color.g == color_.g && color.b == color_.b;
    if (!texture_ || !sameColour || w > w_ || h > h_) {
        int tw = std::max(w, texture_ ? w_ : 0), th = std::max(h, texture_ ? h_ : 0);
        TexturePtr made(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, tw, th));
        if (!made) {
            return false;
        }
        uint32_t rgb = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
        std::vector<uint32_t> pixels(size_t(tw) * size_t(th), rgb);
        SDL_UpdateTexture(made.get(), nullptr, pixels.data(), tw * 4);
        SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
        texture_ = std::move(made);
        color_ = color;
        w_ = tw;
        h_ = th;
    }
    SDL_SetTextureAlphaMod(texture_.get(), color.a);
    SDL_Rect from{0, 0, w, h}, to{x0, y0, w, h};
    return SDL_RenderCopy(renderer_, texture_.get(), &from, &to) == 0;
}

} // namespace engine::sdl
