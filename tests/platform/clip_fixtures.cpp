/*
 * Builds small clip classes for tests and records the order in which their frames run. The
 * builder's calls each add to one class description and return the builder, so a class reads as a
 * single chain; the child methods all end in span(). Once such a class is in a library,
 * logFrames() gives it a behaviour that writes every frame entered to a shared log, which joined()
 * turns into one line.
 */
#include "clip_fixtures.h"

namespace room {

ClassBuilder::ClassBuilder(std::string name, int totalFrames) {
    data_.name = std::move(name);
    data_.totalFrames = totalFrames;
}

// A label given twice keeps the later frame.
ClassBuilder& ClassBuilder::label(std::string name, int frame) {
    data_.labels[std::move(name)] = frame;
    return *this;
}

ClassBuilder& ClassBuilder::span(std::string instance, engine::ChildContent content, int first,
                                 int last, Transform at, int layer) {
    data_.spans.push_back(
        engine::Span::standing(std::move(instance), std::move(content), first, last, at, layer));
    return *this;
}

ClassBuilder& ClassBuilder::clip(std::string instance, std::string className, int first, int last,
                                 Transform at, int layer) {
    return span(std::move(instance), engine::ClipRef{std::move(className)}, first, last, at, layer);
}

ClassBuilder& ClassBuilder::hitBox(std::string instance, Rect box, int first, int last,
                                   Transform at, int layer) {
    engine::ShapeSpec shape;
    shape.box = box;
    return span(std::move(instance), shape, first, last, at, layer);
}

ClassBuilder& ClassBuilder::art(std::string instance, double w, double h, int first, int last,
                                Transform at, int layer) {
    return span(std::move(instance), engine::ArtRef{"test_art", w, h}, first, last, at, layer);
}

// At least one span must have been added before this, since the key goes to the last one in the
// list.
ClassBuilder& ClassBuilder::key(int frame, Transform t) {
    data_.spans.back().keys.push_back({frame, t});
    return *this;
}

// The class must already be in the library, because its frame count is read here once. The log is
// held by reference and must outlive every clip made from the class; the extra scripts are copied.
void logFrames(ClipLibrary& lib, const std::string& className, Log& log,
               std::map<int, Script> extra) {
    int frames = lib.classData(className)->totalFrames;
    lib.addBehaviour(className, [&log, frames, extra] {
        auto clip = std::make_shared<ScriptedClip>();
        // The scripts hold a plain pointer because the clip owns them: a shared one would keep the
        // clip alive for ever.
        ScriptedClip* self = clip.get();
        for (int f = 1; f <= frames; ++f) {
            Script more = extra.count(f) ? extra.at(f) : Script{};
            clip->addFrameScript(f, [self, &log, f, more] {
                log.push_back(self->who() + ":" + std::to_string(f));
                if (more) {
                    more(*self);
                }
            });
        }
        return clip;
    });
}

// For example, the entries "a:1" and "b:2" give "a:1 b:2", and an empty log gives an empty string.
std::string joined(const Log& log) {
    std::string out;
    for (auto& entry : log) {
        out += (out.empty() ? "" : " ") + entry;
    }
    return out;
}

} // namespace room
