#pragma once

#include "platform/clip.h"

#include <string>
#include <string_view>

namespace shell {
class GameShell;
}

namespace scene {

struct ViewInfo;

// The game scene `Sym312456bol1_87` (instance `games`): every view of the room is one of
// its labelled frames. Frame 1 starts a game and ends by showing "main".
class SceneClip : public engine::Clip {
public:
    static constexpr const char* kClassName = "Sym312456bol1_87";
    // A swipe must travel further than this, and stray less than kSwipeStray across.
    static constexpr int kSwipeTravel = 150;
    static constexpr int kSwipeStray = 100;

    SceneClip();

    int fingerX = 0;
    int fingerY = 0;
    bool swipe = false;

    // The input lock: on, nothing in the scene takes taps or presses.
    void DisabledFunc();
    void EnabledFunc();
    bool inputLocked() const { return swipe; }
    void SwipeAndTap();
    void remov();
    void showView(std::string_view label);
    std::string currentView() const { return currentLabel(); }

    shell::GameShell* shell() const;

private:
    void initialise();
    void onView(const ViewInfo& v);
    void attachArrows(const ViewInfo& v);
    void attachHotspots(std::string_view wall);
    void onTouchBegin(const engine::Event& e);
    void onTouchEnd(const engine::Event& e);
    void leftbtnFun();
    void rightbtnFun();
    void downbtnFun();
    void goHome();
    void closebtnfun();
    void setArrows(bool left, bool right, bool down);
    bool visibleChild(const char* name) const;
};

} // namespace scene
