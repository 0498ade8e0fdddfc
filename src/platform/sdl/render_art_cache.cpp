#include "render_art_cache.h"

#include "render_svg_size.h"

#include <SDL_image.h>

#include <algorithm>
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

bool isOpaque(SDL_Surface* surface, std::optional<SDL_Color>* uniform) {
    if (uniform) {
        uniform->reset();
    }
    if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface) || surface->w <= 0 ||
        surface->h <= 0) {
        return !surface->format->Amask;
    }
    const Uint32 mask = surface->format->Amask;
    auto rowAt = [surface](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                               size_t(y) * size_t(surface->pitch));
    };
    const Uint32 first = rowAt(0)[0];
    bool opaque = true, same = true;
    for (int y = 0; y < surface->h && (opaque || same); ++y) {
        const Uint32* row = rowAt(y);
        for (int x = 0; x < surface->w; ++x) {
            opaque = opaque && (!mask || (row[x] & mask) == mask);
            same = same && row[x] == first;
        }
    }
    if (same && uniform) {
        SDL_Color c;
        SDL_GetRGBA(first, surface->format, &c.r, &c.g, &c.b, &c.a);
        *uniform = c;
    }
    return opaque;
}

ArtCache::ArtCache(std::filesystem::path artDir, size_t budgetBytes, size_t aheadBytes)
    : artDir_(std::move(artDir)), textures_(budgetBytes), aheadBudget_(aheadBytes) {}

ArtCache::~ArtCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& w : workers_) {
        w.join();
    }
}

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

namespace {

SurfacePtr rasteriseSvg(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SurfacePtr s(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
    if (rw) {
        SDL_RWclose(rw);
    }
    return s;
}

// The web build is made without emscripten's pthreads: std::thread is there, but no thread
// can start, so everything is rasterised on the one thread: ahead in the loop's idle time
// (rasteriseOneAhead), or when it is first shown.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// A big picture (a backdrop) takes a frame's worth of time alone, so it is cut into bands
// rasterised on threads of their own and put together.
constexpr int kBandPixels = 160 * 1024;

SurfacePtr rasteriseInBands(const std::string& source, int w, int h) {
    unsigned threads = kThreads ? std::max(1u, std::thread::hardware_concurrency()) : 1u;
    int bands = std::clamp(int(int64_t(w) * h / kBandPixels), 1, int(std::min(threads, 4u)));
    bands = std::min(bands, h);
    std::optional<std::string> whole = svgStretchedTo(source, w, h);
    if (bands == 1 || !whole) {
        return rasteriseSvg(whole.value_or(source), w, h);
    }
    std::vector<SurfacePtr> parts(static_cast<size_t>(bands));
    std::vector<std::thread> helpers;
    auto bandRows = [&](int i) {
        return std::pair{h * i / bands, h * (i + 1) / bands - h * i / bands};
    };
    auto one = [&](int i) {
        auto [top, rows] = bandRows(i);
        if (auto svg = svgBandOf(source, w, h, top, rows)) {
            parts[size_t(i)] = rasteriseSvg(*svg, w, rows);
        }
    };
    for (int i = 1; i < bands; ++i) {
        helpers.emplace_back(one, i);
    }
    one(0);
    for (std::thread& t : helpers) {
        t.join();
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) {
        return rasteriseSvg(*whole, w, h);
    }
    for (int i = 0; i < bands; ++i) {
        auto [top, rows] = bandRows(i);
        SDL_Surface* part = parts[size_t(i)].get();
        if (!part || part->w != w || part->h != rows) {
            return rasteriseSvg(*whole, w, h); // a band that failed: the picture whole
        }
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        SDL_Rect to{0, top, w, rows};
        SDL_BlitSurface(part, nullptr, out.get(), &to);
    }
    return out;
}

} // namespace

ArtCache::Raster ArtCache::rasterise(const std::filesystem::path& file, const std::string* source,
                                     int w, int h, std::string* error) {
    Raster r;
    std::string text;
    if (!source) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream read;
        if (in) {
            read << in.rdbuf();
        }
        text = read.str();
        if (text.empty()) {
            *error = "cannot read " + file.string();
            return r;
        }
        source = &text;
    }
    r.surface = rasteriseInBands(*source, w, h);
    if (!r.surface) {
        *error =
            std::string("cannot rasterise ") + file.filename().string() + ": " + SDL_GetError();
        return r;
    }
    r.opaque = isOpaque(r.surface.get(), &r.uniform);
    return r;
}

