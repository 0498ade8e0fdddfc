#include "render_text_cache.h"

#include "font_library.h"
#include "render_art_disk.h"

#include <algorithm>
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
    if (said.insert(file).second) {
        std::cerr << "text: cannot open " << file << ": " << why << "\n";
    }
}

TTF_Font* openFont(const FontFiles& files, int pixelSize, FontWeight weight) {
    const std::string& file = weight == FontWeight::Bold ? files.bold : files.regular;
    std::string why;
    const FontFunctions* ttf = fontLibrary(&why);
    if (!ttf) {
        sayMissingOnce(file, why);
        return nullptr;
    }
    if (!ttf->wasInit() && ttf->init() != 0) {
        return nullptr;
    }
    TTF_Font* f = ttf->openFont(file.c_str(), pixelSize);
    if (!f) {
        sayMissingOnce(file, TTF_GetError());
    }
    return f;
}

SurfacePtr rendered(TTF_Font* f, const TextRequest& r) {
    const FontFunctions& ttf = *fontLibrary();
    ttf.setWrappedAlign(f, wrappedAlign(r.align));
    SDL_Color c{Uint8((r.color >> 16) & 0xFF), Uint8((r.color >> 8) & 0xFF), Uint8(r.color & 0xFF),
                255};
    return SurfacePtr(ttf.renderWrapped(f, r.text.c_str(), c, Uint32(std::max(0, r.wrapPixels))));
}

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
        if (++i == in.size() || (in[i] != '\\' && in[i] != 'n')) {
            return false;
        }
        out += in[i] == 'n' ? '\n' : '\\';
    }
    return true;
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

std::vector<TextRequest> KeptTexts::read(const std::filesystem::path& file) {
    std::vector<TextRequest> texts;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (texts.size() < kMostTexts && std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos || line.size() - tab - 1 > 2 * kMostBytes) {
            continue;
        }
        std::istringstream numbers(line.substr(0, tab));
        TextRequest r;
        int weight = -1, align = -1;
        std::string rest;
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

void KeptTexts::write(const std::filesystem::path& file, const std::vector<TextRequest>& texts) {
    std::ostringstream list;
    for (const TextRequest& r : texts) {
        list << r.pixelSize << ' ' << r.color << ' ' << r.wrapPixels << ' ' << int(r.weight) << ' '
             << int(r.align) << '\t' << escaped(r.text) << '\n';
    }
    writeWhole(file, {list.str()});
}

TextCache::Warmed::Warmed(Warmed&&) noexcept = default;
TextCache::Warmed& TextCache::Warmed::operator=(Warmed&&) noexcept = default;

TextCache::Warmed::~Warmed() {
    for (auto& [key, f] : fonts) {
        fontLibrary()->closeFont(f); // opened, so loaded
    }
}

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
        if (!r.text.empty()) {
            if (SurfacePtr s = rendered(it->second, r)) {
                warmed.texts.emplace_back(r, std::move(s));
            }
        }
    }
    return warmed;
}

TextCache::TextCache(size_t budgetBytes, FontFiles files)
    : files_(std::move(files)), textures_(budgetBytes) {}

TextCache::~TextCache() {
    for (auto& [key, f] : fonts_) {
        fontLibrary()->closeFont(f); // opened, so loaded
    }
}

TextCache::Key TextCache::keyOf(const TextRequest& r) {
    return {r.text, r.pixelSize, r.color, r.wrapPixels, r.weight, r.align};
}

void TextCache::adopt(Warmed warmed) {
    for (auto it = warmed.fonts.begin(); it != warmed.fonts.end();) {
        if (fonts_.size() < kMaxOpenFonts && !fonts_.count(it->first)) {
            fonts_.insert(*it);
            it = warmed.fonts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [request, surface] : warmed.texts) {
        warmed_.emplace(keyOf(request), std::move(surface));
    }
}

std::vector<TextRequest> TextCache::takeFirstTexts() {
    listingFirst_ = false;
    warmed_.clear(); // made for a first frame that did not show them
    return std::move(firstTexts_);
}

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
    if (fonts_.size() >= kMaxOpenFonts) {
        // Text textures hold no reference to their font, so any font may go.
        auto victim = fonts_.begin();
        fontLibrary()->closeFont(victim->second);
        fonts_.erase(victim);
    }
    fonts_.emplace(key, f);
    return f;
}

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
    if (listingFirst_ && firstTexts_.size() < KeptTexts::kMostTexts &&
        r.text.size() <= KeptTexts::kMostBytes) {
        firstTexts_.push_back(r);
    }
    SurfacePtr surface;
    if (auto made = warmed_.find(key); made != warmed_.end()) {
        surface = std::move(made->second);
        warmed_.erase(made);
    } else if (TTF_Font* f = font(r.pixelSize, r.weight)) {
        surface = rendered(f, r);
    }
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
