/*
 * Walks a stage's display tree depth first and draws it through SDL, passing the matrix, alpha and
 * clip down by value so that siblings cannot disturb each other. drawObject settles visibility,
 * alpha, clip and glow, drawBody draws an object's content and then its children, and drawContent
 * picks the drawing routine by type. The clip last set on the renderer is remembered in applied_,
 * which must be reset whenever something else may have changed it. The remaining methods pass
 * lists of art, shown now or reachable next, to the art cache.
 */
#include "render.h"

#include "render_draw.h"
#include "render_text.h"

#include "platform/lookahead.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

StageRenderer::StageRenderer(SDL_Renderer* renderer, std::filesystem::path artDir)
    : renderer_(renderer), art_(std::move(artDir)), fills_(renderer) {}

void StageRenderer::draw(const Stage& stage) {
    standInsDrawn_ = 0;
    stage_ = &stage;
    // The clip left on the renderer since the last frame is not known, so the first useClip must
    // set it.
    applied_.reset();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawObject(stage, Matrix{}, 1.0, std::nullopt);
    // Leaves no clip behind for whatever the caller draws next.
    useClip(std::nullopt);
    glow_.endFrame();
    bitmaps_.endFrame();
    stage_ = nullptr;
}

size_t StageRenderer::prefetchAhead(const Stage& stage) {
    // The same draw revision means the list was already handed over; a new one replaces what the
    // cache had queued before.
    if (aheadOf_ == drawRevision()) {
        return 0;
    }
    aheadOf_ = drawRevision();
    std::vector<std::tuple<std::string, int, int>> wanted;
    for (ArtAhead& a : artAhead(stage, reach_)) {
        wanted.emplace_back(std::move(a.artId), a.w, a.h);
    }
    return art_.prefetchOnly(wanted);
}

void StageRenderer::prepareShown(const Stage& stage) {
    std::vector<std::tuple<std::string, int, int>> shown;
    for (ArtAhead& a : artShown(stage)) {
        shown.emplace_back(std::move(a.artId), a.w, a.h);
    }
    art_.makeNow(renderer_, shown);
}

bool StageRenderer::readyToDraw(const Stage& stage) {
    if (!ArtCache::hasPlatformSvg()) {
        return true;
    }
    std::vector<std::tuple<std::string, int, int>> shown;
    for (ArtAhead& a : artShown(stage)) {
        shown.emplace_back(std::move(a.artId), a.w, a.h);
    }
    return art_.readyToShow(shown);
}

void StageRenderer::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        dropTextures();
    }
}

void StageRenderer::dropTextures() {
    art_.dropTextures();
    text_.dropTextures();
    bitmaps_.dropTextures();
    glow_.dropTextures();
    fills_.drop();
}

StageRenderer::ClipArea StageRenderer::intersect(const ClipArea& clip, const Rect& screen) {
    PixelBox b{int(std::lround(screen.x)), int(std::lround(screen.y)),
               int(std::lround(screen.right())), int(std::lround(screen.bottom()))};
    if (clip) {
        b = {std::max(b.x0, clip->x0), std::max(b.y0, clip->y0), std::min(b.x1, clip->x1),
             std::min(b.y1, clip->y1)};
    }
    return b;
}

void StageRenderer::useClip(const ClipArea& clip) {
    // Two levels of optional: an empty applied_ means unknown, one holding nullopt means no clip
    // is set. Only a known, equal clip skips the SDL call.
    if (applied_ && applied_->has_value() == clip.has_value() &&
        (!clip || (clip->x0 == (*applied_)->x0 && clip->y0 == (*applied_)->y0 &&
                   clip->x1 == (*applied_)->x1 && clip->y1 == (*applied_)->y1))) {
        return;
    }
    if (clip) {
        SDL_Rect r{clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0};
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    applied_ = clip;
}

void StageRenderer::drawObject(const DisplayObject& o, const Matrix& parent, double parentAlpha,
                               ClipArea clip) {
    if (!o.visible() || o.destroyed()) {
        return;
    }
    // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25, and at zero the whole subtree
    // is skipped.
    double alpha = parentAlpha * o.alpha();
    if (alpha <= 0) {
        return;
    }
    if (const auto& window = o.clipRect()) {
        // The clip rectangle lies in the parent's coordinates, so the object's own matrix does not
        // move it.
        clip = intersect(clip, parent.apply(*window));
        if (clip->empty()) {
            return;
        }
    }
    Matrix m = parent * o.localMatrix();
    if (o.glow()) {
        GlowCache::Image glow = glow_.glowFor(renderer_, o, m, [&](const Matrix& shifted) {
            // Drawn into the glow's own target, which knows nothing of the screen's clip.
            applied_.reset();
            // Full alpha here, since the object's alpha is applied once to the finished glow
            // below; calling drawBody also avoids asking for this object's glow again.
            drawBody(o, shifted, 1.0, std::nullopt);
        });
        applied_.reset(); // building may have switched render targets
        if (glow.texture) {
            useClip(clip);
            SDL_SetTextureAlphaMod(glow.texture, alphaByte(alpha));
            SDL_RenderCopyF(renderer_, glow.texture, nullptr, &glow.dst);
        }
    }
    drawBody(o, m, alpha, clip);
}

void StageRenderer::drawBody(const DisplayObject& o, const Matrix& m, double alpha, ClipArea clip) {
    useClip(clip);
    drawContent(o, m, alpha);
    // The mask is in the object's own coordinates and narrows the clip only after its content is
    // drawn, so it cuts the children alone.
    if (const auto& mask = o.maskRect()) {
        clip = intersect(clip, m.apply(*mask));
        if (clip->empty()) {
            return;
        }
    }
    for (const auto& child : o.children()) {
        drawObject(*child, m, alpha, clip);
    }
}

void StageRenderer::drawContent(const DisplayObject& o, const Matrix& m, double alpha) {
    if (auto* art = dynamic_cast<const Art*>(&o)) {
        // Art is cached by its size in pixels: 100 units wide at scale 1.5 asks for 150.
        int w = int(std::lround(art->artWidth() * m.scaleX()));
        int h = int(std::lround(art->artHeight() * m.scaleY()));
        ArtCache::Shown shown =
            art_.show(renderer_, art->artId(), w, h, ArtCache::StandIn::Allowed);
        standInsDrawn_ += shown.standIn ? 1 : 0;
        Rect box{0, 0, art->artWidth(), art->artHeight()};
        // One-colour art is filled without a texture, its own alpha multiplied in: 128 of 255 at
        // alpha 0.5 gives about 0.25.
        if (shown.uniform) {
            const SDL_Color& c = *shown.uniform;
            fillRect(renderer_, box, m, (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b,
                     alpha * c.a / 255.0, &fills_);
        } else {
            drawTexture(renderer_, shown.texture, box, m, alpha);
        }
    } else if (auto* shape = dynamic_cast<const Shape*>(&o)) {
        fillShape(renderer_, *shape, m, alpha, &fills_);
    } else if (auto* text = dynamic_cast<const TextField*>(&o)) {
        bool caretOn = stage_ && stage_->caretShown(*text);
        drawTextField(renderer_, text_, *text, m, alpha, caretOn ? Caret::Shown : Caret::Hidden);
    } else if (auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        if (const auto& image = bitmap->image()) {
            drawTexture(renderer_, bitmaps_.texture(renderer_, image),
                        {0, 0, double(image->width), double(image->height)}, m, alpha);
        }
    }
}

} // namespace engine::sdl
