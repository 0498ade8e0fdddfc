#include "render_art_cache.h"

#include "render_svg_size.h"
#include "worker_pool.h"

#include "platform/download/image_library.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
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

namespace {
SurfacePtr rasteriseSvg(const std::string& svg, int w, int h);
PlatformSvg* platformSvg = nullptr;
} // namespace

void ArtCache::usePlatformSvg(PlatformSvg* svg) {
    platformSvg = svg;
}

bool ArtCache::hasPlatformSvg() {
    return platformSvg != nullptr;
}

namespace {
// Whether the platform's rasteriser draws art of this size.
bool forPlatform(int w, int h) {
    return platformSvg && int64_t(w) * h >= PlatformSvg::kLeastPixels;
}
} // namespace

struct ArtCache::Ahead {
    std::filesystem::path artDir;
    std::mutex mutex;
    std::condition_variable done;
    std::deque<Key> queue;
    std::set<Key> queued; // waiting or being rasterised
    std::map<Key, Raster> ready;
    // Made ahead and failed: show() makes them again and says why.
    std::set<Key> unmade;
    // What was made, in the order it was (nearest first); some may be gone from `ready`.
    std::deque<Key> madeInOrder;
    // Shown now at another size: queued first, kept whatever else is wanted, and awaited
    // by standInsReady().
    std::set<Key> urgent;
    size_t bytes = 0;
    size_t budget = 0;
    uint64_t rasterised = 0;
    bool stopping = false;
    // Without workers (the web build): the picture being made ahead a band at a time, so that
    // input waiting behind it waits a few milliseconds, not a whole backdrop's worth. Its key
    // stays in `queued` until it is done.
    struct Slicing {
        Key key;
        std::string source;
        SurfacePtr out;
        int top = 0;
        // Drawn by the platform's rasteriser, which had read the picture when it began.
        bool byPlatform = false;
    };
    std::optional<Slicing> slicing;

    // Pictures the platform's rasteriser is asked to read ahead at once.
    static constexpr int kReadsAhead = 2;

    static size_t bytesOf(const Key& k) {
        return size_t(std::get<1>(k)) * size_t(std::get<2>(k)) * 4;
    }

    // Keeps what was made for `key`; the lock is held.
    void keep(const Key& key, Raster raster) {
        queued.erase(key);
        if (raster.surface && !stopping) {
            // A failure is left for the render thread to find and say, once.
            bytes += size_t(raster.surface->w) * size_t(raster.surface->h) * 4;
            ready[key] = std::move(raster);
            madeInOrder.push_back(key);
            ++rasterised;
        } else if (!stopping) {
            unmade.insert(key);
        }
        done.notify_all();
    }

    // The next band of the picture being sliced; the lock is held on entry and on return.
    void makeSlice(std::unique_lock<std::mutex>& lock) {
        Slicing s = std::move(*slicing);
        slicing.reset();
        lock.unlock();
        auto [artId, w, h] = s.key;
        int most = s.byPlatform ? PlatformSvg::kSlicePixels : ArtCache::kSlicePixels;
        int rows = std::clamp(most / w, 1, h - s.top);
        SurfacePtr part;
        if (s.byPlatform) {
            part = platformSvg->draw(artId, w, h, s.top, rows);
        } else if (std::optional<std::string> band = svgBandOf(s.source, w, h, s.top, rows)) {
            part = rasteriseSvg(*band, w, rows);
        }
        std::optional<Raster> raster;
        if (part && part->w == w && part->h == rows) {
            SDL_SetSurfaceBlendMode(part.get(), SDL_BLENDMODE_NONE);
            SDL_Rect to{0, s.top, w, rows};
            SDL_BlitSurface(part.get(), nullptr, s.out.get(), &to);
            s.top += rows;
            if (s.top >= h) {
                raster.emplace();
                raster->surface = std::move(s.out);
                raster->opaque = isOpaque(raster->surface.get(), &raster->uniform);
            }
        } else {
            // A band that failed: the picture whole, as a worker would make it.
            std::string error;
            raster = rasterise(artDir / (artId + ".svg"), &s.source, w, h, Bands::No, &error);
        }
        lock.lock();
        if (raster) {
            keep(s.key, std::move(*raster));
        } else if (!stopping && queued.count(s.key)) {
            slicing = std::move(s);
        }
    }

