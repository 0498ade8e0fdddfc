#pragma once

#include "platform/geometry.h"

#include <string_view>

namespace engine {
struct Event;
}

namespace scene {

class SceneClip;
struct ViewInfo;

// The way round the room: the wall arrows, the down button and the return buttons, the
// hotspots of the walls and the swipes of a finger across the stage.
class Navigation {
public:
    static constexpr const char* kLeftArrow = "leftbtn";
    static constexpr const char* kRightArrow = "rightbtn";
    static constexpr const char* kDownButton = "downbtn";
    static constexpr const char* kCloseInspection = "closebtn";
    // A swipe must travel further than this, and stray less than kSwipeStray across.
    static constexpr int kSwipeTravel = 150;
    static constexpr int kSwipeStray = 100;

    explicit Navigation(SceneClip& scene) : scene_(scene) {}

    // The controls of a view, as its frame is shown.
    void armView(const ViewInfo& v);
    // The stage's touches count as swipes again; the next view's script does this.
    void listenForSwipes();
    void stopListeningForSwipes();
    void hideWallArrows();

    // Where the last touch began, in whole stage pixels.
    engine::Point touchStart() const { return touchStart_; }

private:
    void setArrows(bool left, bool right, bool down);
    void armHotspots(std::string_view wall);
    void onLeftArrow();
    void onRightArrow();
    void onDownButton();
    void onCloseInspection();
    void goHome();
    bool shown(const char* name) const;
    void onTouchBegin(const engine::Event& e);
    void onTouchEnd(const engine::Event& e);

    SceneClip& scene_;
    engine::Point touchStart_;
    bool touchBeganPaused_ = false;
};

} // namespace scene
