/*
 * Compares a list of needs with a clip library and returns the shortfalls as lines of text.
 * checkNeeds runs checkClass for every entry; that tests frames and labels and hands each instance
 * path to followPath, which goes from class to class with childOn and findFrame. Faults are
 * collected and not thrown, so one run covers the whole list, and an empty result means that every
 * need is met.
 */
#include "needs.h"

#include "xml_values.h"

#include <optional>
#include <string_view>

namespace assets {

namespace {

using engine::ClipClassData;

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// A frame given as a number or a label of `clip`, or why it names no frame.
struct FrameLookup {
    std::optional<int> frame;
    std::string fault;
};

// Exactly one of the two fields is filled. A ref that reads as a number is taken as a frame from 1
// to totalFrames and is never tried as a label.
FrameLookup findFrame(const ClipClassData& clip, std::string_view ref) {
    if (auto n = values::integer(ref)) {
        if (*n < 1 || *n > clip.totalFrames) {
            return {std::nullopt, "frame " + std::string(ref) + " is not among the " +
                                      std::to_string(clip.totalFrames) + " frames of " + clip.name};
        }
        return {*n, ""};
    }
    if (auto f = clip.frameOf(ref)) {
        return {*f, ""};
    }
    return {std::nullopt, "no label " + inQuotes(ref) + " in " + clip.name};
}

// One name may have several spans, so name and frame must both fit. Null means the child is not
// there on that frame, even if it is on others.
const engine::Span* childOn(const ClipClassData& clip, std::string_view name, int frame) {
    for (const engine::Span& span : clip.spans) {
        if (span.instance == name && span.covers(frame)) {
            return &span;
        }
    }
    return nullptr;
}

// Follows one instance path; returns why it breaks, or "" when every step is there.
std::string followPath(const engine::ClipLibrary& library, const ClipClassData& root,
                       std::string_view path) {
    // The path 5:door.handle@open starts on frame 5 of the root, finds door there, enters its
    // class on frame 1, finds handle, and checks that the class of handle has the label open.
    // Without a colon the root is looked at on frame 1.
    const ClipClassData* clip = &root;
    int frame = 1;
    size_t colon = path.find(':');
    if (colon != std::string_view::npos) {
        FrameLookup at = findFrame(root, path.substr(0, colon));
        if (!at.frame) {
            return at.fault;
        }
        frame = *at.frame;
        path.remove_prefix(colon + 1);
    }
    while (true) {
        size_t dot = path.find('.');
        std::string_view segment = path.substr(0, dot);
        std::string_view frameRef;
        if (size_t at = segment.find('@'); at != std::string_view::npos) {
            frameRef = segment.substr(at + 1);
            segment = segment.substr(0, at);
        }
        if (segment.empty()) {
            return "the path has an empty step";
        }
        const engine::Span* child = childOn(*clip, segment, frame);
        if (!child) {
            return "no child " + inQuotes(segment) + " in " + clip->name + " on frame " +
                   std::to_string(frame);
        }
        bool last = dot == std::string_view::npos;
        // A last step without a frame only has to be there, and may be art, a shape or text. With
        // a frame it must be a clip, as the frame is looked up in its class.
        if (last && frameRef.empty()) {
            return "";
        }
        auto* ref = std::get_if<engine::ClipRef>(&child->content);
        if (!ref) {
            return "child " + inQuotes(segment) + " in " + clip->name +
                   " is not a clip, so nothing lies inside it";
        }
        const ClipClassData* inner = library.classData(ref->className);
        if (!inner) {
            return "child " + inQuotes(segment) + " is of class " + ref->className +
                   ", which is missing from the library";
        }
        // Each class entered is looked at on frame 1 unless the step names another; the frame of
        // the class outside does not carry over.
        frame = 1;
        if (!frameRef.empty()) {
            FrameLookup at = findFrame(*inner, frameRef);
            if (!at.frame) {
                return at.fault;
            }
            frame = *at.frame;
        }
        if (last) {
            return "";
        }
        clip = inner;
        path.remove_prefix(dot + 1);
    }
}

void checkClass(const engine::ClipLibrary& library, const ClassNeeds& need,
                std::vector<std::string>& out) {
    std::string who = "class " + need.className + ": ";
    const ClipClassData* clip = library.classData(need.className);
    // The checks below all read the class, so a missing one is reported once and ends the entry.
    if (!clip) {
        out.push_back(who + "missing from the library");
        return;
    }
    if (clip->totalFrames < need.minFrames) {
        out.push_back(who + "has " + std::to_string(clip->totalFrames) +
                      " frames, needs at least " + std::to_string(need.minFrames));
    }
    for (const auto& [label, frame] : need.labels) {
        // A needed frame of 0 accepts the label on any frame.
        std::optional<int> at = clip->frameOf(label);
        if (!at) {
            out.push_back(who + "label " + inQuotes(label) + " is missing");
        } else if (frame != 0 && *at != frame) {
            out.push_back(who + "label " + inQuotes(label) + " is on frame " + std::to_string(*at) +
                          ", needed on frame " + std::to_string(frame));
        }
    }
    for (const std::string& path : need.instances) {
        std::string fault = followPath(library, *clip, path);
        if (!fault.empty()) {
            out.push_back(who);
            out.back().append("instance ").append(inQuotes(path)).append(": ").append(fault);
        }
    }
}

} // namespace

std::vector<std::string> checkNeeds(const engine::ClipLibrary& library,
                                    const std::vector<ClassNeeds>& needs) {
    std::vector<std::string> out;
    for (const ClassNeeds& need : needs) {
        checkClass(library, need, out);
    }
    return out;
}

} // namespace assets
