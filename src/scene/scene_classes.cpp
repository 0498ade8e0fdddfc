/*
 * Registers the scene clip as a game class, with the frames, labels and instance names it needs of
 * the library, gathered from the tables of views, hotspots and return buttons.
 */
#include "scene_classes.h"

#include "scene_clip.h"
#include "views.h"

namespace scene {

namespace {
assets::ClassNeeds sceneNeeds() {
    // One frame for each view and one more for frame 1, which starts the game: 51 views need 52
    // frames.
    assets::ClassNeeds n{SceneClip::kClassName, static_cast<int>(views().size()) + 1, {}, {}};
    for (const ViewInfo& v : views()) {
        n.labels.emplace_back(std::string(v.label), 0);
        // Instance names carry their view in front, as in "f4:leftbtn".
        std::string at = std::string(v.label) + ":";
        switch (v.kind) {
        case ViewKind::Wall:
        case ViewKind::CloseUp:
            for (const char* arrow : {"leftbtn", "rightbtn", "downbtn"}) {
                n.instances.push_back(at + arrow);
            }
            break;
        case ViewKind::Inspection: n.instances.push_back(at + "closebtn"); break;
        case ViewKind::Returning: break;
        }
    }
    for (const HotspotInfo& h : hotspots()) {
        n.instances.push_back(std::string(h.wall) + ":" + std::string(h.name));
    }
    for (const ReturnButtonInfo& r : returnButtons()) {
        n.instances.push_back(std::string(r.view) + ":" + std::string(r.name));
    }
    return n;
}
} // namespace

std::vector<shell::GameClass> sceneClasses() {
    return {{SceneClip::kClassName, [] { return std::make_shared<SceneClip>(); }, sceneNeeds()}};
}

} // namespace scene
