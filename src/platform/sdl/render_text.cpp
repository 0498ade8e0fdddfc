#include "render_text.h"

#include "render_draw.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

double alignedX(TextAlign align, double box, double content) {
    switch (align) {
    case TextAlign::Center:
        return (box - content) / 2;
    case TextAlign::Right:
        return box - content;
    case TextAlign::Left:
        break;
    }
    return 0;
}

void drawCaret(SDL_Renderer* renderer, TextCache& cache, const TextField& field,
               const TextRequest& req, const Rect& block, double k, const Matrix& m, double alpha) {
    TTF_Font* font = cache.font(req.pixelSize, req.weight);
    if (!font) {
        return;
    }
    double lineH = TTF_FontHeight(font) / k;
    const std::string& text = field.text();
    std::string lastLine =
        text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    int lastW = 0;
    if (!lastLine.empty()) {
        TTF_SizeUTF8(font, lastLine.c_str(), &lastW, nullptr);
    }
    double x;
    if (text.empty()) {
        x = alignedX(req.align, field.boxWidth(), 0);
    } else if (req.wrapPixels > 0 && lastW > req.wrapPixels) {
        // The last line was wrapped: the caret goes after the block.
        x = block.right();
    } else {
        x = block.x + alignedX(req.align, block.w, lastW / k) + lastW / k;
    }
    double y = text.empty() ? (field.boxHeight() - lineH) / 2 : block.bottom() - lineH;
    double w = std::max(1.0 / m.scaleX(), field.style().size / 16);
    x = std::min(x, field.boxWidth() - w);
    fillRect(renderer, {x, y, w, lineH}, m, field.style().color, alpha);
}

} // namespace

void drawTextField(SDL_Renderer* renderer, TextCache& cache, const TextField& field,
                   const Matrix& m, double alpha, Caret caret) {
    // Font pixels per local unit: the text is laid out at the size it is shown at.
    double k = m.scaleY();
    if (k < 1e-6 || m.scaleX() < 1e-6) {
        return;
    }
    const TextStyle& style = field.style();
    TextRequest req;
    req.text = field.text();
    req.pixelSize = int(std::lround(style.size * k));
    req.color = style.color & 0xFFFFFF;
    req.wrapPixels = std::max(0, int(std::lround(field.boxWidth() * k)));
    req.weight = style.bold ? FontWeight::Bold : FontWeight::Regular;
    req.align = style.align;
    if (req.pixelSize < 1) {
        return;
    }
    Rect block;
    if (TextImage img = cache.image(renderer, req); img.texture) {
        double lw = img.w / k, lh = img.h / k;
        block = {alignedX(style.align, field.boxWidth(), lw), (field.boxHeight() - lh) / 2, lw, lh};
        drawTexture(renderer, img.texture, block, m, alpha);
    }
    if (caret == Caret::Shown) {
        drawCaret(renderer, cache, field, req, block, k, m, alpha);
    }
}

} // namespace engine::sdl
