#pragma once

#include "platform/leaves.h"
#include "render_lru.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine::sdl {

enum class FontWeight { Regular, Bold };

struct TextRequest {
    std::string text;
    int pixelSize = 16;
    uint32_t color = 0;
    int wrapPixels = 0; // 0: break at newlines only
    FontWeight weight = FontWeight::Regular;
    TextAlign align = TextAlign::Left;

    bool operator==(const TextRequest&) const = default;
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

// The texts a first frame drew, kept between runs so that the next start opens their fonts
// and renders them on a worker while the window opens. The list only says what to make
// ahead: whatever it holds, the text drawn is rendered from the fonts as they are, so a stale
// or damaged list costs a worker some time and never changes a pixel.
class KeptTexts {
public:
    // At most this many texts of at most kMostBytes each are read back.
    static constexpr size_t kMostTexts = 64;
    static constexpr size_t kMostBytes = 1024;

    // The texts listed in `file`, in its order; lines that are not a text as write() puts it
    // are left out, and none are read past kMostTexts.
    static std::vector<TextRequest> read(const std::filesystem::path& file);
    // Replaces `file` with these texts (written beside it, then moved into place).
    static void write(const std::filesystem::path& file, const std::vector<TextRequest>& texts);
};

// DejaVu Sans at the sizes text is shown at, and the textures of laid-out text.
class TextCache {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t(32) << 20;

    // Fonts opened and texts rendered ahead, on any thread, for one cache to adopt() on the
    // thread that draws with it. It starts the font engine if it is not yet started, so it
    // must not run beside any other use of SDL_ttf.
    struct Warmed {
        Warmed() = default;
        Warmed(Warmed&&) noexcept;
        Warmed& operator=(Warmed&&) noexcept;
        ~Warmed();
        std::map<std::pair<int, FontWeight>, TTF_Font*> fonts;
        std::vector<std::pair<TextRequest, SurfacePtr>> texts;
    };
    static Warmed warm(const std::vector<TextRequest>& texts, const FontFiles& files = {});

    explicit TextCache(size_t budgetBytes = kDefaultBudgetBytes, FontFiles files = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    TextImage image(SDL_Renderer* renderer, const TextRequest& request);
    // nullptr when the font cannot be opened (said once per run on stderr).
    TTF_Font* font(int pixelSize, FontWeight weight);
    void dropTextures() { textures_.clear(); }

    // Takes the fonts and texts made ahead: a text drawn later finds them made.
    void adopt(Warmed warmed);
    // Every text rendered from the cache's making until the first call, which ends the list:
    // a first frame's texts, to keep for the next run.
    std::vector<TextRequest> takeFirstTexts();

private:
    using Key = std::tuple<std::string, int, uint32_t, int, FontWeight, TextAlign>;
    static Key keyOf(const TextRequest& r);
    FontFiles files_;
    std::map<std::pair<int, FontWeight>, TTF_Font*> fonts_;
    std::map<Key, SurfacePtr> warmed_;
    std::vector<TextRequest> firstTexts_;
    bool listingFirst_ = true;
    LruTextures<Key> textures_;
};

} // namespace engine::sdl
