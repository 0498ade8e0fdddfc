#pragma once

#include "render_lru.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace engine::sdl {

// Textures of the SVG art, rasterised at the pixel size they are shown at so that
// stretched art stays crisp. Least recently used textures go once the byte budget is
// exceeded.
class ArtCache {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t(256) << 20;

    ArtCache(std::filesystem::path artDir, size_t budgetBytes = kDefaultBudgetBytes);

    // The art at this pixel size, or nullptr when it cannot be shown.
    SDL_Texture* texture(SDL_Renderer* renderer, const std::string& artId, int w, int h);
    void dropTextures();

    uint64_t rasterisations() const { return rasterisations_; }
    size_t bytes() const { return textures_.bytes(); }

private:
    const std::string* svgSource(const std::string& artId);

    std::filesystem::path artDir_;
    uint64_t rasterisations_ = 0;
    LruTextures<std::tuple<std::string, int, int>> textures_;
    std::map<std::string, std::string> sources_;
    std::set<std::string> failed_;
};

// Art ids name files in the art folder: letters, digits, '_', '-' and '.', never a path.
bool isSafeArtId(const std::string& artId);

} // namespace engine::sdl
