/*
 * Lists the frames a player can bring up with one or two taps from what is showing now, with the
 * taps each one takes. artReach reads the shell's current label: outside the game frame it follows
 * the screens, and inside it follows the room's views and adds the close looks of held items.
 * twoTaps does both walks, with screensFrom or viewsFrom passed in to name the neighbours of a
 * label. The clips are only read, not moved to another frame.
 */
#include "art_reach.h"

#include "platform/clip.h"
#include "platform/find.h"
#include "rows/room_rows.h"
#include "scene/inventory.h"
#include "scene/item_tables.h"
#include "scene/views.h"
#include "shell/app_root.h"
#include "shell/game_shell.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace game {

namespace {

using Frames = shell::GameShell::Frames;
using Step = std::vector<std::string_view>;

// What one tap on a screen of the shell shows.
Step screensFrom(std::string_view screen) {
    if (screen == Frames::kTitle) {
        return {Frames::kBeforePlay, Frames::kInstructions};
    }
    if (screen == Frames::kBeforePlay) {
        return {Frames::kGame};
    }
    if (screen == Frames::kInstructions || screen == Frames::kEnd) {
        return {Frames::kTitle};
    }
    // The game frame has no neighbours here, so a walk from kBeforePlay ends at it and does not go
    // on into the room.
    return {};
}

// What one tap on a view of the room shows.
Step viewsFrom(std::string_view label) {
    Step out;
    const scene::ViewInfo* view = scene::view(label);
    if (!view) {
        return out;
    }
    // A view that is not a wall leads only to its home, and one that is its own home leads
    // nowhere.
    if (view->kind != scene::ViewKind::Wall) {
        if (!view->home.empty() && view->home != label) {
            out.push_back(view->home);
        }
        return out;
    }
    // The arrows first: the walls beside are where a player goes most.
    for (std::string_view beside : {scene::wallLeftOf(label), scene::wallRightOf(label)}) {
        if (!beside.empty()) {
            out.push_back(beside);
        }
    }
    for (const rows::WallObject& o : rows::wallObjects()) {
        // Counts only objects of this wall that have both a hotspot to tap and a view to open.
        if (o.wall == label && !o.hotspot.empty() && !o.opens.empty()) {
            out.push_back(o.opens);
        }
    }
    return out;
}

// The labels one and two taps away from `from`, each once, at its fewest taps.
void twoTaps(const engine::Clip& clip, std::string_view from, Step (*next)(std::string_view),
             std::vector<engine::FrameInReach>& out) {
    // Starting with `from` keeps the way back out of the result. The set holds string views, not
    // copies, so the labels that `next` returns must stay alive during the whole walk.
    std::set<std::string_view> seen{from};
    auto add = [&](std::string_view label, int taps) {
        if (!seen.insert(label).second) {
            return false;
        }
        // A label without a frame in the clip is left out of the result but stays in the set, and
        // its neighbours are still followed.
        if (std::optional<int> frame = clip.frameOf(label)) {
            out.push_back({&clip, *frame, taps});
        }
        return true;
    };
    Step first = next(from);
    // All labels at one tap go in before any at two, so a label reachable both ways keeps 1. From
    // kTitle this gives kBeforePlay and kInstructions at 1 and kGame at 2, while the way from
    // kInstructions back to kTitle is already in the set.
    for (std::string_view label : first) {
        add(label, 1);
    }
    for (std::string_view label : first) {
        for (std::string_view further : next(label)) {
            add(further, 2);
        }
    }
}

const engine::Clip* clipAt(const engine::DisplayObject& root, std::string_view path) {
    std::string error;
    // Gives null both when nothing is found and when the object found is not a Clip; the error
    // text is dropped, since callers only need to know that there is no clip.
    return dynamic_cast<const engine::Clip*>(engine::findOne(root, path, &error));
}

} // namespace

std::vector<engine::FrameInReach> artReach(const engine::DisplayObject& root) {
    std::vector<engine::FrameInReach> out;
    const engine::Clip* shell = clipAt(root, std::string("**.") + shell::AppRoot::Names::kShell);
    if (!shell) {
        return out;
    }
    std::string screen = shell->currentLabel();
    if (screen != Frames::kGame) {
        twoTaps(*shell, screen, screensFrom, out);
        return out;
    }
    if (const engine::Clip* scene = clipAt(*shell, shell::GameShell::Names::kScene)) {
        twoTaps(*scene, scene->currentLabel(), viewsFrom, out);
        // An item held in the bar opens its close look at one tap.
        const engine::DisplayObject* bar = scene->child(scene::Inventory::kBar);
        // One visible slot is enough for a row to count as held; an item that is in the bar but
        // hidden does not count.
        for (const scene::PressRow& row : scene::pressTable()) {
            bool held = false;
            for (std::string_view slot : row.slots) {
                const engine::DisplayObject* item = bar ? bar->child(std::string(slot)) : nullptr;
                held = held || (item && item->visible());
            }
            std::optional<int> frame = scene->frameOf(row.opens);
            // The close look already on screen is skipped. These frames do not pass through the
            // set in twoTaps, so one may be listed by both.
            if (held && frame && row.opens != scene->currentLabel()) {
                out.push_back({scene, *frame, 1});
            }
        }
    }
    return out;
}

} // namespace game
