#pragma once

#include "inventory.h"

#include "platform/clip.h"
#include "platform/handle.h"

#include <string>
#include <string_view>

namespace shell {
class GameShell;
class AppRoot;
} // namespace shell

namespace scene {

struct ViewInfo;
struct UseRow;
struct PressRow;

// The game scene `Sym312456bol1_87` (instance `games`): every view of the room is one of
// its labelled frames. Frame 1 starts a game and ends by showing "main".
class SceneClip : public engine::Clip {
public:
    static constexpr const char* kClassName = "Sym312456bol1_87";
    // A swipe must travel further than this, and stray less than kSwipeStray across.
    static constexpr int kSwipeTravel = 150;
    static constexpr int kSwipeStray = 100;
    // The waits of the three-item checks.
    static constexpr int kBallsWaitMs = 500;
    static constexpr int kIconsWaitMs = 300;
    static constexpr int kDiamondsWaitMs = 500;
    static constexpr int kDragEndMs = 1;

    SceneClip();

    // The scene that holds this object, or nullptr.
    static SceneClip* of(engine::DisplayObject* object);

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
    void showRecordedView();
    // Effects of the room, at full volume.
    void playSound(const std::string& id);

    Inventory& inventory() { return inventory_; }
    const Inventory& inventory() const { return inventory_; }
    void andInvFunc(engine::DisplayObject* slot) { inventory_.andInvFunc(slot); }
    void invSpliceFun(engine::DisplayObject* slot) { inventory_.invSpliceFun(slot); }

    // Items pressed, dragged and dropped.
    void bstartdrag(engine::DisplayObject* slot);
    void bstopdrag();
    engine::DisplayObject* curinvMc() const { return curinvMc_.get(); }

    // The clock.
    engine::TimerHandle gtime;
    int sec = 0;
    int min = 0;
    std::string ssec;
    std::string smin;
    double tvar = 0;
    double tvar1 = 0;
    void gtimefun();
    static std::string clockText(int32_t seconds);

    // The help menu and the panels it opens.
    void helpFunc();
    void helpClsFunc();
    void musicFunc();
    void instFunc();
    void wthrwfun();
    void wthrwClsFunc();
    void mgamesfun();
    void catcloseFunc();
    void clickFunc(const std::string& category);
    void closeFunc();
    std::string str; // the chosen catalogue category, "1" to "4"

    // Ends the game: records the time and sends the shell to its end screen.
    void callCong();

    shell::GameShell* shell() const;
    shell::AppRoot* root() const;

private:
    void initialise();
    void hidePanels();
    void attachCatalogueHooks();
    void startClock();
    void helpEnaFun();
    void helpDisFun();
    void closeOpenPanels();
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
    void refreshSlots();

    void openInspection(engine::DisplayObject* slot, const PressRow& row);
    void startItemDrag(engine::DisplayObject* slot);
    bool applies(const UseRow& row, engine::DisplayObject* slot) const;
    void use(const UseRow& row, engine::DisplayObject* slot);
    void Leave();
    void checkfun2();
    void checkfun3();
    void checkfun5();
    void afterThirdItem(int waitMs, bool lockAgain, bool playsOn);

    Inventory inventory_{*this};
    engine::Handle<engine::DisplayObject> curinvMc_;
    engine::Point h_;
};

} // namespace scene
