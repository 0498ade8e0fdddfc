#include "library_checks.h"

#include "asset_error.h"

#include <algorithm>
#include <map>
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

class CycleFinder {
public:
    explicit CycleFinder(const std::map<std::string, const ClipClassData*>& index)
        : index_(index) {}

    void visit(const ClipClassData& clip) {
        if (state_[clip.name] != State::Unseen) {
            return;
        }
        state_[clip.name] = State::OnPath;
        path_.push_back(clip.name);
        for (const engine::Span& span : clip.spans) {
            auto* ref = std::get_if<engine::ClipRef>(&span.content);
            if (!ref) {
                continue;
            }
            if (state_[ref->className] == State::OnPath) {
                reportCycle(ref->className);
            }
            visit(*index_.at(ref->className));
        }
        path_.pop_back();
        state_[clip.name] = State::Done;
    }

private:
    enum class State { Unseen, OnPath, Done };

    [[noreturn]] void reportCycle(const std::string& start) const {
        auto from = std::find(path_.begin(), path_.end(), start);
        std::string chain;
        for (auto it = from; it != path_.end(); ++it) {
            chain += *it + " -> ";
        }
        fail(*index_.at(start), "contains itself: " + chain + start);
    }

    const std::map<std::string, const ClipClassData*>& index_;
    std::map<std::string, State> state_;
    std::vector<std::string> path_;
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
    CycleFinder cycles(index);
    for (const ClipClassData& clip : classes) {
        cycles.visit(clip);
    }
}

} // namespace assets
