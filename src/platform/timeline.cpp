/*
 * Works out where a timeline child stands on a given frame and looks up labels by name or frame,
 * all without changing the data.
 */
#include "timeline.h"

namespace engine {

Span Span::standing(std::string instance, ChildContent content, int first, int last, Transform at,
                    int layer) {
    Span s;
    s.instance = std::move(instance);
    s.layer = layer;
    s.first = first;
    s.last = last;
    s.content = std::move(content);
    s.keys.push_back({first, at});
    return s;
}

Transform Span::transformAt(int frame) const {
    if (keys.empty()) {
        return {};
    }
    if (frame <= keys.front().frame) {
        return keys.front().t;
    }
    // Keys must be in ascending frame order. With x 0 at frame 1 and 100 at frame 5, frame 2 gives
    // f = 0.25 and x 25.
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        if (frame <= b.frame) {
            const Keyframe& a = keys[i - 1];
            double f = b.frame == a.frame ? 1.0
                                          : static_cast<double>(frame - a.frame) /
                                                static_cast<double>(b.frame - a.frame);
            // Rotation is blended as a plain number, so 350 to 10 passes through 180 halfway.
            auto lerp = [f](double u, double v) { return u + (v - u) * f; };
            return {lerp(a.t.x, b.t.x),
                    lerp(a.t.y, b.t.y),
                    lerp(a.t.scaleX, b.t.scaleX),
                    lerp(a.t.scaleY, b.t.scaleY),
                    lerp(a.t.rotation, b.t.rotation),
                    lerp(a.t.alpha, b.t.alpha)};
        }
    }
    return keys.back().t;
}

std::optional<int> ClipClassData::frameOf(std::string_view label) const {
    auto it = labels.find(std::string(label));
    if (it == labels.end()) {
        return std::nullopt;
    }
    return it->second;
}

// When several labels share the frame, the first by name wins, since the map iterates in key
// order.
std::string ClipClassData::labelOn(int frame) const {
    for (auto& [name, f] : labels) {
        if (f == frame) {
            return name;
        }
    }
    return "";
}

std::string ClipClassData::labelAtOrBefore(int frame) const {
    std::string best;
    int bestFrame = 0;
    for (auto& [name, f] : labels) {
        // The strict comparison keeps the first name on a tie, and a label on a frame below 1
        // never matches.
        if (f <= frame && f > bestFrame) {
            best = name;
            bestFrame = f;
        }
    }
    return best;
}

} // namespace engine
