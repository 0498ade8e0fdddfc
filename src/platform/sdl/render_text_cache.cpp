/*
 * Turns text requests into line layouts and textures, keeping fonts, layouts and textures for
 * reuse, and saves the first texts of a run for a later one. While listingFirst_ is set, layout()
 * and image() note what they are asked for; takeFirstTexts() ends that and hands the notes over.
 * KeptTexts stores the requests as text lines, KeptTextPixels the layouts and pixels as bytes.
 * What is read back goes through warm() into a Warmed, and adopt() merges that into a cache, where
 * image() uses its surfaces before rendering anything itself.
 */
#include "render_text_cache.h"

#include "font_library.h"
#include "render_art_disk.h"

#include "platform/text_wrap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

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
void sayMissingOnce(const std::string& file, const std::string& why) {
    static std::set<std::string> said;
    // Only the file is the key: a second failure of the same file is not printed, even for another
    // reason.
    if (said.insert(file).second) {
        std::cerr << "text: cannot open " << file << ": " << why << "\n";
    }
}

// Gives null when the library cannot be loaded or initialised or the file cannot be opened. The
// caller owns the font and has to close it.
TTF_Font* openFont(const FontFiles& files, int pixelSize, FontWeight weight) {
    const std::string& file = weight == FontWeight::Bold ? files.bold : files.regular;
    std::string why;
    const FontFunctions* ttf = fontLibrary(&why);
    if (!ttf) {
        sayMissingOnce(file, why);
        return nullptr;
    }
    // SDL_ttf counts its initialisations, so it is asked first and not initialised again for each
    // font.
    if (!ttf->wasInit() && ttf->init() != 0) {
        return nullptr;
    }
    TTF_Font* f = ttf->openFont(file.c_str(), pixelSize);
    if (!f) {
        sayMissingOnce(file, TTF_GetError());
    }
    return f;
}

// Needs a font from openFont, which proves that the library is loaded. The result is null when
// rendering fails.
SurfacePtr rendered(TTF_Font* f, const TextRequest& r) {
    const FontFunctions& ttf = *fontLibrary();
    // Fonts are shared by size and weight, not by alignment, so the last text drawn may have left
    // another alignment set.
    ttf.setWrappedAlign(f, wrappedAlign(r.align));
    // The colour is 0xRRGGBB: 0xFF8000 becomes 255, 128, 0. It is rendered opaque; fading is left
    // to the drawing of the texture.
    SDL_Color c{Uint8((r.color >> 16) & 0xFF), Uint8((r.color >> 8) & 0xFF), Uint8(r.color & 0xFF),
                255};
    return SurfacePtr(ttf.renderWrapped(f, r.text.c_str(), c, Uint32(std::max(0, r.wrapPixels))));
}

// Serves both to limit a size before a font is opened and, compared with its own input, to refuse
// kept sizes out of range.
int clampedSize(int pixelSize) {
    return std::clamp(pixelSize, 1, 2048);
}

// A kept text on one line: its numbers, a tab, then the text with backslash and newline
// written as \\ and \n.
std::string escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\\') {
            out += "\\\\";
        } else if (ch == '\n') {
            out += "\\n";
        } else {
            out += ch;
        }
    }
    return out;
}

bool unescaped(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        // A backslash must be followed by another or by an n; one at the very end, or before any
        // other character, makes the text invalid.
        if (++i == in.size() || (in[i] != '\\' && in[i] != 'n')) {
            return false;
        }
        out += in[i] == 'n' ? '\n' : '\\';
    }
    return true;
}

std::size_t fittingCharacters(TTF_Font* font, std::string_view piece, int width) {
    // A string_view need not end in a zero byte, which the C call needs, hence the copy.
    std::string text(piece);
    int extent = 0, count = 0;
    // A failed measurement counts as nothing fitting.
    if (fontLibrary()->measure(font, text.c_str(), width, &extent, &count) != 0) {
        return 0;
    }
    return static_cast<std::size_t>(std::max(0, count));
}