ArtCache::Shown ArtCache::upload(SDL_Renderer* renderer, const Key& key, Raster raster) {
    uniform_[key] = raster.uniform;
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer, raster.surface.get()));
    if (!tex) {
        return {};
    }
    // Art with no see-through pixel is copied rather than blended (see drawTexture).
    SDL_SetTextureBlendMode(tex.get(), raster.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    size_t bytes = size_t(raster.surface->w) * size_t(raster.surface->h) * 4;
    return {textures_.insert(key, std::move(tex), bytes), raster.uniform};
}

ArtCache::Shown ArtCache::show(SDL_Renderer* renderer, const std::string& artId, int w, int h) {
    if (w <= 0 || h <= 0) {
        return {};
    }
    Key key{artId, w, h};
    if (SDL_Texture* hit = textures_.find(key)) {
        return {hit, uniform_[key]};
    }
    {
        // Rasterised ahead, or being rasterised now: the worker's pixels are taken.
        std::unique_lock lock(mutex_);
        if (queued_.count(key)) {
            // Not started yet: it is done here instead of waiting behind the rest.
            auto waiting = std::find(queue_.begin(), queue_.end(), key);
            if (waiting != queue_.end()) {
                queue_.erase(waiting);
                queued_.erase(key);
            } else if (!kThreads) {
                // Being made a band at a time: the rest of its bands are made now.
                lock.unlock();
                while (slicing_ && slicing_->key == key) {
                    rasteriseSlice();
                }
                lock.lock();
            } else {
                done_.wait(lock, [&] { return !queued_.count(key); });
            }
        }
        if (auto it = ready_.find(key); it != ready_.end()) {
            Raster raster = std::move(it->second);
            ready_.erase(it);
            aheadBytes_ -= size_t(raster.surface->w) * size_t(raster.surface->h) * 4;
            lock.unlock();
            return upload(renderer, key, std::move(raster));
        }
    }
    const std::string* svg = svgSource(artId);
    if (!svg) {
        return {};
    }
    std::string error;
    Raster raster = rasterise(artDir_ / (artId + ".svg"), svg, w, h, &error);
    ++rasterisations_;
    if (!raster.surface) {
        std::cerr << "art: " << error << "\n";
        sources_.erase(artId);
        failed_.insert(artId);
        return {};
    }
    return upload(renderer, key, std::move(raster));
}

bool ArtCache::prefetch(const std::string& artId, int w, int h) {
    if (w <= 0 || h <= 0 || failed_.count(artId) || !isSafeArtId(artId)) {
        return false;
    }
    Key key{artId, w, h};
    if (textures_.contains(key)) {
        return false;
    }
    size_t bytes = size_t(w) * size_t(h) * 4;
    {
        std::lock_guard lock(mutex_);
        if (queued_.count(key) || ready_.count(key)) {
            return false;
        }
        // Queued work counts against the bound as if it were done.
        size_t inQueue = 0;
        for (const Key& k : queue_) {
            inQueue += size_t(std::get<1>(k)) * size_t(std::get<2>(k)) * 4;
        }
        if (slicing_) {
            inQueue += size_t(std::get<1>(slicing_->key)) * size_t(std::get<2>(slicing_->key)) * 4;
        }
        if (aheadBytes_ + inQueue + bytes > aheadBudget_) {
            return false;
        }
        queue_.push_back(key);
        queued_.insert(key);
        // Started as the queue grows, so a lone picture ahead never wakes more than one.
        unsigned most = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers + 1) - 1;
        if (kThreads && workers_.size() < std::max(1u, most) &&
            queue_.size() > workers_.size() / 2) {
            workers_.emplace_back([this] { work(); });
        }
    }
    wake_.notify_one();
    return true;
}