    // Makes the picture at the front of the queue, if any, or without workers a band of a
    // big one. The lock is held on entry and on return, not while rasterising.
    bool makeOne(std::unique_lock<std::mutex>& lock, bool sliced = false) {
        if (slicing) {
            makeSlice(lock);
            return true;
        }
        if (stopping || queue.empty()) {
            return false;
        }
        std::optional<PlatformSvg::State> read;
        if (sliced && platformSvg) {
            // The platform reads pictures in its own time: the first of the queue that can be
            // made now goes first (nanosvg's, or one the platform has read), and while none
            // can, nothing is. The platform reads a few at a time, nearest first, each a task of
            // its own on the one thread. What a frame waits for is waited for, not passed.
            int reading = 0;
            bool frameWaits = false;
            auto next = queue.end();
            for (auto it = queue.begin(); it != queue.end() && reading < kReadsAhead; ++it) {
                const auto& [id, w, h] = *it;
                if (!forPlatform(w, h)) {
                    read.reset();
                    next = it;
                    break;
                }
                read = platformSvg->read(id, artDir / (id + ".svg"));
                if (read != PlatformSvg::State::Reading) {
                    next = it;
                    break;
                }
                ++reading;
                frameWaits = frameWaits || urgent.count(*it) > 0;
            }
            if (next == queue.end() || (frameWaits && !urgent.count(*next))) {
                return false;
            }
            std::rotate(queue.begin(), next, std::next(next));
        }
        Key key = queue.front();
        queue.pop_front();
        lock.unlock();
        auto [artId, w, h] = key;
        std::filesystem::path file = artDir / (artId + ".svg");
        std::string error;
        if (!sliced || int64_t(w) * h <= ArtCache::kSlicePixels) {
            Raster raster = rasterise(file, nullptr, w, h, Bands::No, &error);
            lock.lock();
            keep(key, std::move(raster));
            return true;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in) {
            text << in.rdbuf();
        }
        SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        lock.lock();
        if (text.str().empty() || !out) {
            keep(key, Raster{}); // left for the render thread to find and say
            return true;
        }
        slicing = Slicing{key, text.str(), std::move(out), 0, read == PlatformSvg::State::Ready};
        makeSlice(lock);
        return true;
    }
};

ArtCache::ArtCache(std::filesystem::path artDir, size_t budgetBytes, size_t aheadBytes)
    : artDir_(std::move(artDir)), textures_(budgetBytes), ahead_(std::make_shared<Ahead>()) {
#if defined(__GLIBC__)
    // Pictures are big and come and go; glibc would otherwise raise its threshold for
    // mapping blocks of their own after the first is freed, and keep their freed pixels in
    // the arenas of the workers that made them. Small blocks stay in the heap. (Frames no
    // longer make scratch surfaces of their own, which once set the threshold at a megabyte:
    // the software renderer made one for each picture drawn through its turning path.)
    static std::once_flag pixelsGoBack;
    std::call_once(pixelsGoBack, [] { mallopt(M_MMAP_THRESHOLD, 256 * 1024); });
#endif
    ahead_->artDir = artDir_;
    ahead_->budget = aheadBytes;
}

ArtCache::~ArtCache() {
    // A worker still making one of ours finishes into ahead_, which its task keeps.
    std::lock_guard lock(ahead_->mutex);
    ahead_->stopping = true;
    ahead_->queue.clear();
    ahead_->ready.clear();
    ahead_->slicing.reset();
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
    std::string text = readWholeFile(file);
    if (text.empty()) {
        std::cerr << "art: cannot read " << file.string() << "\n";
        failed_.insert(artId);
        return nullptr;
    }
    return &sources_.emplace(artId, std::move(text)).first->second;
}

