// The containers of the room as rows: what opens them, and how each looks closed and open.
#include "containers.h"
#include "room_data.h"

#include "state/game_state.h"

#include <array>
#include <string>

namespace room {

using state::GameState;

// Each `release` is tied to the drawn clip of the same class: the open frame is one later, so the
// bowl's 19 goes with a clip of 20 frames and the black box's 75 with one of 76. `shownOpen` is
// read on every showing and must be set in each row. A TapLid row also needs `setsFlag`, because
// the tap writes through it unchecked. `content` is the name under which the clip holds the object
// to be picked up. The clips keep references to these rows, which is why the table is static and
// constant.
const std::vector<Container>& containers() {
    using S = ContainerStart;
    // clang-format off
    static const std::vector<Container> rows{
        {.clipClass = "Symbol20copy2_681", .content = "matchbox", .start = S::PlaysOn, .shownOpen = &GameState::bowlOpened, .setsFlag = &GameState::bowlOpened, .release = 19},
        {.clipClass = "Symbol20_689", .content = "screwdriver", .start = S::Open, .shownOpen = &GameState::screwdriverTaken},
        // The screwdriver's flag opens it too: a player who leaves as the run gives input
        // back has used the screwdriver and must find the box open.
        {.clipClass = "Symbol20copy9_695", .content = "diomand1", .start = S::Drop, .shownOpen = &GameState::blackBoxOpened, .alsoOpen = &GameState::screwdriverUsed, .setsFlag = &GameState::blackBoxOpened, .release = 75},
        {.clipClass = "Symbol63_785", .content = "redbox", .start = S::Drop, .shownOpen = &GameState::knifeUsed, .release = 21},
        {.clipClass = "Symbol63copy_330", .content = "redbox", .start = S::Twin, .shownOpen = &GameState::knifeUsed, .release = 21},
        {.clipClass = "_87ucopy4_789", .content = "feilen", .start = S::TapLid, .shownOpen = &GameState::redBoxLidOpened, .setsFlag = &GameState::redBoxLidOpened},
        {.clipClass = "ooi19_912", .content = "pinkball", .start = S::TapRun, .shownOpen = &GameState::blueBoxOpened, .setsFlag = &GameState::blueBoxOpened, .release = 15, .sound = true},
        {.clipClass = "uycopy3_978", .content = "silverkey", .start = S::TapLid, .shownOpen = &GameState::pinkBoxOpened, .setsFlag = &GameState::pinkBoxOpened},
        {.clipClass = "uycopy11_1095", .content = "paper2469", .start = S::TapLid, .shownOpen = &GameState::jewelBoxOpened, .setsFlag = &GameState::jewelBoxOpened},
    };
    // clang-format on
    return rows;
}

// Compares the text of the names, not their addresses, and gives null for a class without a row.
const Container* container(std::string_view clipClass) {
    for (const Container& c : containers()) {
        if (c.clipClass == clipClass) {
            return &c;
        }
    }
    return nullptr;
}

namespace {

// Each container's class is played from its own row.
template <const char* Class> std::shared_ptr<engine::Clip> playRow() {
    // The lookup result is dereferenced at once, so every name passed as `Class` must have a row
    // in containers(). Each call makes a new clip, but clips of one class share the same row.
    return std::make_shared<ContainerClip>(*container(Class));
}
// These are named arrays because a string literal cannot be a template argument. Each has to
// repeat the `clipClass` of its row letter for letter.
constexpr char kBowl[] = "Symbol20copy2_681";
constexpr char kPencils[] = "Symbol20_689";
constexpr char kBlackBox[] = "Symbol20copy9_695";
constexpr char kCover[] = "Symbol63_785";
constexpr char kCoverTwin[] = "Symbol63copy_330";
constexpr char kRedBox[] = "_87ucopy4_789";
constexpr char kBlueBox[] = "ooi19_912";
constexpr char kPinkBox[] = "uycopy3_978";
constexpr char kJewelBox[] = "uycopy11_1095";

// `scale` is the scale the item has apart from its keys. An opened lid uses it with no keys at
// all: {1, -0.7} turns the lid picture upside down and shortens it, so that it stands up from its
// hinge. An item that does move starts from it, as the right half of the paper does at a width of
// 0.01.
Item keyed(std::string_view src, std::string_view frames, engine::Point at,
           std::vector<Keyframe> keys, engine::Point scale = {1, 1}) {
    Item it = picture(src, frames, at);
    it.keys = std::move(keys);
    it.scale = scale;
    return it;
}

// Takes no input, so the picture cannot answer a tap in place of the tap area or the object near
// it. Items from keyed() keep whatever picture() sets.
Item still(std::string_view src, std::string_view frames, engine::Point at,
           std::optional<engine::Point> size = {}) {
    Item it = picture(src, frames, at, size);
    it.takesInput = false;
    return it;
}

// What lies in a container: its picture centred on the clip's origin, so that the pickup
// grows it about its middle.
DrawnClip inner(std::string_view cls, std::string_view pic, double size) {
    // A size of 80 gives a corner at -40, -40, so the matchbox placed at 400, 190 covers 360 to
    // 440 across and 150 to 230 down.
    return {cls,
            1,
            {},
            {{"art", {picture(pic, "", {-size / 2, -size / 2}, engine::Point{size, size})}}}};
}

// A picture of the content lying inside while the container opens.
Item lying(std::string_view pic, std::string_view frames, engine::Point centre, double size) {
    // Turns the centre into a corner the same way inner() does, so that the picture and the real
    // object change places unseen. The matchbox lies at 400, 190 with size 80 on frames 1-19, and
    // its instance takes over at the same spot on frame 20. Centre and size have to agree in both
    // places.
    return still(pic, frames, {centre.x - size / 2, centre.y - size / 2},
                 engine::Point{size, size});
}

// The folded paper shows the path of the tile panel: seven tiles by four, numbered from
// the top left, the tiles of the path numbered in the order they are tapped.
constexpr std::array<int, 19> kTilePath{1,  2,  3,  4,  5,  7,  8,  13, 14, 10,
                                        11, 15, 16, 21, 19, 18, 22, 27, 26};
// The folds follow from this sheet and the tile sizes. The grid is 7 * 44 + 6 * 4 = 332 wide and 4
// * 44 + 3 * 4 = 188 high, which leaves margins of 14 and 26. The third column ends at 374 and the
// fourth begins at 378, hence `kFoldX` at 376. The second row ends at 198 and the third begins at
// 202, so the middle of the sheet, 200, is the other fold.
constexpr engine::Rect kSheet{220, 80, 360, 240};
// A change to the tile or the gap moves the columns, and `kFoldX` is a plain number that has to be
// worked out again.
constexpr double kTile = 44;
constexpr double kGap = 4;
// The paper is folded between the third and fourth columns and between the second and
// third rows, so that no tile is cut by a fold.
constexpr double kFoldX = 376;

// Gives the middle of a tile in the space of the view. Tile 10 is in column 2 and row 1, counted
// from 0, so its centre is 220 + 14 + 2 * 48 + 22 = 352 across and 80 + 26 + 48 + 22 = 176 down.
// Tiles run from 1 to 28.
engine::Point tileCentre(int tile) {
    // Tiles count from 1, so without the subtraction tile 7 would land at the start of a row
    // instead of its end.
    int col = (tile - 1) % 7;
    int row = (tile - 1) / 7;
    double gridW = 7 * kTile + 6 * kGap;
    double gridH = 4 * kTile + 3 * kGap;
    return {kSheet.x + (kSheet.w - gridW) / 2 + col * (kTile + kGap) + kTile / 2,
            kSheet.y + (kSheet.h - gridH) / 2 + row * (kTile + kGap) + kTile / 2};
}

// The numbers of the path on one half of the unfolded sheet, in the space of the clip
// that shows that half.
std::vector<Item> pathNumbers(bool rightHalf, engine::Point origin, std::string_view frames) {
    // The texts are static so that they outlive the items made from them, even if an item keeps
    // only a view of its text. Both halves share them.
    static const std::array<std::string, 19> labels = [] {
        std::array<std::string, 19> l;
        for (size_t i = 0; i < l.size(); ++i) {
            l[i] = std::to_string(i + 1);
        }
        return l;
    }();
    std::vector<Item> out;
    for (size_t i = 0; i < kTilePath.size(); ++i) {
        engine::Point c = tileCentre(kTilePath[i]);
        // Keeps only the tiles on the wanted side. Tile 10 at 352 goes to the left half and tile 4
        // at 400 to the right; no centre falls on the fold itself. Two calls, one for each half,
        // therefore show every number once.
        if ((c.x > kFoldX) != rightHalf) {
            continue;
        }
        // Centres a box of 40 by 26 on the tile, measured from the clip's own origin. For tile 4,
        // centred at 400, 128, on the right half with its origin at 376, 80, the corner is 4, 35.
        // The label goes by the place in the path, not by the count within this half, so the
        // numbering runs on across the fold.
        Item t = textField("", frames, {c.x - origin.x - 20, c.y - origin.y - 13, 40, 26}, 19,
                           "#7A1F12", labels[i]);
        t.align = "center";
        t.bold = true;
        t.takesInput = false;
        out.push_back(t);
    }
    return out;
}

} // namespace

// The twin borrows its content's class from the first entry of hiddenWhenTaken(), so that list
// must not be empty and its first entry has to stay the red box.
const std::vector<DrawnClip>& containerClips() {
    // clang-format off
    static const std::vector<DrawnClip> rows = [] {
        // The content instance appears only on the open frame and carries the name from the
        // container's row, by which the pickup is armed. The tap area `mc` exists on frame 1
        // alone, where first() looks for it. In the black box the screws are gone after 39 and the
        // lid starts to move at 40.
        std::vector<DrawnClip> r{
            inner("Inner_matchbox", "item_matchbox", 80),
            inner("Inner_screwdriver", "item_screwdriver", 120),
            inner("Inner_diomand1", "item_diomand1", 60),
            inner("Inner_redbox", "item_redbox", 110),
            inner("Inner_feilen", "item_feilen", 110),
            inner("Inner_pinkball", "item_pinkball", 70),
            inner("Inner_silverkey", "item_silverkey", 80),
            inner("Inner_paper2469", "item_paper2469", 100),
            // The bowl's lid lifts away.
            {kBowl, 20, {{"a3", 20}},
             {{"bowl", {still("container_bowl", "", {250, 160})}},
              {"inside", {lying("item_matchbox", "1-19", {400, 190}, 80)}},
              {"lid", {keyed("container_bowl_lid", "1-19", {250, 96}, {{.frame = 2, .x = 250, .y = 96}, {.frame = 19, .x = 250, .y = -110, .alpha = 0}})}},
              {"content", {instance("Inner_matchbox", "matchbox", "20", {400, 190})}}},
             playRow<kBowl>},
            {kPencils, 1, {},
             {{"holder", {still("container_pencilholder", "", {300, 110})}},
              {"content", {instance("Inner_screwdriver", "screwdriver", "", {430, 180})}}},
             playRow<kPencils>},
            // The screws come out, then the lid comes off.
            {kBlackBox, 76, {{"a3", 76}},
             {{"box", {still("container_blackbox_body", "", {240, 130})}},
              {"inside", {lying("item_diomand1", "1-75", {400, 230}, 60)}},
              {"lid", {keyed("container_blackbox_lid", "1-75", {240, 130}, {{.frame = 40, .x = 240, .y = 130}, {.frame = 75, .x = 240, .y = -60, .alpha = 0}})}},
              {"screws", {keyed("container_screw", "1-39", {262, 152}, {{2}, {39, 0.3, 0.3, 271, 161, 0}}),
                          keyed("container_screw", "1-39", {512, 152}, {{2}, {39, 0.3, 0.3, 521, 161, 0}}),
                          keyed("container_screw", "1-39", {262, 232}, {{2}, {39, 0.3, 0.3, 271, 241, 0}}),
                          keyed("container_screw", "1-39", {512, 232}, {{2}, {39, 0.3, 0.3, 521, 241, 0}})}},
              {"drop", {tapArea("hit", "", {240, 130, 320, 190})}},
              {"content", {instance("Inner_diomand1", "diomand1", "76", {400, 230})}}},
             playRow<kBlackBox>},
            // The tape is cut, the flaps fold out.
            {kCover, 22, {{"a3", 22}},
             {{"cover", {still("container_cover", "1-21", {220, 100}), still("container_cover_open", "22", {200, 80})}},
              {"tape", {keyed("container_cover_tape_v", "1-21", {282, 84}, {{2}, {21, 1, 0.02}}),
                        keyed("container_cover_tape_v", "1-21", {442, 84}, {{2}, {21, 1, 0.02}}),
                        keyed("container_cover_tape", "1-21", {210, 180}, {{2}, {21, 0.02}})}},
              {"drop", {tapArea("hit", "", {220, 100, 360, 210})}},
              {"content", {instance("Inner_redbox", "redbox", "22", {400, 215})}}},
             playRow<kCover>},
            {kCoverTwin, 22, {{"a3", 22}},
             {{"cover", {still("container_cover_open", "22", {0, -6}, engine::Point{150, 101})}},
              {"content", {instance(hiddenWhenTaken().front().clipClass, "redbox", "22", {75, 43})}}},
             playRow<kCoverTwin>},
            {kRedBox, 2, {},
             {{"box", {still("container_redbox_body", "", {260, 150})}},
              {"lid", {still("container_redbox_lid", "1", {260, 150}), keyed("container_redbox_lid", "2", {260, 150}, {}, {1, -0.7})}},
              {"tap", {tapArea(ContainerClip::kLid, "1", {260, 150, 280, 170})}},
              {"content", {instance("Inner_feilen", "feilen", "2", {400, 240})}}},
             playRow<kRedBox>},
            {"RedBoxCase", 1, {}, {{"box", {instance(kRedBox, "door")}}}},
            // The lid swings up on its hinge.
            {kBlueBox, 16, {{"a3", 16}},
             {{"box", {still("container_bluebox_body", "", {250, 150})}},
              {"inside", {lying("item_pinkball", "1-15", {400, 240}, 70)}},
              {"lid", {keyed("container_bluebox_lid", "1-15", {250, 150}, {{.frame = 2}, {.frame = 15, .scaleY = -0.7}}),
                       keyed("container_bluebox_lid", "16", {250, 150}, {}, {1, -0.7})}},
              {"tap", {tapArea(ContainerClip::kLid, "1", {250, 150, 300, 170})}},
              {"content", {instance("Inner_pinkball", "pinkball", "16", {400, 240})}}},
             playRow<kBlueBox>},
            {"BlueBoxCase", 1, {}, {{"box", {instance(kBlueBox, "door")}}}},
            {kPinkBox, 2, {},
             {{"box", {still("container_pinkbox_body", "", {270, 170})}},
              {"lid", {still("container_pinkbox_lid", "1", {270, 170}), keyed("container_pinkbox_lid", "2", {270, 170}, {}, {1, -0.7})}},
              {"tap", {tapArea(ContainerClip::kLid, "1", {270, 170, 260, 150})}},
              {"content", {instance("Inner_silverkey", "silverkey", "2", {400, 245})}}},
             playRow<kPinkBox>},
            {"PinkBoxCase", 1, {}, {{"box", {instance(kPinkBox, "door")}}}},
            {kJewelBox, 2, {},
             {{"box", {still("container_jewelbox_body", "", {250, 170})}},
              {"lid", {still("container_jewelbox_lid", "1", {250, 170}), keyed("container_jewelbox_lid", "2", {250, 170}, {}, {1, -0.7})}},
              {"tap", {tapArea(ContainerClip::kLid, "1", {250, 170, 300, 150})}},
              {"content", {instance("Inner_paper2469", "paper2469", "2", {400, 230})}}},
             playRow<kJewelBox>},
        };
        // The paper: the bottom half swings down (outer fold), then the right half swings
        // out from under the left (inner fold).
        const double mid = kSheet.y + kSheet.h / 2;
        // Origin of the inner fold's clip in the view; its picture and numbers are placed relative
        // to it.
        const engine::Point fold{kFoldX, kSheet.y};
        // The left edge stays on the fold while the width grows from 0.01 to 1 over frames 2 to
        // 12.
        Layer right{"right half", {keyed("paper_right", "1-12", {0, 0}, {{2, 0.01}, {12, 1}}, {0.01, 1})}};
        // The numbers do not stretch with the paper, so they wait for frame 12, when the half is
        // fully open.
        Layer rightNumbers{"numbers", pathNumbers(true, fold, "12")};
        r.push_back({InnerFold::kClassName, InnerFold::kOpen, {{"a3", InnerFold::kOpen}}, {right, rightNumbers}, make<InnerFold>});
        // The instance name has to be `kInnerFold`: the outer fold looks this child up by it on
        // its last frame to start it.
        Layer under{"inner fold", {instance(InnerFold::kClassName, FoldedPaper::kInnerFold, "", fold)}};
        Layer top{"top left", {still("paper_tl", "", {kSheet.x, kSheet.y})}};
        // Both pictures hinge on the middle of the sheet at 200. The back starts folded up at a
        // height of -1 and shrinks to -0.05 by frame 6; from frame 7 the front takes over at 0.05
        // and grows downwards to 1. The change of picture falls where the flap is seen edge-on.
        Layer flap{"bottom left",
                   {keyed("paper_back", "1-6", {kSheet.x, mid}, {{2, 1, -1}, {6, 1, -0.05}}, {1, -1}),
                    keyed("paper_bl", "7-12", {kSheet.x, mid}, {{12, 1, 1}}, {1, 0.05})}};
        // The outer clip is placed without an offset, so view coordinates serve here as they are
        // and the origin is zero.
        Layer leftNumbers{"numbers", pathNumbers(false, {0, 0}, "12")};
        r.push_back({FoldedPaper::kClassName, FoldedPaper::kOpen, {{"a3", FoldedPaper::kOpen}}, {under, top, flap, leftNumbers}, make<FoldedPaper>});
        return r;
    }();
    // clang-format on
    return rows;
}

// The red, blue and pink boxes are placed through a case clip named `box`, with the container
// itself inside it as `door`; the other containers stand in their views directly. The twin brings
// small pictures of its own, laid out around its own origin, so it alone needs a position here,
// while the others are drawn in view coordinates.
const std::vector<Placement>& containerPlacements() {
    // clang-format off
    static const std::vector<Placement> rows{
        {"f5", "door", kBowl},
        {"f7", "door", kPencils},
        {"f9", "door", kBlackBox},
        {"f16", "door", kCover},
        {"f1", "redboxTwin", kCoverTwin, {500, 245}},
        {"f17", "box", "RedBoxCase"},
        {"f28", "box", "BlueBoxCase"},
        {"f34", "door", FoldedPaper::kClassName},
        {"f39", "box", "PinkBoxCase"},
        {"f50", "door", kJewelBox},
    };
    // clang-format on
    return rows;
}

} // namespace room
