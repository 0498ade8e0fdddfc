#pragma once

#include "platform/clip.h"
#include "platform/handle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

class SceneClip;

// The inventory bar `speedControl`: the held list and its layout in cells 100 px apart.
class Inventory {
public:
    static constexpr double kCell = 100;
    static constexpr double kRow = 30; // `values`: the y of every held slot
    static constexpr double kScrollStep = 10;
    static constexpr double kFirstCell = 100;
    static constexpr double kLastCell = 400;
    // What stays visible of the row: the four cells from 100 to 400.
    static constexpr double kWindowLeft = 50;
    static constexpr double kWindowRight = 450;

    enum class Scroll { Still = 0, Left = 1, Right = 2 }; // `invMoveNum`

    explicit Inventory(SceneClip& scene) : scene_(scene) {}

    void setUpSlots();
    void setUpBar();
    void andInvFunc(engine::DisplayObject* slot);
    void invSpliceFun(engine::DisplayObject* slot);
    void invRevArrangeFun();
    void invArrangeFun();
    void invResetFun(size_t index);
    void invMoveFun();
    void pressArrow(Scroll direction) { invMoveNum = direction; }
    void releaseArrow() { invMoveNum = Scroll::Still; }
    void stopScrolling();

    engine::DisplayObject* bar() const;
    engine::DisplayObject* slot(std::string_view name) const;
    // Held slots in the order they were added (without the placeholder).
    std::vector<engine::DisplayObject*> held() const;
    bool holds(std::string_view name) const;
    size_t count() const;
    int initInd(const engine::DisplayObject* slot) const;
    // The x of a held slot's cell as the row stands now, read from the other held slots, so
    // that it holds while the slot itself is carried away; none when the slot is not held.
    std::optional<double> cellX(const engine::DisplayObject* slot) const;
    Scroll scrolling() const { return invMoveNum; }

private:
    void setArrowAlpha(double a);
    void prune();

    SceneClip& scene_;
    std::vector<engine::Handle<engine::DisplayObject>> invArray;
    std::vector<engine::Handle<engine::DisplayObject>> andInvArray;
    std::vector<std::pair<engine::Handle<engine::DisplayObject>, int>> initIndex_;
    Scroll invMoveNum = Scroll::Still;
};

} // namespace scene
