/*
 * Checks the references between the classes of a whole library and throws AssetError at the first
 * fault. checkReferences indexes the classes by name, looks up every class placed, and only then
 * lets NestingWalk follow the placements, because the walk expects each name to be in the index.
 * The index points into the caller's vector, which must stay unchanged meanwhile.
 */
#include "library_checks.h"

#include "asset_error.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace assets {

namespace {

using engine::ClipClassData;

[[noreturn]] void fail(const ClipClassData& clip, const std::string& fault) {
    throw AssetError(clip.sourceFile + ": clip " + clip.name + ": " + fault);
}

std::string describe(const engine::Span& span) {
    if (!span.instance.empty()) {
        return "child \"" + span.instance + "\"";
    }
    return "an unnamed child on frames " + std::to_string(span.first) + "-" +
           std::to_string(span.last);
}

// Walks the classes each class places, depth first, with a stack of its own rather than
// the program's: a library may nest as deep as its author likes before it is refused.
class NestingWalk {
public:
    explicit NestingWalk(const std::map<std::string, const ClipClassData*>& index)
        : index_(index) {}

    void from(const ClipClassData& start) {
        if (depth_.count(start.name)) {
            return;
        }
        enter(start);
        while (!path_.empty()) {
            Step& step = path_.back();
            const ClipClassData& clip = *step.clip;
            if (step.next == clip.spans.size()) {
                finish(clip);
                continue;
            }
            // next moves on before the placed class is entered, so this step later resumes at the
            // following span. enter may move the storage of path_, so step must not be used after
            // it.
            auto* ref = std::get_if<engine::ClipRef>(&clip.spans[step.next++].content);
            if (!ref) {
                continue;
            }
            const ClipClassData& placed = *index_.at(ref->className);
            // A class on the path has no depth yet, so without this test it would be entered again
            // and again and end up reported as too deep.
            if (onPath_.count(placed.name)) {
                reportCycle(placed.name);
            }
            if (auto done = depth_.find(placed.name); done != depth_.end()) {
                // A finished class brings its whole chain along without being walked again: a path
                // of 3 above a class of depth 30 makes 33, one more than the 32 allowed.
                if (int(path_.size()) + done->second > kMostNesting) {
                    reportTooDeep(placed.name);
                }
                continue;
            }
            if (int(path_.size()) == kMostNesting) {
                reportTooDeep(placed.name);
            }
            enter(placed);
        }
    }

private:
    struct Step {
        const ClipClassData* clip;
        size_t next = 0;
    };

    void enter(const ClipClassData& clip) {
        path_.push_back({&clip});
        onPath_.insert(clip.name);
    }
    // A class's depth: itself and the deepest chain of classes below it.
    void finish(const ClipClassData& clip) {
        // Called once every span has been passed, so each class placed already has its depth. A
        // class that places none gets 1; one that places classes of depth 1 and 2 gets 3.
        int deepest = 0;
        const std::string* below = nullptr;
        for (const engine::Span& span : clip.spans) {
            if (auto* ref = std::get_if<engine::ClipRef>(&span.content)) {
                int d = depth_.at(ref->className);
                if (d > deepest) {
                    deepest = d;
                    below = &ref->className;
                }
            }
        }
        depth_[clip.name] = deepest + 1;
        if (below) {
            deepestBelow_[clip.name] = *below;
        }
        onPath_.erase(clip.name);
        path_.pop_back();
    }

    std::string pathText() const {
        std::string chain;
        for (const Step& step : path_) {
            chain += step.clip->name + " -> ";
        }
        return chain;
    }

    [[noreturn]] void reportCycle(const std::string& start) const {
        std::string chain;
        bool on = false;
        for (const Step& step : path_) {
            // Classes above the repeated one are left out: with A, B and C on the path and C
            // placing B, the text is B -> C -> B.
            on = on || step.clip->name == start;
            if (on) {
                chain += step.clip->name + " -> ";
            }
        }
        fail(*index_.at(start), "contains itself: " + chain + start);
    }

    // The outermost class of the chain is the one named, with the chain down from it as far
    // as it was walked.
    [[noreturn]] void reportTooDeep(const std::string& next) const {
        std::string chain = pathText() + next;
        // A class not yet finished has no entry, so the chain ends at it; from a finished one the
        // links lead down to a class that places no other.
        for (auto it = deepestBelow_.find(next); it != deepestBelow_.end();
             it = deepestBelow_.find(it->second)) {
            chain += " -> " + it->second;
        }
        fail(*path_.front().clip,
             "classes nest deeper than " + std::to_string(kMostNesting) + ": " + chain);
    }

    const std::map<std::string, const ClipClassData*>& index_;
    std::vector<Step> path_;
    std::set<std::string> onPath_;
    std::map<std::string, int> depth_; // of the classes finished
    std::map<std::string, std::string> deepestBelow_;
};

} // namespace

void checkReferences(const std::vector<ClipClassData>& classes) {
    std::map<std::string, const ClipClassData*> index;
    for (const ClipClassData& clip : classes) {
        index.emplace(clip.name, &clip);
    }
    for (const ClipClassData& clip : classes) {
        for (const engine::Span& span : clip.spans) {
            auto* ref = std::get_if<engine::ClipRef>(&span.content);
            if (ref && !index.count(ref->className)) {
                fail(clip,
                     describe(span) + " refers to unknown clip class \"" + ref->className + "\"");
            }
        }
    }
    NestingWalk walk(index);
    // Every class is a start, since one that no other places would not be reached otherwise. The
    // walk is shared, so from returns at once for classes already finished.
    for (const ClipClassData& clip : classes) {
        walk.from(clip);
    }
}

} // namespace assets