namespace {

// SDL_image's SVG loader (nanosvg) keeps everything of a load in structures of that call: its
// parser, its rasteriser and the picture; the colour table it shares is only read, and it
// never calls IMG_Init, which writes SDL_image's globals. So pictures are rasterised on
// several threads at once without a lock.
SurfacePtr rasteriseSvg(const std::string& svg, int w, int h) {
    std::string why;
    const download::ImageFunctions* img = download::imageLibrary(&why);
    if (!img) {
        SDL_SetError("%s", why.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SurfacePtr s(rw ? img->loadSizedSvg(rw, w, h) : nullptr);
    if (rw) {
        SDL_RWclose(rw);
    }
    return s;
}

// Where no thread can start (the web build), everything is rasterised on the one thread:
// ahead in the loop's idle time (rasteriseOneAhead), or when it is first shown.
bool haveWorkers() {
    return WorkerPool::shared().size() > 0;
}

// A big picture (a backdrop) takes a frame's worth of time alone, so while a frame waits for
// it, it is cut into bands rasterised side by side on the workers and put together.
constexpr int kBandPixels = 64 * 1024;
constexpr int kMostBands = 4;

SurfacePtr rasteriseInBands(const std::string& source, int w, int h) {
    int hands = int(WorkerPool::shared().size()) + 1;
    int bands = std::clamp(int(int64_t(w) * h / kBandPixels), 1, std::min(hands, kMostBands));
    bands = std::min(bands, h);
    std::optional<std::string> whole = svgStretchedTo(source, w, h);
    if (bands == 1 || !whole) {
        return rasteriseSvg(whole.value_or(source), w, h);
    }
    std::vector<SurfacePtr> parts(static_cast<size_t>(bands));
    auto bandRows = [&](int i) {
        return std::pair{h * i / bands, h * (i + 1) / bands - h * i / bands};
    };
    std::vector<std::function<void()>> tasks;
    tasks.reserve(size_t(bands));
    for (int i = 0; i < bands; ++i) {
        tasks.emplace_back([&, i] {
            auto [top, rows] = bandRows(i);
            if (auto svg = svgBandOf(source, w, h, top, rows)) {
                parts[size_t(i)] = rasteriseSvg(*svg, w, rows);
            }
        });
    }
    WorkerPool::shared().runAll(std::move(tasks));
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
                                     int w, int h, Bands bands, std::string* error) {
    Raster r;
    if (forPlatform(w, h)) {
        std::string artId = file.stem().string();
        if (platformSvg->read(artId, file) == PlatformSvg::State::Ready) {
            r.surface = platformSvg->draw(artId, w, h, 0, h);
        }
        if (r.surface) {
            r.opaque = isOpaque(r.surface.get(), &r.uniform);
            return r;
        }
    }
    std::string text;
    if (!source) {
        text = readWholeFile(file);
        if (text.empty()) {
            *error = "cannot read " + file.string();
            return r;
        }
        source = &text;
    }
    if (bands == Bands::Allowed) {
        r.surface = rasteriseInBands(*source, w, h);
    } else {
        std::optional<std::string> whole = svgStretchedTo(*source, w, h);
        r.surface = rasteriseSvg(whole.value_or(*source), w, h);
    }
    if (!r.surface) {
        *error =
            std::string("cannot rasterise ") + file.filename().string() + ": " + SDL_GetError();
        return r;
    }
    r.opaque = isOpaque(r.surface.get(), &r.uniform);
    return r;
}

namespace {
// The software renderer blends a picture fastest in the screen's order of channels, where
// nanosvg gives RGBA, and copies one with no see-through pixel row by row when it has no alpha
// to drop: every draw of a picture in another form converts each pixel. So for that renderer
// a picture goes up in that form, turned as it goes; a GPU takes the bytes as they are.
Uint32 textureFormat(SDL_Renderer* renderer, const SDL_Surface* s, bool opaque) {
    const Uint32 f = s->format->format;
    if (!drawsInSoftware(renderer) ||
        (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_ABGR8888)) {
        return f;
    }
    return opaque ? Uint32(SDL_PIXELFORMAT_RGB888) : Uint32(SDL_PIXELFORMAT_ARGB8888);
}

// Whether the bytes of a surface of one format are a texture's of the other as they are.
bool sameBytes(Uint32 surface, Uint32 texture) {
    return surface == texture ||
           (surface == SDL_PIXELFORMAT_ARGB8888 && texture == SDL_PIXELFORMAT_RGB888);
}

TexturePtr textureFor(SDL_Renderer* renderer, const SDL_Surface* s, bool opaque) {
    const Uint32 format = textureFormat(renderer, s, opaque);
    const bool converted = !sameBytes(s->format->format, format);
    return TexturePtr(SDL_CreateTexture(
        renderer, format, converted ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, s->w,
        s->h));
}

// Puts `rows` rows of the surface from `top` into the texture made for it by textureFor.
bool putRows(SDL_Texture* texture, const SDL_Surface* s, int top, int rows) {
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    const auto* from = static_cast<const Uint8*>(s->pixels) + size_t(top) * size_t(s->pitch);
    SDL_Rect band{0, top, s->w, rows};
    if (sameBytes(s->format->format, format)) {
        return SDL_UpdateTexture(texture, &band, from, s->pitch) == 0;
    }
    void* to = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &band, &to, &pitch) != 0) {
        return false;
    }
    const int converted =
        SDL_ConvertPixels(s->w, rows, s->format->format, from, s->pitch, format, to, pitch);
    SDL_UnlockTexture(texture);
    return converted == 0;
}
} // namespace

ArtCache::Shown ArtCache::upload(SDL_Renderer* renderer, const Key& key, Raster raster) {
    SDL_Surface* s = raster.surface.get();
    TexturePtr tex(textureFor(renderer, s, raster.opaque));
    if (tex && (SDL_MUSTLOCK(s) || !putRows(tex.get(), s, 0, s->h))) {
        tex.reset();
    }
    if (!tex) {
        tex.reset(SDL_CreateTextureFromSurface(renderer, s));
    }
    if (!tex) {
        return {};
    }
    // Art with no see-through pixel is copied rather than blended (see drawTexture).
    SDL_SetTextureBlendMode(tex.get(), raster.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    size_t bytes = size_t(raster.surface->w) * size_t(raster.surface->h) * 4;
    return {textures_.insert(key, std::move(tex), bytes, raster.uniform), raster.uniform};
}

std::optional<ArtCache::Shown> ArtCache::standInFor(const Key& key) {
    const std::string& artId = std::get<0>(key);
    const int64_t area = int64_t(std::get<1>(key)) * std::get<2>(key);
    std::optional<Key> best;
    int64_t bestGap = 0;
    textures_.visitFrom({artId, 0, 0}, [&](const Key& k) {
        if (std::get<0>(k) != artId) {
            return false;
        }
        int64_t gap = std::abs(int64_t(std::get<1>(k)) * std::get<2>(k) - area);
        if (!best || gap < bestGap) {
            best = k;
            bestGap = gap;
        }
        return true;
    });
    if (!best) {
        return std::nullopt;
    }
    auto hit = textures_.lookup(*best);
    return Shown{hit.texture, *hit.note, true};
}

void ArtCache::enqueue(const Key& key, bool first) {
    if (first) {
        ahead_->queue.push_front(key);
    } else {
        ahead_->queue.push_back(key);
    }
    ahead_->queued.insert(key);
    WorkerPool::shared().post([ahead = ahead_] {
        std::unique_lock lock(ahead->mutex);
        ahead->makeOne(lock);
    });
}

void ArtCache::queueFirst(const Key& key) {
    auto waiting = std::find(ahead_->queue.begin(), ahead_->queue.end(), key);
    if (waiting != ahead_->queue.end()) {
        ahead_->queue.erase(waiting);
        ahead_->queue.push_front(key);
    } else if (!ahead_->queued.count(key)) {
        enqueue(key, true);
    }
}

ArtCache::Shown ArtCache::show(SDL_Renderer* renderer, const std::string& artId, int w, int h,
                               StandIn standIn) {
    if (w <= 0 || h <= 0) {
        return {};
    }
    Key key{artId, w, h};
    if (uploading_ && uploading_->key == key) {
        uploadBand(renderer, true);
    }
    if (auto hit = textures_.lookup(key); hit.texture) {
        return {hit.texture, *hit.note};
    }
    {
        // Rasterised ahead, or being rasterised now: the worker's pixels are taken.
        std::unique_lock lock(ahead_->mutex);
        if (auto it = ahead_->ready.find(key); it != ahead_->ready.end()) {
            Raster raster = std::move(it->second);
            ahead_->ready.erase(it);
            ahead_->urgent.erase(key);
            ahead_->bytes -= size_t(raster.surface->w) * size_t(raster.surface->h) * 4;
            lock.unlock();
            return upload(renderer, key, std::move(raster));
        }
        if (standIn == StandIn::Allowed && !failed_.count(artId)) {
            if (std::optional<Shown> other = standInFor(key)) {
                // A size wanted by an earlier frame and not begun is no longer wanted: art
                // being scaled frame by frame is made only at the size it comes to rest at.
                for (auto it = ahead_->urgent.begin(); it != ahead_->urgent.end();) {
                    if (std::get<0>(*it) != artId || *it == key) {
                        ++it;
                        continue;
                    }
                    auto waiting = std::find(ahead_->queue.begin(), ahead_->queue.end(), *it);
                    if (waiting != ahead_->queue.end()) {
                        ahead_->queue.erase(waiting);
                        ahead_->queued.erase(*it);
                    }
                    if (auto made = ahead_->ready.find(*it); made != ahead_->ready.end()) {
                        ahead_->bytes -= Ahead::bytesOf(*it);
                        ahead_->ready.erase(made);
                    }
                    it = ahead_->urgent.erase(it);
                }
                queueFirst(key);
                if (ahead_->queued.count(key)) {
                    ahead_->urgent.insert(key);
                    return *other;
                }
            }
        }
        if (ahead_->queued.count(key)) {
            // Not started yet: it is done here instead of waiting behind the rest.
            auto waiting = std::find(ahead_->queue.begin(), ahead_->queue.end(), key);
            if (waiting != ahead_->queue.end()) {
                ahead_->queue.erase(waiting);
                ahead_->queued.erase(key);
            } else {
                // Without workers, a picture made a band at a time has its other bands made now.
                while (ahead_->slicing && ahead_->slicing->key == key) {
                    ahead_->makeSlice(lock);
                }
                ahead_->done.wait(lock, [&] { return !ahead_->queued.count(key); });
                if (auto it = ahead_->ready.find(key); it != ahead_->ready.end()) {
                    Raster raster = std::move(it->second);
                    ahead_->ready.erase(it);
                    ahead_->bytes -= size_t(raster.surface->w) * size_t(raster.surface->h) * 4;
                    lock.unlock();
                    return upload(renderer, key, std::move(raster));
                }
            }
        }
        ahead_->urgent.erase(key);
        ahead_->unmade.erase(key);
    }
    const std::string* svg = svgSource(artId);
    if (!svg) {
        return {};
    }
    std::string error;
    Raster raster = rasterise(artDir_ / (artId + ".svg"), svg, w, h, Bands::Allowed, &error);
    ++rasterisations_;
    if (!raster.surface) {
        std::cerr << "art: " << error << "\n";
        sources_.erase(artId);
        failed_.insert(artId);
        return {};
    }
    return upload(renderer, key, std::move(raster));
}

bool ArtCache::standInsReady() {
    std::lock_guard lock(ahead_->mutex);
    return std::none_of(ahead_->urgent.begin(), ahead_->urgent.end(),
                        [&](const Key& k) { return ahead_->queued.count(k) > 0; });
}

bool ArtCache::readyToShow(const std::vector<Key>& shown) {
    if (!platformSvg) {
        return true;
    }
    // A frame whose art is more than the textures kept could wait for ever: it makes its own.
    size_t bytes = 0;
    for (const Key& key : shown) {
        bytes += Ahead::bytesOf(key);
    }
    if (bytes > textures_.budget()) {
        return true;
    }
    bool all = true;
    std::lock_guard lock(ahead_->mutex);
    for (const Key& key : shown) {
        const auto& [artId, w, h] = key;
        if (w <= 0 || h <= 0 || textures_.contains(key) || ahead_->unmade.count(key) ||
            failed_.count(artId) || !isSafeArtId(artId) || standInFor(key)) {
            continue;
        }
        // Made and not in its texture yet, it goes in a band at a time (uploadBand).
        all = false;
        ahead_->urgent.insert(key);
        if (ahead_->ready.count(key) || (uploading_ && uploading_->key == key) ||
            (ahead_->slicing && ahead_->slicing->key == key)) {
            continue;
        }
        queueFirst(key);
    }
    return all;
}

bool ArtCache::prefetch(const std::string& artId, int w, int h) {
    if (w <= 0 || h <= 0 || failed_.count(artId) || !isSafeArtId(artId)) {
        return false;
    }
    Key key{artId, w, h};
    if (textures_.contains(key) || (uploading_ && uploading_->key == key)) {
        return false;
    }
    std::lock_guard lock(ahead_->mutex);
    if (ahead_->queued.count(key) || ahead_->ready.count(key)) {
        return false;
    }
    // Work queued or being done counts against the bound as if it were done.
    size_t inQueue = 0;
    for (const Key& k : ahead_->queued) {
        inQueue += Ahead::bytesOf(k);
    }
    if (ahead_->bytes + inQueue + Ahead::bytesOf(key) > ahead_->budget) {
        return false;
    }
    enqueue(key, false);
    return true;
}

size_t ArtCache::prefetchOnly(const std::vector<Key>& wanted) {
    // The bound holds the nearest of what is wanted: pixels made for art further down the
    // list give way to art nearer the top.
    std::set<Key> keep;
    size_t bytes = 0;
    for (const Key& k : wanted) {
        if (textures_.contains(k) || keep.count(k) || (uploading_ && uploading_->key == k)) {
            continue;
        }
        bytes += Ahead::bytesOf(k);
        if (bytes > ahead_->budget) {
            break;
        }
        keep.insert(k);
    }
    {
        std::lock_guard lock(ahead_->mutex);
        keep.insert(ahead_->urgent.begin(), ahead_->urgent.end());
        std::erase_if(ahead_->queue, [&](const Key& k) {
            if (keep.count(k)) {
                return false;
            }
            ahead_->queued.erase(k);
            return true;
        });
        for (auto it = ahead_->ready.begin(); it != ahead_->ready.end();) {
            if (keep.count(it->first)) {
                ++it;
                continue;
            }
            ahead_->bytes -= size_t(it->second.surface->w) * size_t(it->second.surface->h) * 4;
            it = ahead_->ready.erase(it);
        }
        if (ahead_->slicing && !keep.count(ahead_->slicing->key)) {
            ahead_->queued.erase(ahead_->slicing->key);
            ahead_->slicing.reset();
        }
        std::erase_if(ahead_->madeInOrder, [&](const Key& k) { return !ahead_->ready.count(k); });
    }
    size_t queued = 0;
    for (const Key& k : wanted) {
        if (keep.count(k)) {
            queued += prefetch(std::get<0>(k), std::get<1>(k), std::get<2>(k)) ? 1 : 0;
        }
    }
    return queued;
}

bool ArtCache::rasteriseOneAhead(SDL_Renderer* renderer) {
    if (haveWorkers()) {
        return false;
    }
    if (renderer && uploadBand(renderer, false)) {
        return true;
    }
    std::unique_lock lock(ahead_->mutex);
    return ahead_->makeOne(lock, true);
}

bool ArtCache::uploadBand(SDL_Renderer* renderer, bool all) {
    if (!uploading_) {
        std::lock_guard lock(ahead_->mutex);
        auto take = [&](const Key& key) {
            auto it = ahead_->ready.find(key);
            if (it == ahead_->ready.end()) {
                return false;
            }
            uploading_ = Uploading{key, std::move(it->second), nullptr, 0};
            ahead_->ready.erase(it);
            ahead_->bytes -= Ahead::bytesOf(key);
            ahead_->urgent.erase(key);
            return true;
        };
        // What a frame waits for first; once it has all it waits for, what was made ahead, in
        // the order it was, while the textures kept have room for it without letting any go.
        for (const Key& key : ahead_->urgent) {
            if (take(key)) {
                break;
            }
        }
        std::deque<Key>& made = ahead_->madeInOrder;
        while (!uploading_ && ahead_->urgent.empty() && !made.empty()) {
            if (!ahead_->ready.count(made.front())) {
                made.pop_front();
            } else if (textures_.bytes() + Ahead::bytesOf(made.front()) > textures_.budget()) {
                break;
            } else {
                take(made.front());
                made.pop_front();
            }
        }
        if (!uploading_) {
            return false;
        }
        SDL_Surface* s = uploading_->raster.surface.get();
        uploading_->texture = textureFor(renderer, s, uploading_->raster.opaque);
    }
    Uploading& u = *uploading_;
    SDL_Surface* s = u.raster.surface.get();
    if (!u.texture || SDL_MUSTLOCK(s)) {
        // A texture of this format cannot be made: the picture goes up whole, converted.
        Uploading whole = std::move(*uploading_);
        uploading_.reset();
        upload(renderer, whole.key, std::move(whole.raster));
        return true;
    }
    int rows = all ? s->h - u.top : std::clamp(kUploadPixels / s->w, 1, s->h - u.top);
    putRows(u.texture.get(), s, u.top, rows);
    u.top += rows;
    if (u.top >= s->h) {
        SDL_SetTextureBlendMode(u.texture.get(),
                                u.raster.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        textures_.insert(u.key, std::move(u.texture), Ahead::bytesOf(u.key), u.raster.uniform);
        uploading_.reset();
    }
    return true;
}

bool ArtCache::prefetchIdle() {
    std::lock_guard lock(ahead_->mutex);
    return ahead_->queued.empty();
}

void ArtCache::waitForPrefetches() {
    std::unique_lock lock(ahead_->mutex);
    while (ahead_->makeOne(lock)) {
    }
    ahead_->done.wait(lock, [this] { return ahead_->queued.empty(); });
}

bool ArtCache::keptForFirstFrame(const std::string& artId, int w, int h) const {
    return firstFrame_ && firstFrame_->hasReadAhead(artId, w, h);
}

void ArtCache::makeNow(SDL_Renderer* renderer, const std::vector<Key>& wanted) {
    const bool screenOrder = drawsInSoftware(renderer);
    std::vector<Key> todo;
    std::vector<Key> beingMade;
    {
        std::lock_guard lock(ahead_->mutex);
        for (const Key& k : wanted) {
            if (std::get<1>(k) <= 0 || std::get<2>(k) <= 0 || textures_.contains(k) ||
                (uploading_ && uploading_->key == k) || ahead_->ready.count(k) ||
                failed_.count(std::get<0>(k)) || !isSafeArtId(std::get<0>(k)) ||
                std::find(todo.begin(), todo.end(), k) != todo.end()) {
                continue;
            }
            if (ahead_->queued.count(k)) {
                auto waiting = std::find(ahead_->queue.begin(), ahead_->queue.end(), k);
                if (waiting == ahead_->queue.end()) {
                    beingMade.push_back(k);
                    continue;
                }
                ahead_->queue.erase(waiting);
            }
            ahead_->queued.insert(k);
            todo.push_back(k);
        }
    }
    std::vector<Raster> made(todo.size());
    std::vector<std::function<void()>> tasks;
    for (size_t i = 0; i < todo.size(); ++i) {
        tasks.emplace_back([&, i] {
            const auto& [artId, w, h] = todo[i];
            const std::filesystem::path file = artDir_ / (artId + ".svg");
            std::string error;
            if (!firstFrame_) {
                made[i] = rasterise(file, nullptr, w, h, Bands::Allowed, &error);
                return;
            }
            const std::string svg = readWholeFile(file);
            if (SurfacePtr kept = firstFrame_->read(artId, svg, w, h)) {
                made[i].opaque = isOpaque(kept.get(), &made[i].uniform);
                made[i].surface = std::move(kept);
                return;
            }
            made[i] = rasterise(file, svg.empty() ? nullptr : &svg, w, h, Bands::Allowed, &error);
            SurfacePtr& s = made[i].surface;
            if (s && screenOrder && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                // Kept in the screen's order, the next start's first frame copies its pictures
                // up as they are instead of turning each pixel (see textureFormat).
                if (SurfacePtr argb{
                        SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0)}) {
                    s = std::move(argb);
                }
            }
            if (s) {
                firstFrame_->write(artId, svg, s.get());
            }
        });
    }
    WorkerPool::shared().runAll(std::move(tasks));
    if (firstFrame_) {
        std::set<std::string> shown;
        for (const auto& [artId, w, h] : wanted) {
            shown.insert(ArtOnDisk::fileName(artId, w, h));
        }
        firstFrame_->keepOnly(shown);
    }
    std::unique_lock lock(ahead_->mutex);
    for (size_t i = 0; i < todo.size(); ++i) {
        ahead_->queued.erase(todo[i]);
        if (made[i].surface) {
            ahead_->bytes += Ahead::bytesOf(todo[i]);
            ahead_->ready[todo[i]] = std::move(made[i]);
        }
    }
    ahead_->done.wait(lock, [&] {
        return std::none_of(beingMade.begin(), beingMade.end(),
                            [&](const Key& k) { return ahead_->queued.count(k) > 0; });
    });
}

uint64_t ArtCache::rasterisedAhead() {
    std::lock_guard lock(ahead_->mutex);
    return ahead_->rasterised;
}

size_t ArtCache::aheadBytes() {
    std::lock_guard lock(ahead_->mutex);
    return ahead_->bytes;
}

void ArtCache::dropTextures() {
    uploading_.reset();
    textures_.clear();
}

} // namespace engine::sdl
