#pragma once

#include "clip.h"
#include "timeline.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Clip classes by name: their timelines (data) and, for game classes, the C++ class that
// adds frame scripts and fields. The factory sits in the registry so there is one list.
class ClipLibrary {
public:
    using Factory = std::function<std::shared_ptr<Clip>()>;

    void addClass(ClipClassData data);
    void addBehaviour(const std::string& className, Factory factory);
    bool hasClass(const std::string& className) const;
    bool hasBehaviour(const std::string& className) const;
    const ClipClassData* classData(const std::string& className) const;
    std::vector<std::string> classNames() const;

    // A new instance standing on its frame 1, its children built, no script run yet.
    // Fails (returns nullptr) for an unknown class.
    std::shared_ptr<Clip> create(const std::string& className);
    template <class T> std::shared_ptr<T> createAs(const std::string& className) {
        return std::dynamic_pointer_cast<T>(create(className));
    }

private:
    std::map<std::string, std::shared_ptr<const ClipClassData>> classes_;
    std::map<std::string, Factory> behaviours_;
};

} // namespace engine
