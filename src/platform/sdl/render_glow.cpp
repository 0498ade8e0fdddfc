/*
 * Makes the glow around a display object and keeps it as a texture while the object looks the
 * same. glowFor() sizes the glow, hashes what the object looks like and compares that with the
 * kept entry. On a difference build() draws the object into a texture of its own, reads back the
 * alpha, blurs it, colours it and uploads the result. endFrame() then drops the entries that were
 * not asked for since its last call.
 */
#include "render_glow.h"

#include "platform/leaves.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

constexpr int kMaxGlowSide = 4096;

// `stride` is 1 along a row and the width down a column. `src` and `dst` must be different memory,
// since samples behind the current one are read again to be subtracted. With r = 1, {0, 90, 0}
// becomes {30, 30, 30}.
void blurLine(const uint8_t* src, uint8_t* dst, int n, ptrdiff_t stride, int r) {
    // Running sum over a window of 2r + 1, with zeros beyond the ends.
    int sum = 0;
    int window = 2 * r + 1;
    // Holds the first r samples; the main loop adds sample i + r at each step, which completes the
    // window.
    for (int i = 0; i < std::min(r, n); ++i) {
        sum += src[i * stride];
    }
    for (int i = 0; i < n; ++i) {
        if (i + r < n) {
            sum += src[(i + r) * stride];
        }
        if (i - r - 1 >= 0) {
            sum -= src[(i - r - 1) * stride];
        }
        // Adding half the window rounds to the nearest value. The sum is at most 255 * window, so
        // the result fits a byte.
        dst[i * stride] = uint8_t((sum + window / 2) / window);
    }
}

class Hash {
public:
    // The state so far is mixed into each step, so the order of values counts. Callers cast
    // integers to uint64_t because a plain int would be ambiguous between this and the double
    // overload.
    void add(uint64_t v) { h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2); }
    // Sub-pixel detail below 1/64 does not change a blurred glow.
    void add(double v) { add(uint64_t(int64_t(std::llround(v * 64)))); }
    void add(const std::string& s) { add(uint64_t(std::hash<std::string>{}(s))); }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

void hashContent(const DisplayObject& o, Hash& h) {
    if (auto* art = dynamic_cast<const Art*>(&o)) {
        h.add(art->artId());
        h.add(art->artWidth());
        h.add(art->artHeight());
    } else if (auto* shape = dynamic_cast<const Shape*>(&o)) {
        h.add(uint64_t(shape->shapeKind()));
        // A shape without a fill gets a value beyond the 24 bits of a colour, so it differs from a
        // black one.
        h.add(uint64_t(shape->fill().value_or(0xFF000000)));
        h.add(shape->fillAlpha());
        const Rect& b = shape->box();
        for (double v : {b.x, b.y, b.w, b.h}) {
            h.add(v);
        }
        for (const Point& p : shape->points()) {
            h.add(p.x);
            h.add(p.y);
        }
    } else if (auto* text = dynamic_cast<const TextField*>(&o)) {
        h.add(text->text());
        h.add(text->style().size);
        h.add(uint64_t(text->style().color));
        // Bold adds 0 or 1 to an even number, so no two pairs of alignment and weight share a
        // value.
        h.add(uint64_t(text->style().align) * 2 + uint64_t(text->style().bold));
    } else if (auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        // An image counts by its address, not by its pixels.
        h.add(uint64_t(reinterpret_cast<uintptr_t>(bitmap->image().get())));
    }
}

// `withTransform` is false for the glowing object itself, whose matrix glowFor() has hashed
// already. Children count with theirs: one moved from 10 to 11 changes the hash, one moved to
// 10.005 does not, as both round to 640 sixty-fourths.
void hashSubtree(const DisplayObject& o, Hash& h, bool withTransform) {
    if (!o.visible() || o.destroyed()) {
        return;
    }
    if (withTransform) {
        for (double v : {o.x(), o.y(), o.scaleX(), o.scaleY(), o.rotation(), o.alpha()}) {
            h.add(v);
        }
    }
    if (const auto& r = o.maskRect()) {
        for (double v : {r->x, r->y, r->w, r->h}) {
            h.add(v);
        }
    }
    hashContent(o, h);
    h.add(uint64_t(o.numChildren()));
    for (const auto& c : o.children()) {
        hashSubtree(*c, h, true);
    }
}

} // namespace

// Blurs rows, then columns, in each pass, which costs the same for any radius. `alpha` must hold w
// * h values; a radius of 0 leaves its axis alone.
void boxBlurAlpha(std::vector<uint8_t>& alpha, int w, int h, int rx, int ry, int passes) {
    if (w <= 0 || h <= 0) {
        return;
    }
    std::vector<uint8_t> tmp(alpha.size());
    for (int p = 0; p < passes; ++p) {
        if (rx > 0) {
            for (int y = 0; y < h; ++y) {
                blurLine(&alpha[size_t(y) * w], &tmp[size_t(y) * w], w, 1, rx);
            }
            // After the swap `alpha` holds the newest result again and `tmp` is free to be
            // overwritten.
            alpha.swap(tmp);
        }
        if (ry > 0) {
            for (int x = 0; x < w; ++x) {
                blurLine(&alpha[x], &tmp[x], h, w, ry);
            }
            alpha.swap(tmp);
        }
    }
}

