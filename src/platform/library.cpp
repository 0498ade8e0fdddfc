/*
 * Keeps clip classes by name and makes clips from them. Timeline data and behaviour factories are
 * registered separately, and creation joins the two.
 */
#include "library.h"

namespace engine {

void ClipLibrary::addClass(ClipClassData data) {
    // Copied first, because the move below empties data. Adding a name again replaces its earlier
    // data.
    std::string name = data.name;
    classes_[name] = std::make_shared<const ClipClassData>(std::move(data));
}

void ClipLibrary::addBehaviour(const std::string& className, Factory factory) {
    behaviours_[className] = std::move(factory);
}

bool ClipLibrary::hasClass(const std::string& className) const {
    return classes_.count(className) > 0;
}

bool ClipLibrary::hasBehaviour(const std::string& className) const {
    return behaviours_.count(className) > 0;
}

// The pointer is borrowed, and may dangle once the class is added again.
const ClipClassData* ClipLibrary::classData(const std::string& className) const {
    auto it = classes_.find(className);
    return it == classes_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ClipLibrary::classNames() const {
    std::vector<std::string> out;
    for (auto& [name, data] : classes_) {
        out.push_back(name);
    }
    return out;
}

std::shared_ptr<Clip> ClipLibrary::create(const std::string& className) {
    auto it = classes_.find(className);
    if (it == classes_.end()) {
        return nullptr;
    }
    auto b = behaviours_.find(className);
    // A class without a behaviour becomes a plain Clip; a behaviour without class data never gets
    // here.
    std::shared_ptr<Clip> clip = b != behaviours_.end() ? b->second() : std::make_shared<Clip>();
    clip->attachTimeline(it->second, this);
    return clip;
}

} // namespace engine
