#pragma once

#include "platform/geometry.h"
#include "platform/handle.h"

namespace engine {
class DisplayObject;
}

namespace scene {

class SceneClip;
struct PressRow;
struct UseRow;
struct ItemSet;

// The items of the bar as the player handles them: a press opens an item's inspection
// view or starts a drag; the release uses the item on its target in the right view, or
// the item flies back to its cell; the close button of an inspection view brings the bar up
// to date and returns to the view it was opened from.
class ItemUse {
public:
    // A drag ends this long after its release, so that the release is no swipe.
    static constexpr int kDragEndMs = 1;

    explicit ItemUse(SceneClip& scene) : scene_(scene) {}

    void onSlotPressed(engine::DisplayObject* slot);
    void closeInspection();
    // Every slot rule of the bar, as at the start of a game.
    void refreshSlots();
    // The slot that follows the finger, while one does.
    engine::DisplayObject* carried() const { return pressed_.get(); }

private:
    void openInspection(engine::DisplayObject* slot, const PressRow& row);
    void startDrag(engine::DisplayObject* slot);
    void onRelease();
    void endDrag();
    bool applies(const UseRow& row, engine::DisplayObject* slot) const;
    void use(const UseRow& row, engine::DisplayObject* slot);
    void checkSet(const ItemSet& set);

    SceneClip& scene_;
    engine::Handle<engine::DisplayObject> pressed_;
    engine::Point pressedAt_;
};

} // namespace scene
