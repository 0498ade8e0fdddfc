#pragma once

#include "platform/leaves.h"
#include "render_lru.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace engine::sdl {

enum class FontWeight { Regular, Bold };

struct TextRequest {
    std::string text;
    int pixelSize = 16;
    uint32_t color = 0;
    int wrapPixels = 0; // 0: break at newlines only
    FontWeight weight = FontWeight::Regular;
    TextAlign align = TextAlign::Left;
};

struct TextImage {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
};

// The folder of the fonts that text is drawn with: the game's own copy of DejaVu Sans, so
// that every platform draws the same text. Each program sets the one beside its assets
// before it draws; until then it is the build tree's copy (LOCKROOM_FONT_DIR).
void setFontFolder(const std::filesystem::path& dir);
const std::filesystem::path& fontFolder();

struct FontFiles {
    std::string regular = (fontFolder() / "DejaVuSans.ttf").string();
    std::string bold = (fontFolder() / "DejaVuSans-Bold.ttf").string();
};

// DejaVu Sans at the sizes text is shown at, and the textures of laid-out text.
class TextCache {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t(32) << 20;

    explicit TextCache(size_t budgetBytes = kDefaultBudgetBytes, FontFiles files = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    TextImage image(SDL_Renderer* renderer, const TextRequest& request);
    // nullptr when the font cannot be opened (said once per run on stderr).
    TTF_Font* font(int pixelSize, FontWeight weight);
    void dropTextures() { textures_.clear(); }

private:
    using Key = std::tuple<std::string, int, uint32_t, int, FontWeight, TextAlign>;
    FontFiles files_;
    std::map<std::pair<int, FontWeight>, TTF_Font*> fonts_;
    LruTextures<Key> textures_;
};

} // namespace engine::sdl