// The kept texts' pixels: "A Lockroom text", and the version of this layout. Then the files
// that drew them and their identity, each layout and each line's pixels, all as written by
// the machine that reads them.
constexpr std::array<char, 8> kTextsMagic{'L', 'R', 'T', 'E', 'X', 'T', '0', '1'};
// The reader checks the drawer count against this before it sizes a vector by it, so a damaged
// file cannot ask for a huge one.
constexpr size_t kMostDrawers = 8;
// Applied on both sides: write leaves out a layout with more lines, and read refuses a file that
// holds one.
constexpr size_t kMostLines = 256;

// Collects values as their raw bytes in one string. Reader must take them back in the same order
// and with the same widths, which is why callers cast to fixed-size integers first.
class Writer {
public:
    // Strings and requests go to the overloads below, since a plain function wins over a template
    // that matches equally well. Their memory must not be copied raw, as it holds pointers.
    template <class T> void put(T value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void put(const std::string& text) {
        put(uint32_t(text.size()));
        bytes_ += text;
    }
    void put(const TextRequest& r) {
        put(r.text);
        put(int32_t(r.pixelSize));
        put(uint32_t(r.color));
        put(int32_t(r.wrapPixels));
        put(uint8_t(r.weight));
        put(uint8_t(r.align));
    }
    void raw(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), size); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Takes back what Writer put, failing instead of reading past the end. It only refers to the
// bytes, so they must outlive it. After a failed get the position may lie inside a value, so
// callers give up at the first one.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    template <class T> bool get(T& value) {
        // at_ moves only after such a check and so never passes the size; the subtraction cannot
        // wrap, where at_ plus a large size could.
        if (bytes_.size() - at_ < sizeof value) {
            return false;
        }
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool get(std::string& text, size_t most) {
        uint32_t size = 0;
        // The length is held against the caller's limit before any memory is taken for the text.
        if (!get(size) || size > most || bytes_.size() - at_ < size) {
            return false;
        }
        text.assign(bytes_, at_, size);
        at_ += size;
        return true;
    }
    bool get(TextRequest& r) {
        int32_t size = 0, wrap = 0;
        uint32_t color = 0;
        uint8_t weight = 0, align = 0;
        // The numbers are checked before they become enum values or sizes. Bold and Right are
        // taken to be the highest values of their enums, so an enumerator added after them would
        // be refused here until this changes.
        if (!get(r.text, KeptTexts::kMostBytes) || !get(size) || !get(color) || !get(wrap) ||
            !get(weight) || !get(align) || size != clampedSize(size) || color > 0xFFFFFF ||
            wrap < 0 || weight > uint8_t(FontWeight::Bold) || align > uint8_t(TextAlign::Right)) {
            return false;
        }
        r.pixelSize = size;
        r.color = color;
        r.wrapPixels = wrap;
        r.weight = FontWeight(weight);
        r.align = TextAlign(align);
        return true;
    }
    bool raw(void* data, size_t size) {
        if (bytes_.size() - at_ < size) {
            return false;
        }
        std::memcpy(data, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

// What the kept pixels must have been drawn by: the font files and the libraries named.
uint64_t drawnBy(std::vector<std::string> drawers, const FontFiles& fonts) {
    drawers.push_back(fonts.regular);
    drawers.push_back(fonts.bold);
    return installedIdentity(drawers);
}

// The one path behind setFontFolder and fontFolder. As a local static it is made at first use, so
// it can be set from code that runs before main.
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

// A bad line is skipped and the rest still read, unlike the pixels, where one fault refuses the
// file. A file that cannot be opened gives an empty list.
std::vector<TextRequest> KeptTexts::read(const std::filesystem::path& file) {
    std::vector<TextRequest> texts;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (texts.size() < kMostTexts && std::getline(in, line)) {
        size_t tab = line.find('\t');
        // Escaping at most doubles a text, so a longer line could not come back within kMostBytes.
        if (tab == std::string::npos || line.size() - tab - 1 > 2 * kMostBytes) {
            continue;
        }
        std::istringstream numbers(line.substr(0, tab));
        TextRequest r;
        int weight = -1, align = -1;
        std::string rest;
        // A line "24 16777215 200 0 1", a tab and "Hello" is size 24, white, wrapped at 200
        // pixels, weight 0, alignment 1. Reading into rest has to fail: a sixth field means that
        // the line is not of this form.
        if (!(numbers >> r.pixelSize >> r.color >> r.wrapPixels >> weight >> align) ||
            (numbers >> rest) || r.pixelSize != clampedSize(r.pixelSize) || r.color > 0xFFFFFF ||
            r.wrapPixels < 0 || weight < 0 || weight > int(FontWeight::Bold) || align < 0 ||
            align > int(TextAlign::Right) || !unescaped(line.substr(tab + 1), r.text) ||
            r.text.empty() || r.text.size() > kMostBytes) {
            continue;
        }
        r.weight = FontWeight(weight);
        r.align = TextAlign(align);
        texts.push_back(std::move(r));
    }
    return texts;
}

// Escaping newlines keeps each text on its own line. A tab inside a text does no harm, because
// read splits at the first tab and the numbers hold none.
void KeptTexts::write(const std::filesystem::path& file, const std::vector<TextRequest>& texts) {
    std::ostringstream list;
    for (const TextRequest& r : texts) {
        list << r.pixelSize << ' ' << r.color << ' ' << r.wrapPixels << ' ' << int(r.weight) << ' '
             << int(r.align) << '\t' << escaped(r.text) << '\n';
    }
    writeWhole(file, {list.str()});
}

// All or nothing: the header, the identity, the layouts and the images must each pass, or the
// caller gets nullopt and no part of the file.
std::optional<TextsDrawn> KeptTextPixels::read(const std::filesystem::path& file,
                                               const FontFiles& fonts) {
    const std::string bytes = readWholeFile(file);
    Reader in(bytes);
    std::array<char, 8> magic{};
    uint32_t drawerCount = 0;
    if (!in.raw(magic.data(), magic.size()) || magic != kTextsMagic || !in.get(drawerCount) ||
        drawerCount == 0 || drawerCount > kMostDrawers) {
        return std::nullopt;
    }
    std::vector<std::string> drawers(drawerCount);
    uint64_t identity = 0;
    for (std::string& drawer : drawers) {
        if (!in.get(drawer, 4096)) {
            return std::nullopt;
        }
    }
    // The file names its own drawers, but the fonts are the caller's; if the identity worked out
    // now differs from the stored one, the pixels are not used.
    if (!in.get(identity) || identity != drawnBy(drawers, fonts)) {
        return std::nullopt;
    }
    TextsDrawn drawn;
    uint32_t layouts = 0;
    if (!in.get(layouts) || layouts > KeptTexts::kMostTexts) {
        return std::nullopt;
    }
    for (uint32_t i = 0; i < layouts; ++i) {
        TextRequest r;
        TextLayout layout;
        int32_t height = 0, skip = 0;
        uint32_t lines = 0;
        if (!in.get(r) || !in.get(height) || !in.get(skip) || !in.get(lines) ||
            lines > kMostLines || height <= 0 || skip <= 0) {
            return std::nullopt;
        }
        layout.height = height;
        layout.lineSkip = skip;
        for (uint32_t l = 0; l < lines; ++l) {
            uint32_t start = 0, length = 0;
            // Start is checked first, then the length against what is left, so no sum can wrap. In
            // a text of 10 bytes, start 8 with length 3 is refused, as only 2 remain.
            // drawTextField later cuts the text by these numbers.
            if (!in.get(start) || !in.get(length) || start > r.text.size() ||
                length > r.text.size() - start) {
                return std::nullopt;
            }
            layout.lines.push_back({start, length});
        }
        drawn.layouts.emplace_back(std::move(r), std::move(layout));
    }
    uint32_t images = 0;
    if (!in.get(images) || images > KeptTexts::kMostTexts) {
        return std::nullopt;
    }
    for (uint32_t i = 0; i < images; ++i) {
        TextRequest r;
        int32_t w = 0, h = 0;
        if (!in.get(r) || !in.get(w) || !in.get(h) || w <= 0 || h <= 0 || w > kMostSide ||
            h > kMostSide) {
            return std::nullopt;
        }
        SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        // The pixels are stored without padding, so one copy fills the surface only if its rows
        // are exactly w * 4 bytes apart, 400 for a width of 100.
        if (!pixels || pixels->pitch != w * 4 ||
            !in.raw(pixels->pixels, size_t(w) * size_t(h) * 4)) {
            return std::nullopt;
        }
        drawn.lines.emplace_back(std::move(r), std::move(pixels));
    }
    // Bytes left over mean that the file is not what write makes, even if the values before them
    // were readable.
    if (!in.atEnd()) {
        return std::nullopt;
    }
    return drawn;
}

void KeptTextPixels::write(const std::filesystem::path& file, const TextsDrawn& drawn,
                           const FontFiles& fonts) {
    const std::vector<std::string> drawers = fontLibraryFiles();
    // read would refuse such a count, so no file is written at all.
    if (drawers.empty() || drawers.size() > kMostDrawers) {
        return;
    }
    Writer out;
    out.raw(kTextsMagic.data(), kTextsMagic.size());
    out.put(uint32_t(drawers.size()));
    for (const std::string& drawer : drawers) {
        out.put(drawer);
    }
    out.put(drawnBy(drawers, fonts));
    auto keepable = [](const TextRequest& r) {
        return !r.text.empty() && r.text.size() <= KeptTexts::kMostBytes;
    };
    // The entries are chosen before anything is written, because their count stands in front of
    // them and must match. The limits on text, lines and count are those of read, where one entry
    // over them would lose the whole file.
    std::vector<const std::pair<TextRequest, TextLayout>*> layouts;
    for (const auto& l : drawn.layouts) {
        if (keepable(l.first) && l.second.lines.size() <= kMostLines &&
            layouts.size() < KeptTexts::kMostTexts) {
            layouts.push_back(&l);
        }
    }
    out.put(uint32_t(layouts.size()));
    for (const auto* l : layouts) {
        out.put(l->first);
        out.put(int32_t(l->second.height));
        out.put(int32_t(l->second.lineSkip));
        out.put(uint32_t(l->second.lines.size()));
        for (const TextLine& line : l->second.lines) {
            out.put(uint32_t(line.start));
            out.put(uint32_t(line.length));
        }
    }
    // The requests are pointers into drawn, which outlives this function; the converted surfaces
    // are owned here until their pixels are copied out.
    std::vector<std::pair<const TextRequest*, SurfacePtr>> lines;
    for (const auto& [r, s] : drawn.lines) {
        // A surface may be null when its copy in image() failed.
        if (!keepable(r) || !s || s->w > kMostSide || s->h > kMostSide ||
            lines.size() >= KeptTexts::kMostTexts) {
            continue;
        }
        // read makes its surfaces in this one format, whatever SDL_ttf rendered. A surface that
        // cannot be converted, or whose rows are padded, is left out.
        SurfacePtr argb(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (argb && argb->pitch == argb->w * 4) {
            lines.emplace_back(&r, std::move(argb));
        }
    }
    out.put(uint32_t(lines.size()));
    for (const auto& [r, s] : lines) {
        out.put(*r);
        out.put(int32_t(s->w));
        out.put(int32_t(s->h));
        out.raw(s->pixels, size_t(s->w) * size_t(s->h) * 4);
    }
    writeWhole(file, {out.bytes()});
}

TextCache::Warmed::Warmed(Warmed&&) noexcept = default;
TextCache::Warmed& TextCache::Warmed::operator=(Warmed&&) noexcept = default;

// Closes the fonts that are still here; those a cache adopted have been taken out of the map.
TextCache::Warmed::~Warmed() {
    for (auto& [key, f] : fonts) {
        fontLibrary()->closeFont(f); // opened, so loaded
    }
}

// Does the slow part, opening fonts and rendering, without a renderer: the results are surfaces,
// and image() makes the textures later. Texts whose font does not open are left out.
TextCache::Warmed TextCache::warm(const std::vector<TextRequest>& texts, const FontFiles& files) {
    Warmed warmed;
    for (const TextRequest& r : texts) {
        auto key = std::make_pair(clampedSize(r.pixelSize), r.weight);
        auto it = warmed.fonts.find(key);
        if (it == warmed.fonts.end()) {
            TTF_Font* f = openFont(files, key.first, key.second);
            if (!f) {
                continue;
            }
            it = warmed.fonts.emplace(key, f).first;
        }
        // A request with an empty text still has its font opened above, so it warms the font
        // alone.
        if (!r.text.empty()) {
            if (SurfacePtr s = rendered(it->second, r)) {
                warmed.texts.emplace_back(r, std::move(s));
            }
        }
    }
    return warmed;
}

// Here the pixels are ready, so no font is opened; one is first needed when a text or layout turns
// up that was not kept.
TextCache::Warmed TextCache::warm(TextsDrawn drawn) {
    Warmed warmed;
    warmed.texts = std::move(drawn.lines);
    warmed.layouts = std::move(drawn.layouts);
    return warmed;
}

TextCache::TextCache(size_t budgetBytes, FontFiles files)
    : files_(std::move(files)), textures_(budgetBytes) {}

TextCache::~TextCache() {
    for (auto& [key, f] : fonts_) {
        fontLibrary()->closeFont(f); // opened, so loaded
    }
}

// Whatever changes the pixels has to be in this key, or image() would return the texture of
// another request.
TextCache::Key TextCache::keyOf(const TextRequest& r) {
    return {r.text, r.pixelSize, r.color, r.wrapPixels, r.weight, r.align};
}

// Colour and alignment do not move the line breaks, so texts that differ only in these share a
// layout.
TextCache::LayoutKey TextCache::layoutKeyOf(const TextRequest& r) {
    return {r.text, r.pixelSize, r.weight, r.wrapPixels};
}

// What the cache already has stays: emplace does not replace an entry. Fonts that are open here
// already, or would go over kMaxOpenFonts, remain in warmed and are closed with it on return.
void TextCache::adopt(Warmed warmed) {
    for (auto it = warmed.fonts.begin(); it != warmed.fonts.end();) {
        if (fonts_.size() < kMaxOpenFonts && !fonts_.count(it->first)) {
            fonts_.insert(*it);
            // Taking the font out hands over its ownership; left in, it would be closed by warmed
            // while the cache still uses it.
            it = warmed.fonts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [request, surface] : warmed.texts) {
        warmed_.emplace(keyOf(request), std::move(surface));
    }
    for (auto& [request, layout] : warmed.layouts) {
        layouts_.emplace(layoutKeyOf(request), std::move(layout));
    }
}

// Meant for one call after the first frame: it stops the listing and moves the lists out, leaving
// nothing to collect for a second call.
TextCache::FirstTexts TextCache::takeFirstTexts() {
    listingFirst_ = false;
    warmed_.clear(); // made for a first frame that did not show them
    return {std::move(firstTexts_), std::move(firstDrawn_)};
}

// Gives null if the font cannot be opened. The pointer leads into layouts_ and holds until a later
// miss empties it, so use it before asking for another layout.
const TextLayout* TextCache::layout(const TextRequest& field) {
    LayoutKey key = layoutKeyOf(field);
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        TTF_Font* f = font(field.pixelSize, field.weight);
        if (!f) {
            return nullptr;
        }
        constexpr std::size_t kKept = 256;
        // The layouts go all at once instead of by age; those still shown are made again when next
        // asked for.
        if (layouts_.size() >= kKept) {
            layouts_.clear();
        }
        TextLayout made;
        // An empty text has no lines but still gets its height and line skip.
        if (!field.text.empty()) {
            made.lines = wrapText(field.text, field.wrapPixels, [f](std::string_view piece, int w) {
                return fittingCharacters(f, piece, w);
            });
        }
        made.height = fontLibrary()->height(f);
        made.lineSkip = fontLibrary()->lineSkip(f);
        it = layouts_.emplace(std::move(key), std::move(made)).first;
    }
    // Hits are listed too, or layouts adopted from the last run would be missing from the next
    // file. Comparing by layout key lists fields that differ only in colour or alignment once.
    if (listingFirst_ && !field.text.empty() &&
        firstDrawn_.layouts.size() < KeptTexts::kMostTexts &&
        std::none_of(firstDrawn_.layouts.begin(), firstDrawn_.layouts.end(),
                     [&](const auto& l) { return layoutKeyOf(l.first) == it->first; })) {
        firstDrawn_.layouts.emplace_back(field, it->second);
    }
    return &it->second;
}

// The cache owns the font, and a later call for another size or weight may close it, so do not
// hold on to the pointer. Clamping comes before the key, so sizes 3000 and 2048 share one font.
TTF_Font* TextCache::font(int pixelSize, FontWeight weight) {
    pixelSize = clampedSize(pixelSize);
    auto key = std::make_pair(pixelSize, weight);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* f = openFont(files_, pixelSize, weight);
    if (!f) {
        return nullptr;
    }
    // Room is made only after the new font has opened, so a failure costs no open font.
    if (fonts_.size() >= kMaxOpenFonts) {
        // Text textures hold no reference to their font, so any font may go.
        auto victim = fonts_.begin();
        fontLibrary()->closeFont(victim->second);
        fonts_.erase(victim);
    }
    fonts_.emplace(key, f);
    return f;
}

// Looks among the textures, then the warmed surfaces, and only then renders. The texture belongs
// to textures_ and a later insert may evict it, so draw it before asking for the next. An empty or
// failed text gives an image with a null texture.
TextImage TextCache::image(SDL_Renderer* renderer, const TextRequest& r) {
    if (r.text.empty()) {
        return {};
    }
    Key key = keyOf(r);
    if (SDL_Texture* hit = textures_.find(key)) {
        TextImage img{hit, 0, 0};
        SDL_QueryTexture(hit, nullptr, nullptr, &img.w, &img.h);
        return img;
    }
    // A hit has returned above, so a text is listed when its texture is first needed, not each
    // time it is drawn.
    if (listingFirst_ && firstTexts_.size() < KeptTexts::kMostTexts &&
        r.text.size() <= KeptTexts::kMostBytes) {
        firstTexts_.push_back(r);
    }
    SurfacePtr surface;
    if (auto made = warmed_.find(key); made != warmed_.end()) {
        surface = std::move(made->second);
        // The texture made below takes the place of this surface, so the entry is used up.
        warmed_.erase(made);
    } else if (TTF_Font* f = font(r.pixelSize, r.weight)) {
        surface = rendered(f, r);
    }
    if (!surface) {
        return {};
    }
    if (listingFirst_ && firstDrawn_.lines.size() < KeptTexts::kMostTexts) {
        // A copy is kept, because the surface itself is freed when this call returns.
        firstDrawn_.lines.emplace_back(r, SurfacePtr(SDL_DuplicateSurface(surface.get())));
    }
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!tex) {
        return {};
    }
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    // The budget is charged four bytes a pixel: 200 by 30 counts as 24000. The size is taken from
    // the surface, which lives until the return.
    SDL_Texture* t =
        textures_.insert(key, std::move(tex), size_t(surface->w) * size_t(surface->h) * 4);
    return {t, surface->w, surface->h};
}

} // namespace engine::sdl