GlowCache::Image GlowCache::glowFor(SDL_Renderer* renderer, const DisplayObject& object,
                                    const Matrix& m, const DrawSubtree& drawSubtree) {
    // The object must have a glow: it is dereferenced unchecked here and in build().
    const GlowFilter& g = *object.glow();
    std::optional<Rect> local = object.bounds(&object);
    if (!local || g.alpha <= 0 || g.strength <= 0) {
        return {};
    }
    Rect box = m.apply(*local);
    int passes = std::clamp(g.quality, 1, 3);
    // Each pass spreads the alpha by its radius, so the margin grows with the passes: a blur of 10
    // in 2 passes needs 5 * 2 + 1 = 11 pixels on either side.
    int padX = int(std::ceil(g.blurX / 2)) * passes + 1;
    int padY = int(std::ceil(g.blurY / 2)) * passes + 1;
    Point corner{std::floor(box.x) - padX, std::floor(box.y) - padY};
    // The size depends on the box's size only, so that moving does not resize the glow.
    int w = int(std::ceil(box.w)) + 2 * padX + 1;
    // The extra pixel makes up for rounding the corner down: a box from 10.6 to 30.6 is 20 high,
    // but starts at pixel 10 and reaches into a 21st.
    int h = int(std::ceil(box.h)) + 2 * padY + 1;
    if (w <= 0 || h <= 0 || w > kMaxGlowSide || h > kMaxGlowSide) {
        return {};
    }

    // Where the object sits on screen is not part of its look: a glow moves with it.
    Hash sig;
    for (double v : {m.a, m.b, m.c, m.d}) {
        sig.add(v);
    }
    sig.add(uint64_t(g.color));
    for (double v : {g.alpha, g.blurX, g.blurY, g.strength}) {
        sig.add(v);
    }
    sig.add(uint64_t(passes));
    hashSubtree(object, sig, false);

    Entry& e = entries_[&object];
    // The weak pointer shows whether the entry belongs to this object or to an earlier one at the
    // same address.
    if (e.object.lock().get() != &object || e.signature != sig.value() || e.w != w || e.h != h ||
        !e.texture) {
        e.object = object.weak_from_this();
        e.signature = sig.value();
        // Dropped before building, so that after a failure the missing texture makes the next call
        // try again.
        e.texture.reset();
        if (!build(renderer, object, m, drawSubtree, e, w, h, corner)) {
            return {};
        }
    }
    e.used = true;
    // The offset is kept relative to the matrix's translation: built at tx 100 with its corner at
    // 89 it is -11, and at tx 130 the same texture is drawn at 119.
    return {e.texture.get(),
            SDL_FRect{float(m.tx + e.offset.x), float(m.ty + e.offset.y), float(w), float(h)}};
}

bool GlowCache::build(SDL_Renderer* renderer, const DisplayObject& object, const Matrix& m,
                      const DrawSubtree& drawSubtree, Entry& e, int w, int h, Point corner) {
    const GlowFilter& g = *object.glow();
    TexturePtr target(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!target) {
        return false;
    }
    SDL_SetTextureBlendMode(target.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, target.get()) != 0) {
        return false;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // Moves the glow's corner to pixel 0, 0 of the texture.
    Matrix shifted = m;
    shifted.tx -= corner.x;
    shifted.ty -= corner.y;
    drawSubtree(shifted);
    std::vector<uint32_t> pixels(size_t(w) * h);
    // Reads from the current render target, so it must come before the previous one is put back;
    // that in turn comes before the check, so that a failed read restores it too.
    int read =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    SDL_SetRenderTarget(renderer, previous);
    if (read != 0) {
        return false;
    }

    std::vector<uint8_t> alpha(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        alpha[i] = uint8_t(pixels[i] >> 24);
    }
    // Must be the same clamp as in glowFor(), whose margin is reckoned for this many passes.
    int passes = std::clamp(g.quality, 1, 3);
    boxBlurAlpha(alpha, w, h, int(std::lround(g.blurX / 2)), int(std::lround(g.blurY / 2)), passes);
    // Strength may lift the gain above 1: alpha 0.5 and strength 4 double a blurred 100 to 200,
    // and 150 stops at 255.
    double gain = std::clamp(g.alpha, 0.0, 1.0) * g.strength;
    uint32_t rgb = g.color & 0xFFFFFF;
    for (size_t i = 0; i < pixels.size(); ++i) {
        auto a = uint32_t(std::clamp(std::lround(alpha[i] * gain), 0L, 255L));
        pixels[i] = (a << 24) | rgb;
    }
    // The surface borrows `pixels` without copying, so the vector has to outlive it.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                          SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return false;
    }
    e.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!e.texture) {
        return false;
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    e.w = w;
    e.h = h;
    e.offset = {corner.x - m.tx, corner.y - m.ty};
    ++builds_;
    return true;
}

void GlowCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used || it->second.object.expired()) {
            it = entries_.erase(it);
        } else {
            // Cleared for the next round; glowFor() has to set it again for the entry to outlast
            // the next call.
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace engine::sdl
