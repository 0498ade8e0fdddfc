#pragma once

#include "platform/clip.h"
#include "platform/handle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

class SceneClip;

// The inventory bar `speedControl`: the held list and its layout in cells 100 px apart,
// scrolled by its two arrows when more than four items are held.
class Inventory {
public:
    static constexpr const char* kBar = "speedControl";
    static constexpr const char* kBackground = "invBg";
    static constexpr const char* kLeftArrow = "Larrow";
    static constexpr const char* kRightArrow = "Rarrow";
    static constexpr const char* kPlaceMarker = "refInvMc"; // where the bar stands, its scale
    static constexpr const char* kHiddenMarker = "invmc";
    static constexpr double kCell = 100;
    static constexpr double kRow = 30; // the y of every held slot
    static constexpr double kScrollStep = 10;
    static constexpr double kFirstCell = 100;
    static constexpr double kLastCell = 400;
    // What stays visible of the row: the four cells from 100 to 400.
    static constexpr double kWindowLeft = 50;
    static constexpr double kWindowRight = 450;

    enum class Scroll { Still, Left, Right };

    explicit Inventory(SceneClip& scene) : scene_(scene) {}

    void setUpSlots();
    void setUpBar();
    void add(engine::DisplayObject* slot);
    void remove(engine::DisplayObject* slot);
    void stopScrolling();
    // A slot's place in the bar's window, taken away while it is carried round the room.
    void clipToWindow(engine::DisplayObject* slot) const;

    engine::DisplayObject* bar() const;
    engine::DisplayObject* slot(std::string_view name) const;
    // Held slots in the order they were added.
    std::vector<engine::DisplayObject*> held() const;
    bool holds(std::string_view name) const;
    size_t count() const;
    // The slot's child index in the bar at the start of the game.
    int startIndex(const engine::DisplayObject* slot) const;
    // The x of a held slot's cell as the row stands now, read from the other held slots, so
    // that it holds while the slot itself is carried away; none when the slot is not held.
    std::optional<double> cellX(const engine::DisplayObject* slot) const;
    Scroll scrolling() const { return scroll_; }

private:
    void layOutFromTheRight();
    void layOutFromTheLeft();
    void closeGapAt(size_t index);
    void scrollStep();
    void setArrowAlpha(double a);
    void prune();

    SceneClip& scene_;
    std::vector<engine::Handle<engine::DisplayObject>> catalogue_;
    std::vector<engine::Handle<engine::DisplayObject>> held_;
    std::vector<std::pair<engine::Handle<engine::DisplayObject>, int>> startIndex_;
    Scroll scroll_ = Scroll::Still;
};

} // namespace scene
