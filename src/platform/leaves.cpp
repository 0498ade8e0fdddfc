/*
 * Does the work behind the leaves of the display tree: building shapes and testing points against
 * them, filtering typed text, and describing objects in a dump. Text is stored as UTF-8 but edited
 * as UTF-32, so limits and deletion count code points rather than bytes. Each edit decodes the
 * whole text, changes it, encodes it again and then reports the change.
 */
#include "leaves.h"

#include <ostream>

namespace engine {

void Art::dumpSelf(std::ostream& out) const {
    out << "Art " << artId_ << " " << w_ << "x" << h_;
}

std::shared_ptr<Shape> Shape::rect(Rect r, std::optional<uint32_t> fill) {
    auto s = std::make_shared<Shape>();
    s->kind_ = ShapeKind::Rect;
    s->box_ = r;
    s->fill_ = fill;
    return s;
}

std::shared_ptr<Shape> Shape::ellipse(Rect r, std::optional<uint32_t> fill) {
    auto s = rect(r, fill);
    s->kind_ = ShapeKind::Ellipse;
    return s;
}

std::shared_ptr<Shape> Shape::polygon(std::vector<Point> pts, std::optional<uint32_t> fill) {
    auto s = std::make_shared<Shape>();
    s->kind_ = ShapeKind::Polygon;
    if (!pts.empty()) {
        // Starts from the first point, not a default box, which would stretch the result to the
        // origin. The points (10, 10), (20, 10) and (10, 30) give a box at (10, 10), 10 wide and
        // 20 high.
        Rect b{pts[0].x, pts[0].y, 0, 0};
        for (auto& p : pts) {
            b = b.united(Rect{p.x, p.y, 0, 0});
        }
        s->box_ = b;
    }
    s->points_ = std::move(pts);
    s->fill_ = fill;
    return s;
}

bool Shape::contentContains(Point p) const {
    switch (kind_) {
    case ShapeKind::Rect:
        return box_.contains(p);
    case ShapeKind::Ellipse: {
        // Keeps the divisions by the radii below from dividing by zero.
        if (box_.w <= 0 || box_.h <= 0) {
            return false;
        }
        double rx = box_.w / 2, ry = box_.h / 2;
        // Scales the offset from the centre so that the ellipse becomes a unit circle.
        double dx = (p.x - box_.x - rx) / rx, dy = (p.y - box_.y - ry) / ry;
        return dx * dx + dy * dy <= 1.0;
    }
    case ShapeKind::Polygon: {
        bool inside = false;
        size_t n = points_.size();
        // Counts the edges crossed by a ray going right from the point; an odd count means inside.
        // j trails i by one, starting at the last point, which closes the outline.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = points_[i];
            const Point& b = points_[j];
            // The first test passes only for edges with ends on different sides of the ray, so
            // horizontal edges never reach the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside;
    }
    }
    return false;
}

void Shape::dumpSelf(std::ostream& out) const {
    // Indexed by ShapeKind, so the order must follow the enum.
    static const char* names[] = {"rect", "ellipse", "polygon"};
    out << "Shape " << names[static_cast<int>(kind_)] << (fill_ ? "" : " (hit area)");
}

namespace {
bool inRanges(const std::u32string& ranges, char32_t c) {
    for (size_t i = 0; i < ranges.size(); ++i) {
        // A hyphen makes a range only with a character on both sides; in "a-" or "-a" it stands
        // for itself.
        if (i + 2 < ranges.size() && ranges[i + 1] == U'-') {
            if (c >= ranges[i] && c <= ranges[i + 2]) {
                return true;
            }
            // Together with the loop's own step this passes the whole range, so "A-Z0" goes on at
            // "0".
            i += 2;
        } else if (ranges[i] == c) {
            return true;
        }
    }
    return false;
}
} // namespace

bool TextField::accepts(char32_t c) const {
    // Control characters such as tab and newline are refused even when there is no restriction.
    if (c < 0x20) {
        return false;
    }
    return restrict_.empty() || inRanges(utf8ToUtf32(restrict_), c);
}

bool TextField::typeText(const std::u32string& chars) {
    std::u32string now = utf8ToUtf32(text_);
    bool changed = false;
    for (char32_t c : chars) {
        // A limit of 0 or less means no limit. Refused characters use up no room, since only the
        // accepted ones are counted.
        if (maxChars_ > 0 && static_cast<int>(now.size()) >= maxChars_) {
            break;
        }
        if (upperCase_ && c >= U'a' && c <= U'z') {
            c = c - U'a' + U'A';
        }
        if (!accepts(c)) {
            continue;
        }
        now.push_back(c);
        changed = true;
    }
    if (changed) {
        text_ = utf32ToUtf8(now);
        // Qualified because the local flag hides the inherited method.
        DisplayObject::changed();
    }
    return changed;
}

bool TextField::deleteBack() {
    std::u32string now = utf8ToUtf32(text_);
    if (now.empty()) {
        return false;
    }
    now.pop_back();
    text_ = utf32ToUtf8(now);
    changed();
    return true;
}

void TextField::dumpSelf(std::ostream& out) const {
    out << (input_ ? "InputText" : "Text") << " \"" << text_ << "\"";
}

std::u32string utf8ToUtf32(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c >> 3) == 30) {
            cp = c & 0x07;
            len = 4;
        } else {
            ++i; // not a lead byte: skip it
            continue;
        }
        // A sequence cut off by the end of the text is dropped.
        if (i + len > s.size()) {
            break;
        }
        bool bad = false;
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                bad = true;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // After a broken sequence only the lead byte is skipped, so a valid character right behind
        // it is still read.
        i += bad ? 1 : len;
        if (!bad) {
            out.push_back(cp);
        }
    }
    return out;
}

// Picks the shortest form that holds the value: U+20AC is below 0x10000 and becomes E2 82 AC.
std::string utf32ToUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace engine
