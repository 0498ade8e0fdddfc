/*
 * Rewrites the root tag of an SVG text so that the picture fills a given pixel box, or only a band
 * of its rows. findRootTag finds the tag, readAttrs splits it into names and values, and svgBandOf
 * writes a new tag with its own viewBox, width, height and preserveAspectRatio, keeping the other
 * attributes. What stands before and after the tag is copied unchanged. A tag that cannot be read
 * gives nullopt, never a half-rewritten picture.
 */
#include "render_svg_size.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace engine::sdl {

namespace {

struct Attr {
    std::string name;
    std::string value;
};

size_t findRootTag(const std::string& svg) {
    for (size_t at = svg.find("<svg"); at != std::string::npos; at = svg.find("<svg", at + 1)) {
        // The character after the name must end it, so a longer name such as "<svgx" is passed
        // over; a text that stops right after "<svg" does not count either.
        char next = at + 4 < svg.size() ? svg[at + 4] : '\0';
        if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') {
            return at;
        }
    }
    return std::string::npos;
}

// Reads the attributes of the tag from `pos` to its closing '>'; returns the index of
// the '>' (or of "/>"), or npos when the tag never closes.
size_t readAttrs(const std::string& s, size_t pos, std::vector<Attr>& out) {
    while (pos < s.size()) {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) {
            ++pos;
        }
        if (pos >= s.size()) {
            break;
        }
        if (s[pos] == '>' || (s[pos] == '/' && pos + 1 < s.size() && s[pos + 1] == '>')) {
            return pos;
        }
        size_t nameStart = pos;
        while (pos < s.size() && s[pos] != '=' && s[pos] != '>' &&
               !std::isspace(static_cast<unsigned char>(s[pos]))) {
            ++pos;
        }
        Attr a{s.substr(nameStart, pos - nameStart), ""};
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) {
            ++pos;
        }
        if (pos < s.size() && s[pos] == '=') {
            ++pos;
            while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) {
                ++pos;
            }
            if (pos >= s.size()) {
                break;
            }
            char quote = s[pos];
            // An unquoted value fails the whole tag, and the caller then gets nullopt.
            if (quote != '"' && quote != '\'') {
                return std::string::npos;
            }
            size_t end = s.find(quote, pos + 1);
            if (end == std::string::npos) {
                return std::string::npos;
            }
            a.value = s.substr(pos + 1, end - pos - 1);
            pos = end + 1;
        }
        if (a.name.empty()) {
            return std::string::npos;
        }
        out.push_back(std::move(a));
    }
    return std::string::npos;
}

// The leading number of a length such as "220", "220px" or "12.5".
std::string leadingNumber(const std::string& v) {
    // Units drop off at the first character that is neither digit nor dot; "auto" gives an empty
    // string, which svgBandOf treats as no size.
    size_t n = 0;
    while (n < v.size() && (std::isdigit(static_cast<unsigned char>(v[n])) || v[n] == '.')) {
        ++n;
    }
    return v.substr(0, n);
}

} // namespace

std::optional<std::string> svgStretchedTo(const std::string& svg, int w, int h) {
    return svgBandOf(svg, w, h, 0, h);
}

std::optional<std::string> svgBandOf(const std::string& svg, int w, int h, int top, int rows) {
    size_t tag = findRootTag(svg);
    if (tag == std::string::npos || h <= 0 || rows <= 0) {
        return std::nullopt;
    }
    std::vector<Attr> attrs;
    size_t close = readAttrs(svg, tag + 4, attrs);
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::string width, height, viewBox;
    std::string rebuilt = "<svg";
    for (const Attr& a : attrs) {
        if (a.name == "width") {
            width = leadingNumber(a.value);
        } else if (a.name == "height") {
            height = leadingNumber(a.value);
        } else if (a.name == "viewBox") {
            viewBox = a.value;
        } else if (a.name != "preserveAspectRatio") {
            // A value holding a double quote was read between single quotes, so it has no single
            // quote inside and can be wrapped in them again.
            char q = a.value.find('"') == std::string::npos ? '"' : '\'';
            rebuilt += " " + a.name + "=" + q + a.value + q;
        }
    }
    if (viewBox.empty()) {
        if (width.empty() || height.empty()) {
            return std::nullopt;
        }
        viewBox = "0 0 " + width + " " + height;
    }
    // The whole picture keeps its viewBox text as it was; only a real band needs the numbers.
    if (top != 0 || rows != h) {
        // The band of the picture from row `top`, `rows` high, as a picture of its own.
        for (char& c : viewBox) {
            c = c == ',' ? ' ' : c;
        }
        double box[4];
        std::istringstream in(viewBox);
        if (!(in >> box[0] >> box[1] >> box[2] >> box[3]) || box[3] <= 0) {
            return std::nullopt;
        }
        std::ostringstream band;
        band.precision(17);
        // With viewBox "0 0 24 24", h 240, top 60 and rows 60 this gives "0 6 24 6". Multiplying
        // by the double first keeps the division from being one of integers.
        band << box[0] << " " << box[1] + box[3] * top / h << " " << box[2] << " "
             << box[3] * rows / h;
        viewBox = band.str();
    }
    rebuilt += " viewBox=\"" + viewBox + "\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(rows) + "\" preserveAspectRatio=\"none\"";
    // close points at ">" or "/>", so a self-closing root stays one.
    return svg.substr(0, tag) + rebuilt + svg.substr(close);
}

} // namespace engine::sdl
