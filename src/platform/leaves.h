#pragma once

#include "display_object.h"
#include "ports.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture of the asset library, drawn into the rectangle (0, 0, width, height).
class Art : public DisplayObject {
public:
    Art(std::string artId, double w, double h) : artId_(std::move(artId)), w_(w), h_(h) {}
    const std::string& artId() const { return artId_; }
    double artWidth() const { return w_; }
    double artHeight() const { return h_; }
    bool interactive() const override { return false; }
    std::optional<Rect> contentRect() const override { return Rect{0, 0, w_, h_}; }
    const char* kind() const override { return "Art"; }

protected:
    void dumpSelf(std::ostream& out) const override;

private:
    std::string artId_;
    double w_, h_;
};

// A picture decoded at run time (an icon loaded over HTTP), drawn at its pixel size.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<Image> image) : image_(std::move(image)) {}
    const std::shared_ptr<Image>& image() const { return image_; }
    bool interactive() const override { return false; }
    std::optional<Rect> contentRect() const override {
        return image_
                   ? std::optional<Rect>(Rect{0, 0, double(image_->width), double(image_->height)})
                   : std::nullopt;
    }
    const char* kind() const override { return "Bitmap"; }

private:
    std::shared_ptr<Image> image_;
};

enum class ShapeKind { Rect, Ellipse, Polygon };

// A plain geometric shape. With no fill it is an invisible hit area: not drawn, but hit.
class Shape : public DisplayObject {
public:
    static std::shared_ptr<Shape> rect(Rect r, std::optional<uint32_t> fill = std::nullopt);
    static std::shared_ptr<Shape> ellipse(Rect r, std::optional<uint32_t> fill = std::nullopt);
    static std::shared_ptr<Shape> polygon(std::vector<Point> pts,
                                          std::optional<uint32_t> fill = std::nullopt);

    ShapeKind shapeKind() const { return kind_; }
    const Rect& box() const { return box_; }
    const std::vector<Point>& points() const { return points_; }
    const std::optional<uint32_t>& fill() const { return fill_; }
    double fillAlpha() const { return fillAlpha_; }
    void setFill(std::optional<uint32_t> f, double a = 1) {
        if (f != fill_ || a != fillAlpha_) {
            fill_ = f;
            fillAlpha_ = a;
            changed();
        }
    }
    bool interactive() const override { return false; }
    std::optional<Rect> contentRect() const override { return box_; }
    bool contentContains(Point local) const override;
    const char* kind() const override { return "Shape"; }

protected:
    void dumpSelf(std::ostream& out) const override;

private:
    ShapeKind kind_ = ShapeKind::Rect;
    Rect box_;
    std::vector<Point> points_;
    std::optional<uint32_t> fill_;
    double fillAlpha_ = 1;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    double size = 16;
    uint32_t color = 0x000000;
    TextAlign align = TextAlign::Left;
    bool bold = false;
};

// A text field in the box (0, 0, width, height): dynamic text, or input text that takes
// typing while it has the focus.
class TextField : public DisplayObject {
public:
    TextField(double w, double h, TextStyle style = {}) : w_(w), h_(h), style_(style) {}

    const std::string& text() const { return text_; }
    void setText(std::string t) {
        if (t != text_) {
            text_ = std::move(t);
            changed();
        }
    }
    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle s) {
        style_ = s;
        changed();
    }
    double boxWidth() const { return w_; }
    double boxHeight() const { return h_; }

    bool isInput() const { return input_; }
    void setInput(bool v) {
        if (v != input_) {
            input_ = v;
            changed();
        }
    }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    // Accepted characters as ranges and single characters, e.g. "A-Z" or "0-9a-f"; empty: any.
    const std::string& restrict() const { return restrict_; }
    void setRestrict(std::string r) { restrict_ = std::move(r); }
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n; }
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int i) { tabIndex_ = i; }
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool v) { tabEnabled_ = v; }
    // Letters a-z typed are taken as A-Z, before the restriction is applied.
    bool upperCase() const { return upperCase_; }
    void setUpperCase(bool v) { upperCase_ = v; }

    bool accepts(char32_t c) const;
    // Typing: what input filtering lets through is added; returns whether the text changed.
    bool typeText(const std::u32string& chars);
    bool deleteBack();

    // Input fields take presses themselves; dynamic text is transparent to input.
    bool interactive() const override { return input_; }
    std::optional<Rect> contentRect() const override { return Rect{0, 0, w_, h_}; }
    const char* kind() const override { return "TextField"; }

protected:
    void dumpSelf(std::ostream& out) const override;

private:
    double w_, h_;
    TextStyle style_;
    std::string text_;
    bool input_ = false;
    bool selectable_ = true;
    std::string restrict_;
    int maxChars_ = 0;
    int tabIndex_ = -1;
    bool tabEnabled_ = false;
    bool upperCase_ = false;
};

std::u32string utf8ToUtf32(std::string_view s);
std::string utf32ToUtf8(std::u32string_view s);

} // namespace engine