size_t ArtCache::prefetchOnly(const std::vector<Key>& wanted) {
    std::set<Key> keep(wanted.begin(), wanted.end());
    {
        std::lock_guard lock(mutex_);
        std::erase_if(queue_, [&](const Key& k) {
            if (keep.count(k)) {
                return false;
            }
            queued_.erase(k);
            return true;
        });
        for (auto it = ready_.begin(); it != ready_.end();) {
            if (keep.count(it->first)) {
                ++it;
                continue;
            }
            aheadBytes_ -= size_t(it->second.surface->w) * size_t(it->second.surface->h) * 4;
            it = ready_.erase(it);
        }
        if (slicing_ && !keep.count(slicing_->key)) {
            queued_.erase(slicing_->key);
            slicing_.reset();
        }
    }
    size_t queued = 0;
    for (const Key& k : wanted) {
        queued += prefetch(std::get<0>(k), std::get<1>(k), std::get<2>(k)) ? 1 : 0;
    }
    return queued;
}

bool ArtCache::rasteriseOneAhead() {
    if (kThreads) {
        return false;
    }
    if (slicing_) {
        rasteriseSlice();
        return true;
    }
    Key key;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) {
            return false;
        }
        key = queue_.front();
        queue_.pop_front();
    }
    auto [artId, w, h] = key;
    std::filesystem::path file = artDir_ / (artId + ".svg");
    std::string error;
    if (int64_t(w) * h <= kSlicePixels) {
        Raster raster = rasterise(file, nullptr, w, h, &error);
        std::lock_guard lock(mutex_);
        keepAhead(key, std::move(raster));
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (text.str().empty() || !out) {
        std::lock_guard lock(mutex_);
        keepAhead(key, Raster{}); // left for the render thread to find and say
        return true;
    }
    slicing_ = Slicing{key, text.str(), std::move(out), 0};
    rasteriseSlice();
    return true;
}

void ArtCache::rasteriseSlice() {
    Slicing& s = *slicing_;
    auto [artId, w, h] = s.key;
    int rows = std::clamp(kSlicePixels / w, 1, h - s.top);
    std::optional<std::string> band = svgBandOf(s.source, w, h, s.top, rows);
    SurfacePtr part = band ? rasteriseSvg(*band, w, rows) : nullptr;
    Raster raster;
    if (part && part->w == w && part->h == rows) {
        SDL_SetSurfaceBlendMode(part.get(), SDL_BLENDMODE_NONE);
        SDL_Rect to{0, s.top, w, rows};
        SDL_BlitSurface(part.get(), nullptr, s.out.get(), &to);
        s.top += rows;
        if (s.top < h) {
            return;
        }
        raster.surface = std::move(s.out);
        raster.opaque = isOpaque(raster.surface.get(), &raster.uniform);
    } else {
        // A band that failed: the picture whole, as a worker would make it.
        std::string error;
        raster = rasterise(artDir_ / (artId + ".svg"), &s.source, w, h, &error);
    }
    Key key = s.key;
    slicing_.reset();
    std::lock_guard lock(mutex_);
    keepAhead(key, std::move(raster));
}

void ArtCache::keepAhead(const Key& key, Raster raster) {
    queued_.erase(key);
    if (raster.surface) {
        // A failure is left for the render thread to find and say, once.
        aheadBytes_ += size_t(raster.surface->w) * size_t(raster.surface->h) * 4;
        ready_[key] = std::move(raster);
        ++rasterisedAhead_;
    }
}

void ArtCache::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        Key key = queue_.front();
        queue_.pop_front();
        lock.unlock();
        std::string error;
        Raster raster = rasterise(artDir_ / (std::get<0>(key) + ".svg"), nullptr, std::get<1>(key),
                                  std::get<2>(key), &error);
        lock.lock();
        keepAhead(key, std::move(raster));
        done_.notify_all();
    }
}

bool ArtCache::prefetchIdle() {
    std::lock_guard lock(mutex_);
    return queued_.empty();
}

void ArtCache::waitForPrefetches() {
    while (rasteriseOneAhead()) {
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queued_.empty(); });
}

uint64_t ArtCache::rasterisedAhead() {
    std::lock_guard lock(mutex_);
    return rasterisedAhead_;
}

size_t ArtCache::aheadBytes() {
    std::lock_guard lock(mutex_);
    return aheadBytes_;
}

void ArtCache::dropTextures() {
    textures_.clear();
}

} // namespace engine::sdl
