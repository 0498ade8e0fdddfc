#include "render_faded_fill.h"

#include <cmath>
#include <vector>

namespace engine::sdl {

namespace {
// Below this the fill is too small for the texture to pay for its upload.
constexpr int kLeastPixels = 64 * 64;
constexpr int kBandRows = 60;
} // namespace

FadedFills::FadedFills(SDL_Renderer* renderer)
    : renderer_(renderer), software_(drawsInSoftware(renderer)) {}

bool FadedFills::fill(const SDL_FRect& screen, SDL_Color color) {
    int x0 = int(std::lround(screen.x)), y0 = int(std::lround(screen.y));
    int w = int(std::lround(screen.x + screen.w)) - x0;
    int h = int(std::lround(screen.y + screen.h)) - y0;
    if (!software_ || color.a == 255 || int64_t(w) * h < kLeastPixels) {
        return false;
    }
    // A band of the colour, copied down the rectangle: a screen's worth would cost a
    // megabyte and a half for no speed.
    bool sameColour = color.r == color_.r && color.g == color_.g && color.b == color_.b;
    if (!texture_ || !sameColour || w > w_) {
        int tw = std::max(w, texture_ && sameColour ? w_ : 0);
        TexturePtr made(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_STATIC, tw, kBandRows));
        if (!made) {
            return false;
        }
        uint32_t rgb = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
        std::vector<uint32_t> pixels(size_t(tw) * kBandRows, rgb);
        SDL_UpdateTexture(made.get(), nullptr, pixels.data(), tw * 4);
        SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
        texture_ = std::move(made);
        color_ = color;
        w_ = tw;
    }
    SDL_SetTextureAlphaMod(texture_.get(), color.a);
    for (int y = y0; y < y0 + h; y += kBandRows) {
        int rows = std::min(kBandRows, y0 + h - y);
        SDL_Rect from{0, 0, w, rows}, to{x0, y, w, rows};
        if (SDL_RenderCopy(renderer_, texture_.get(), &from, &to) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace engine::sdl
