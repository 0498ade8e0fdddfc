#include "render_text_cache.h"

#include <algorithm>
#include <iostream>
#include <set>

namespace engine::sdl {

namespace {

// Sizes come and go while a text is scaled by a tween; the oldest fonts are closed.
constexpr size_t kMaxOpenFonts = 24;

int wrappedAlign(TextAlign a) {
    switch (a) {
    case TextAlign::Center:
        return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Left:
        break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Every screenshot draws with a cache of its own, so the once is per run, not per cache.
void sayMissingOnce(const std::string& file) {
    static std::set<std::string> said;
    if (said.insert(file).second) {
        std::cerr << "text: cannot open " << file << ": " << TTF_GetError() << "\n";
    }
}

std::filesystem::path& fontFolderSet() {
    static std::filesystem::path dir = LOCKROOM_FONT_DIR;
    return dir;
}

} // namespace

void setFontFolder(const std::filesystem::path& dir) {
    fontFolderSet() = dir;
}

const std::filesystem::path& fontFolder() {
    return fontFolderSet();
}

TextCache::TextCache(size_t budgetBytes, FontFiles files)
    : files_(std::move(files)), textures_(budgetBytes) {}

TextCache::~TextCache() {
    for (auto& [key, f] : fonts_) {
        TTF_CloseFont(f);
    }
}

TTF_Font* TextCache::font(int pixelSize, FontWeight weight) {
    pixelSize = std::clamp(pixelSize, 1, 2048);
    auto key = std::make_pair(pixelSize, weight);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return nullptr;
    }
    const std::string& file = weight == FontWeight::Bold ? files_.bold : files_.regular;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        sayMissingOnce(file);
        return nullptr;
    }
    if (fonts_.size() >= kMaxOpenFonts) {
        // Text textures hold no reference to their font, so any font may go.
        auto victim = fonts_.begin();
        TTF_CloseFont(victim->second);
        fonts_.erase(victim);
    }
    fonts_.emplace(key, f);
    return f;
}

TextImage TextCache::image(SDL_Renderer* renderer, const TextRequest& r) {
    if (r.text.empty()) {
        return {};
    }
    Key key{r.text, r.pixelSize, r.color, r.wrapPixels, r.weight, r.align};
    if (SDL_Texture* hit = textures_.find(key)) {
        TextImage img{hit, 0, 0};
        SDL_QueryTexture(hit, nullptr, nullptr, &img.w, &img.h);
        return img;
    }
    TTF_Font* f = font(r.pixelSize, r.weight);
    if (!f) {
        return {};
    }
    TTF_SetFontWrappedAlign(f, wrappedAlign(r.align));
    SDL_Color c{Uint8((r.color >> 16) & 0xFF), Uint8((r.color >> 8) & 0xFF), Uint8(r.color & 0xFF),
                255};
    SurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(f, r.text.c_str(), c, Uint32(std::max(0, r.wrapPixels))));
    if (!surface) {
        return {};
    }
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!tex) {
        return {};
    }
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* t =
        textures_.insert(key, std::move(tex), size_t(surface->w) * size_t(surface->h) * 4);
    return {t, surface->w, surface->h};
}

} // namespace engine::sdl
