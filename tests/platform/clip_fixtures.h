#pragma once

#include "platform/library.h"
#include "platform/testing/harness.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace room {

using engine::Clip;
using engine::ClipClassData;
using engine::ClipLibrary;
using engine::Rect;
using engine::Transform;

// Builds a clip class from a short description: frames, labels and child spans.
class ClassBuilder {
public:
    ClassBuilder(std::string name, int totalFrames);
    ClassBuilder& label(std::string name, int frame);
    // A child clip of another class standing on frames first..last.
    ClassBuilder& clip(std::string instance, std::string className, int first, int last,
                       Transform at = {}, int layer = 0);
    // An invisible hit area (a shape with no fill).
    ClassBuilder& hitBox(std::string instance, Rect box, int first, int last, Transform at = {},
                         int layer = 0);
    ClassBuilder& art(std::string instance, double w, double h, int first, int last,
                      Transform at = {}, int layer = 0);
    // Another keyframe for the span added last.
    ClassBuilder& key(int frame, Transform t);
    ClipClassData build() const { return data_; }

private:
    ClassBuilder& span(std::string instance, engine::ChildContent content, int first, int last,
                       Transform at, int layer);
    ClipClassData data_;
};

// A clip whose frame scripts a test can set from outside.
class ScriptedClip : public Clip {
public:
    using Clip::addFrameScript;
    // The instance name, or the class name for a clip made by code.
    std::string who() const { return name().empty() ? className() : name(); }
};

using Log = std::vector<std::string>;
using Script = std::function<void(ScriptedClip&)>;

// Registers `className` as a ScriptedClip that logs "<instance>:<frame>" on entering each
// frame of its timeline, then runs the extra script given for that frame, if any.
void logFrames(ClipLibrary& lib, const std::string& className, Log& log,
               std::map<int, Script> extra = {});

// The log as one readable line, for comparisons whose failure shows the whole order.
std::string joined(const Log& log);

} // namespace room
