/*
 * Searches a display tree by dotted instance names and turns objects back into such paths. A
 * pattern is cut into segments, which a recursive walk consumes while it descends, collecting
 * matches. The single-match lookup builds on that list and names the candidates when there are
 * several.
 */
#include "find.h"

#include <algorithm>

namespace engine {

namespace {
// The pieces are views into the caller's text, which must outlive them. An empty pattern gives no
// segments, so the search then returns its starting object.
std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        size_t dot = s.find('.');
        out.push_back(s.substr(0, dot));
        if (dot == std::string_view::npos) {
            break;
        }
        s = s.substr(dot + 1);
    }
    return out;
}

void match(const DisplayObject& o, const std::vector<std::string_view>& segs, size_t i,
           std::vector<DisplayObject*>& out) {
    if (i == segs.size()) {
        auto* self = const_cast<DisplayObject*>(&o);
        // With two "**" segments the same object can be reached by several routes, but is listed
        // once.
        if (std::find(out.begin(), out.end(), self) == out.end()) {
            out.push_back(self);
        }
        return;
    }
    std::string_view seg = segs[i];
    if (seg == "**") {
        // First lets "**" stand for no level, then keeps the same segment for each child, so
        // "**.ok" finds "ok" at any depth.
        match(o, segs, i + 1, out);
        for (auto& c : o.children()) {
            if (!c->destroyed()) {
                match(*c, segs, i, out);
            }
        }
        return;
    }
    for (auto& c : o.children()) {
        if (!c->destroyed() && (seg == "*" || c->name() == seg)) {
            match(*c, segs, i + 1, out);
        }
    }
}
} // namespace

std::vector<DisplayObject*> findAll(const DisplayObject& from, std::string_view pattern) {
    std::vector<DisplayObject*> out;
    match(from, split(pattern), 0, out);
    return out;
}

DisplayObject* findOne(const DisplayObject& from, std::string_view pattern, std::string* error) {
    auto all = findAll(from, pattern);
    if (all.size() == 1) {
        return all[0];
    }
    if (error) {
        if (all.empty()) {
            *error = "no object at " + std::string(pattern);
        } else {
            *error = std::string(pattern) + " matches " + std::to_string(all.size()) + " objects:";
            // Names at most six matches, to keep the message short.
            for (size_t k = 0; k < all.size() && k < 6; ++k) {
                *error += " " + pathOf(*all[k], &from);
            }
        }
    }
    return nullptr;
}

std::string pathOf(const DisplayObject& object, const DisplayObject* root) {
    std::vector<std::string> parts;
    // Climbs to the root, leaving out both it and a topmost object without a parent; the names
    // come out deepest first and are reversed below.
    for (const DisplayObject* o = &object; o && o != root && o->parent(); o = o->parent()) {
        parts.push_back(o->name().empty() ? "?" : o->name());
    }
    std::string out;
    std::reverse(parts.begin(), parts.end());
    for (const std::string& part : parts) {
        if (!out.empty()) {
            out += ".";
        }
        out += part;
    }
    return out;
}

} // namespace engine
