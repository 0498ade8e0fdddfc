#include "render_art_cache.h"

#include "render_svg_size.h"

#include <SDL_image.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace engine::sdl {

bool isSafeArtId(const std::string& artId) {
    if (artId.empty() || artId.front() == '.') {
        return false;
    }
    for (char c : artId) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

ArtCache::ArtCache(std::filesystem::path artDir, size_t budgetBytes)
    : artDir_(std::move(artDir)), textures_(budgetBytes) {}

const std::string* ArtCache::svgSource(const std::string& artId) {
    if (auto it = sources_.find(artId); it != sources_.end()) {
        return &it->second;
    }
    if (failed_.count(artId)) {
        return nullptr;
    }
    if (!isSafeArtId(artId)) {
        std::cerr << "art: refusing art id '" << artId << "': not a plain file name\n";
        failed_.insert(artId);
        return nullptr;
    }
    std::filesystem::path file = artDir_ / (artId + ".svg");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    if (!in || text.str().empty()) {
        std::cerr << "art: cannot read " << file.string() << "\n";
        failed_.insert(artId);
        return nullptr;
    }
    return &sources_.emplace(artId, text.str()).first->second;
}

SDL_Texture* ArtCache::texture(SDL_Renderer* renderer, const std::string& artId, int w, int h) {
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    std::tuple<std::string, int, int> key{artId, w, h};
    if (SDL_Texture* hit = textures_.find(key)) {
        return hit;
    }
    const std::string* svg = svgSource(artId);
    if (!svg) {
        return nullptr;
    }
    std::string sized = svgStretchedTo(*svg, w, h).value_or(*svg);
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), int(sized.size()));
    SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
    if (rw) {
        SDL_RWclose(rw);
    }
    ++rasterisations_;
    if (!surface) {
        std::cerr << "art: cannot rasterise " << artId << ".svg: " << SDL_GetError() << "\n";
        sources_.erase(artId);
        failed_.insert(artId);
        return nullptr;
    }
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!tex) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    size_t bytes = size_t(surface->w) * size_t(surface->h) * 4;
    return textures_.insert(key, std::move(tex), bytes);
}

void ArtCache::dropTextures() {
    textures_.clear();
}

} // namespace engine::sdl
