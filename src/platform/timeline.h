#pragma once

#include "leaves.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct Transform {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

struct Keyframe {
    int frame = 1;
    Transform t;
};

struct ClipRef {
    std::string className;
};
struct ArtRef {
    std::string artId;
    double w = 0, h = 0;
};
struct ShapeSpec {
    ShapeKind kind = ShapeKind::Rect;
    Rect box;
    std::vector<Point> points;
    std::optional<uint32_t> fill;
    double fillAlpha = 1;
};
struct TextSpec {
    double w = 0, h = 0;
    TextStyle style;
    std::string text;
    bool input = false;
};

using ChildContent = std::variant<ClipRef, ArtRef, ShapeSpec, TextSpec>;

// One placement of a child on a layer, standing from frame `first` to frame `last`.
// Between keyframes the transform moves along a straight line.
struct Span {
    std::string instance; // may be empty
    int layer = 0;        // drawing order: higher layers lie on top
    int first = 1;
    int last = 1;
    ChildContent content;
    std::vector<Keyframe> keys; // at least one, at `first`
    bool visible = true;
    bool mouseEnabled = true;

    // A child standing from `first` to `last` with one keyframe, at `first`.
    static Span standing(std::string instance, ChildContent content, int first, int last,
                         Transform at = {}, int layer = 0);

    bool covers(int frame) const { return frame >= first && frame <= last; }
    Transform transformAt(int frame) const;
    bool animated() const { return keys.size() > 1; }
};

// The data of a clip class: its frames, labels and what stands on which frame.
// It is shared by every instance and never changed by one.
struct ClipClassData {
    std::string name;
    int totalFrames = 1;
    std::map<std::string, int> labels; // label -> frame
    std::vector<Span> spans;           // in layer order, then first frame
    std::string sourceFile;            // where it was loaded from, for messages

    std::optional<int> frameOf(std::string_view label) const;
    // The label on exactly this frame, or "".
    std::string labelOn(int frame) const;
    // The label at or before this frame, or "".
    std::string labelAtOrBefore(int frame) const;
};

} // namespace engine
