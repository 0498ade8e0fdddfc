// The diamond panel of "f13" and its key holder as rows, and their twins on wall "f1".
#include "diamond_panel.h"
#include "indicators.h"
#include "room_data.h"

#include "state/game_state.h"

namespace room {

using state::GameState;

namespace {

std::shared_ptr<engine::Clip> diamondsTwin() {
    return std::make_shared<TripleSocketTwin>(
        &GameState::diamond1Placed, &GameState::diamond2Placed, &GameState::diamond3Placed);
}
std::shared_ptr<engine::Clip> coverTwin() {
    return std::make_shared<TwoState>(&GameState::keyHolderUncovered);
}
std::shared_ptr<engine::Clip> doorTwin() {
    return std::make_shared<TwoState>(&GameState::allDiamondsPlaced);
}

Item still(std::string_view src, std::string_view frames, engine::Point at,
           std::optional<engine::Point> size = {}, std::string_view name = "") {
    Item it = picture(src, frames, at, size);
    it.takesInput = false;
    it.name = name;
    return it;
}

// The wall's panel is the close-up's panel (its frame at 140, 8) drawn at this scale.
constexpr double kOnTheWall = 150.0 / 520;
engine::Point onTheWall(engine::Point p) {
    return {(p.x - 140) * kOnTheWall, (p.y - 8) * kOnTheWall};
}
// A picture of the close-up at its place on the wall's panel.
Item small(std::string_view src, std::string_view frames, engine::Rect r,
           std::string_view name = "") {
    engine::Point at = onTheWall({r.x, r.y});
    return still(src, frames, at, engine::Point{r.w * kOnTheWall, r.h * kOnTheWall}, name);
}
// A diamond in the socket of the close-up's board that it is set into.
Item smallDiamond(std::string_view name, std::string_view pic, engine::Point c) {
    return small(pic, "", {c.x - 30, c.y - 30, 60, 60}, name);
}

} // namespace

const std::vector<DrawnClip>& diamondPanelClips() {
    // clang-format off
    static const std::vector<DrawnClip> rows{
        {"Inner_key", 1, {}, {{"art", {picture("item_key1", "", {-50, -50}, engine::Point{100, 100})}}}},
        // The socket board down the left of the panel; the drop area covers the panel.
        {"DiamondBoard", 1, {},
         {{"board", {still("panel_board", "", {160, 36})}},
          {"drop", {[] { Item h = tapArea("hit", "", {140, 8, 520, 316}); h.takesInput = false; return h; }()}}}},
        {KeyHolder::kClassName, 3, {{"a2", KeyHolder::kKeyShown}, {"a3", KeyHolder::kSolved}},
         {{"holder", {still("panel_holder", "", {272, 26})}},
          {"key inside", {still("item_key1", "1", {KeyHolder::kKeyAt.x - 50, KeyHolder::kKeyAt.y - 50}, engine::Point{100, 100})}},
          {"cover", {still("ring_board", "3", KeyHolder::kCoverAt)}},
          {"ring", {instance("dsfsdfasd_777", "ring", "1")}},
          {"key", {instance("Inner_key", "key", "2", KeyHolder::kKeyAt)}}},
         make<KeyHolder>},
        {DiamondPanel::kClassName, 2, {},
         {{"frame", {still("panel_frame", "", {140, 8})}},
          {"door", {still("panel_door", "1", {272, 26})}},
          {"holder", {instance(KeyHolder::kClassName, "holder", "2")}},
          {"board", {instance("DiamondBoard", "door1")}}},
         make<DiamondPanel>},
        // On the wall's panel, as the close-up shows it: the diamonds in their sockets, the
        // door until the third is set, behind it the ring and then the key holder uncovered,
        // and the key in it until it is taken. The ring is drawn a little smaller than up
        // close, within the door's opening, so that none of it shows round the closed door.
        {"Symbol52_361", 1, {},
         {{"diamonds", {smallDiamond("d1", "item_diomand1", {200, 171}),
                        smallDiamond("d2", "item_diomand2", {200, 256}),
                        smallDiamond("d3", "item_diomand3", {200, 86})}}},
         diamondsTwin},
        {"Symbol5copy5_321", 2, {},
         {{"cover", {small("panel_twin_cover", "1", {276, 26, 288, 288}),
                     small("panel_twin_open", "2", {272, 26, 296, 288})}}},
         coverTwin},
        {"DiamondPanelDoorTwin", 2, {},
         {{"door", {small("panel_door", "1", {272, 26, 296, 288})}}},
         doorTwin},
        {KeyHolderTwin::kClassName, 2, {{"a3", 2}},
         {{"key", {small("item_key1", "2", {KeyHolder::kKeyAt.x - 50, KeyHolder::kKeyAt.y - 50, 100, 100}, "key")}}},
         make<KeyHolderTwin>},
    };
    // clang-format on
    return rows;
}

const std::vector<Placement>& diamondPanelPlacements() {
    // clang-format off
    static const std::vector<Placement> rows{
        {"f13", "door", DiamondPanel::kClassName},
        {"f1", "coverTwin", "Symbol5copy5_321", {320, 80}, "", "", {1, 1}, false},
        {"f1", "doorTwin", "DiamondPanelDoorTwin", {320, 80}, "", "", {1, 1}, false},
        {"f1", "holderTwin", KeyHolderTwin::kClassName, {320, 80}, "", "", {1, 1}, false},
        {"f1", "diamondsTwin", "Symbol52_361", {320, 80}, "", "", {1, 1}, false},
    };
    // clang-format on
    return rows;
}

} // namespace room
