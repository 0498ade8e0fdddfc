#pragma once

#include "platform/leaves.h"
#include "platform/text_wrap.h"
#include "render_handles.h"
#include "render_lru.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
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

// A text of a field laid out in its font: its lines, and the height and line skip of the
// font's rows.
struct TextLayout {
    std::vector<TextLine> lines;
    int height = 0;
    int lineSkip = 0;
    bool operator==(const TextLayout&) const = default;
};

// What a frame's texts looked like: each field's layout, and the pixels of each line.
struct TextsDrawn {
    std::vector<std::pair<TextRequest, TextLayout>> layouts;
    std::vector<std::pair<TextRequest, SurfacePtr>> lines;
};

// A first frame's texts as drawn, kept beside their list (KeptTexts) so that the next start
// draws them without loading the font engine at all. They are taken only while the fonts,
// this program and the SDL_ttf, FreeType and HarfBuzz files that drew them are as they were
// (named by path, so that checking loads nothing); otherwise the list's texts are rendered
// from the fonts. A damaged file is not taken either.
class KeptTextPixels {
public:
    static constexpr int kMostSide = 4096;

    static std::optional<TextsDrawn> read(const std::filesystem::path& file,
                                          const FontFiles& fonts = {});
    // Writes what was drawn with the font engine loaded now (see fontLibraryFiles).
    static void write(const std::filesystem::path& file, const TextsDrawn& drawn,
                      const FontFiles& fonts = {});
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
        std::vector<std::pair<TextRequest, TextLayout>> layouts;
    };
    static Warmed warm(const std::vector<TextRequest>& texts, const FontFiles& files = {});
    // What a last run drew, for a cache to draw without fonts.
    static Warmed warm(TextsDrawn drawn);

    explicit TextCache(size_t budgetBytes = kDefaultBudgetBytes, FontFiles files = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    TextImage image(SDL_Renderer* renderer, const TextRequest& request);
    // The field's text laid out at the request's size, weight and width; null when its font
    // cannot be opened. Layouts are kept: laying out measures the text.
    const TextLayout* layout(const TextRequest& field);
    // nullptr when the font cannot be opened (said once per run on stderr).
    TTF_Font* font(int pixelSize, FontWeight weight);
    void dropTextures() { textures_.clear(); }

    // Takes the fonts and texts made ahead: a text drawn later finds them made.
    void adopt(Warmed warmed);
    // Every text drawn from the cache's making until the first call, which ends the list: a
    // first frame's texts, to keep for the next run, with what they looked like.
    struct FirstTexts {
        std::vector<TextRequest> listed;
        TextsDrawn drawn;
    };
    FirstTexts takeFirstTexts();

private:
    using Key = std::tuple<std::string, int, uint32_t, int, FontWeight, TextAlign>;
    static Key keyOf(const TextRequest& r);
    FontFiles files_;
    std::map<std::pair<int, FontWeight>, TTF_Font*> fonts_;
    using LayoutKey = std::tuple<std::string, int, FontWeight, int>;
    static LayoutKey layoutKeyOf(const TextRequest& r);
    std::map<Key, SurfacePtr> warmed_;
    std::map<LayoutKey, TextLayout> layouts_;
    std::vector<TextRequest> firstTexts_;
    TextsDrawn firstDrawn_;
    bool listingFirst_ = true;
    LruTextures<Key> textures_;
};

} // namespace engine::sdl
