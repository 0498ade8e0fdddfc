// The clips of the chain from the candle to the cabinet of the jewel box, as rows.
#include "chain.h"
#include "room_data.h"

namespace room {

namespace {

// Takes the item by value and puts a new list of keyframes in it, so a plain picture from a helper
// becomes a moving one within the table's own expression. Keys the item already held are replaced,
// not added to. The frame range stays the item's own and has to reach as far as the keys do: the
// candle shows on "1-36" and its last key is at frame 36.
Item moving(Item it, std::vector<Keyframe> keys) {
    it.keys = std::move(keys);
    return it;
}

// Splits one rectangle into the corner and the size that picture() takes: {270, 290, 260, 40} puts
// the corner of the table shadow at 270, 290 and makes it 260 by 40. With both in one Rect, the
// parts of the niche can be shared as constants between clips.
Item sized(std::string_view src, std::string_view frames, engine::Rect r) {
    return picture(src, frames, {r.x, r.y}, engine::Point{r.w, r.h});
}

// An object offered for pickup: its picture centred on the clip's origin, so that the
// pickup grows it where it lies.
DrawnClip object(std::string_view clipClass, std::string_view art, double size) {
    // For a size of 70 the picture runs from -35 to 35 both ways, so the small key's instance at
    // 400, 182 covers 365 to 435 across and 147 to 217 down. An instance position is therefore the
    // middle of the object, not its corner. The class name given here has to be the one the
    // instance() calls ask for.
    return {clipClass, 1, {}, {{"art", {sized(art, "", {-size / 2, -size / 2, size, size})}}}};
}

// The niche of "f22" once lit: the glow, the light on the sill and the hatch opened.
constexpr engine::Rect kGlow{250, 48, 300, 268};
// The light target's moving light ends on this corner but spells out its own size of 110 by 110,
// so a new size here has to be repeated there. Otherwise the light would change size when "f22"
// gives way to "f23", which draws it from this constant.
constexpr engine::Rect kLightOnSill{488, 214, 110, 110};
// The closed hatch and its inside share this rectangle, so the one covers the other exactly until
// the small key's run squashes the closed hatch to 0.06 of its height over frames 18 to 32. The
// hatch content sits at 400, 120, close to the middle of the rectangle at 400, 118.
constexpr engine::Rect kHatch{350, 78, 100, 80};
} // namespace

// The frame scripts in chain.cpp depend on these rows. Their jumps go by label, so "a3", "a5",
// "con" or "end" must stay on the frames of the class constants; the light target jumps by number
// and needs no labels. An object offered on a last frame must be there under the name the script
// passes: `mkey` shows on 9-86 and is offered at 86, `mkeyfit` on 20-37 and offered at 37,
// `finalkey` on 80-100 and offered at 100.
const std::vector<DrawnClip>& chainClips() {
    using K = Keyframe;
    // Where one picture turns into another, their keys share frames. The candle fades out from 26
    // to 36 while the light fades in over the same square, and the filed blank gives way to the
    // final key from 80 to 99. The key box lid is squashed to 0.02 of its height from 30 to 50
    // while the raised lid grows from 0.02 to full height. Moving a key on one side means moving
    // its partner too, and a run's last visible change should stay ahead of the frame that gives
    // input back.
    static const std::vector<DrawnClip> rows{
        {CandleClip::kClassName,
         CandleClip::kLit,
         {{"a2", CandleClip::kSetDown},
          {"a3", CandleClip::kStanding},
          {"a4", CandleClip::kLighting},
          {"a5", CandleClip::kLit}},
         {{"shadow", {sized("chain_table_shadow", "", {270, 290, 260, 40})}},
          {"candle",
           {moving(sized("item_candle", "1-36", {272, 60, 256, 256}),
                   {K{.frame = 2, .y = 110, .alpha = 0}, K{.frame = 8, .y = 60, .alpha = 1},
                    K{.frame = 26, .alpha = 1}, K{.frame = 36, .alpha = 0}})}},
          {"light",
           {moving(Item{Item::Kind::Art,
                        "light",
                        "item_light",
                        "26-40",
                        {272, 60},
                        {1, 1},
                        engine::Point{256, 256}},
                   {K{.frame = 26, .alpha = 0}, K{.frame = 36, .alpha = 1}})}},
          {"match",
           {moving(sized("chain_match", "9-34", {640, 40, 140, 40}),
                   {K{.frame = 9, .alpha = 0}, K{.frame = 20, .x = 392, .y = 68, .alpha = 1},
                    K{.frame = 27, .x = 392, .y = 68},
                    K{.frame = 34, .x = 640, .y = 20, .alpha = 0}})}},
          {"drop", {tapArea("hit", "", {272, 60, 256, 256})}}},
         make<CandleClip>},

        {KeyBoxLock::kClassName,
         KeyBoxLock::kEnd,
         {{"end", KeyBoxLock::kEnd}},
         {{"plate", {sized("chain_keylock", "", {0, 0, 60, 80})}},
          {"key",
           {moving(sized("item_key1", "2-7", {110, -30, 90, 90}),
                   {K{.frame = 2, .alpha = 0}, K{.frame = 5, .x = 14, .y = 4, .alpha = 1},
                    K{.frame = 6, .scaleX = 0.45, .x = 24, .y = 4}})}}},
         make<KeyBoxLock>},

        object("Obj_mkey", "item_mkey", 70),
        {KeyBoxClip::kClassName,
         KeyBoxClip::kCut,
         {{"a2", KeyBoxClip::kLighting},
          {"a3", KeyBoxClip::kLit},
          {"con", KeyBoxClip::kOpening},
          {"a5", KeyBoxClip::kOpen},
          {"a6", KeyBoxClip::kCutting},
          {"a7", KeyBoxClip::kCut}},
         {{"drop", {tapArea("hit", "", {250, 120, 300, 210})}},
          {"lid raised",
           {moving(sized("chain_keybox_lid_up", "30-86", {250, 160, 300, 110}),
                   {K{.frame = 30, .scaleY = 0.02}, K{.frame = 50, .scaleY = 1, .y = 52}})}},
          {"box", {sized("chain_keybox", "", {250, 150, 300, 180})}},
          {"small key",
           {instance("Obj_mkey", "mkey", "9-86", {400, 182}),
            sized("chain_wire", "9-81", {330, 164, 140, 40}),
            sized("chain_wire_cut", "82-86", {330, 164, 140, 40})}},
          {"lid",
           {moving(sized("chain_keybox_lid", "1-50", {244, 122, 312, 74}),
                   {K{.frame = 30, .scaleY = 1}, K{.frame = 50, .scaleY = 0.02}})}},
          {"lock", {instance(KeyBoxLock::kClassName, "canKey", "", {370, 232})}},
          {"light",
           {moving(sized("item_light", "2-86", {580, 150, 170, 170}),
                   {K{.frame = 2, .alpha = 0}, K{.frame = 5, .alpha = 1}})}},
          {"cutter",
           {moving(sized("item_cutter", "76-86", {640, 60, 150, 150}),
                   {K{.frame = 76, .alpha = 0}, K{.frame = 80, .x = 360, .y = 90, .alpha = 1},
                    K{.frame = 83, .x = 360, .y = 110},
                    K{.frame = 86, .x = 640, .y = 60, .alpha = 0}})}},
          {"dark",
           {moving(sized("chain_dark", "1-5", {0, 0, 800, 400}),
                   {K{.frame = 2, .alpha = 1}, K{.frame = 5, .alpha = 0}})}}},
         make<KeyBoxClip>},

        {"NicheLit",
         1,
         {},
         {{"glow", {sized("chain_niche_glow", "", kGlow)}},
          {"hatch", {sized("chain_hatch_inside", "", kHatch)}},
          {"light", {sized("item_light", "", kLightOnSill)}}}},

        {LightTarget::kClassName,
         LightTarget::kLit,
         {},
         {{"drop", {tapArea("hit", "", {250, 60, 300, 250})}},
          {"hatch", {sized("chain_hatch", "", kHatch)}},
          {"glow",
           {moving(sized("chain_niche_glow", "2-46", kGlow),
                   {K{.frame = 2, .alpha = 0}, K{.frame = 40, .alpha = 1}})}},
          {"light",
           {moving(sized("item_light", "2-46", {640, 120, 110, 110}),
                   {K{.frame = 2, .alpha = 0},
                    K{.frame = 22, .x = kLightOnSill.x, .y = kLightOnSill.y, .alpha = 1}})}}},
         make<LightTarget>},

        object("Obj_mkeyfit", "item_mkeyfit", 64),
        {SmallKeyTarget::kClassName,
         SmallKeyTarget::kOpen,
         {{"a3", SmallKeyTarget::kOpen}},
         {{"drop", {tapArea("hit", "", {330, 60, 140, 120})}},
          {"niche",
           {sized("chain_niche_glow", "", kGlow), sized("item_light", "", kLightOnSill),
            sized("chain_hatch_inside", "", kHatch)}},
          {"content", {instance("Obj_mkeyfit", "mkeyfit", "20-37", {400, 120})}},
          {"hatch",
           {moving(sized("chain_hatch", "1-37", kHatch),
                   {K{.frame = 18, .scaleY = 1}, K{.frame = 32, .scaleY = 0.06}})}},
          {"key",
           {moving(sized("item_mkey", "2-18", {620, 220, 70, 70}),
                   {K{.frame = 2, .alpha = 0}, K{.frame = 10, .x = 370, .y = 88, .alpha = 1},
                    K{.frame = 14, .scaleX = 0.45, .x = 380}, K{.frame = 18, .alpha = 0}})}}},
         make<SmallKeyTarget>},

        object("Obj_finalkey", "item_finalkey", 80),
        {DrillClip::kClassName,
         DrillClip::kDone,
         {{"a3", DrillClip::kFitted}, {"a4", DrillClip::kFiling}, {"a5", DrillClip::kDone}},
         {{"drop", {tapArea("hit", "", {230, 20, 340, 330})}},
          {"drill", {sized("item_dril", "", {258, 46, 270, 270})}},
          {"blank",
           {moving(sized("item_mkeyfit", "2-99", {640, 240, 100, 100}),
                   {K{.frame = 2, .alpha = 0}, K{.frame = 30, .x = 332, .y = 262, .alpha = 1},
                    K{.frame = 80, .alpha = 1}, K{.frame = 99, .alpha = 0}})}},
          {"final key",
           {moving(instance("Obj_finalkey", "finalkey", "80-100", {382, 312}),
                   {K{.frame = 80, .alpha = 0}, K{.frame = 99, .alpha = 1}})}},
          {"file",
           {moving(sized("item_feilen", "45-99", {520, 170, 130, 130}),
                   {K{.frame = 45, .alpha = 0}, K{.frame = 50, .x = 430, .y = 200, .alpha = 1},
                    K{.frame = 56, .x = 470, .y = 190}, K{.frame = 62, .x = 430, .y = 200},
                    K{.frame = 68, .x = 470, .y = 190}, K{.frame = 74, .x = 430, .y = 200},
                    K{.frame = 80, .x = 470, .y = 190}, K{.frame = 86, .x = 430, .y = 200},
                    K{.frame = 92, .x = 470, .y = 190},
                    K{.frame = 99, .x = 600, .y = 150, .alpha = 0}})}}},
         make<DrillClip>},

        {CabinetLock::kClassName,
         CabinetLock::kTurned,
         {},
         {{"niche", {instance("NicheLit", "", "", {})}},
          {"leaf", {sized("fixture_5_leaf", "", {320, 190, 160, 110})}},
          {"lock", {sized("chain_cabinet_lock", "", {384, 222, 32, 46})}},
          {"drop", {tapArea("hit", "", {320, 190, 160, 110})}},
          {"key",
           {moving(sized("item_finalkey", "2-20", {600, 250, 80, 80}),
                   {K{.frame = 2, .alpha = 0}, K{.frame = 12, .x = 362, .y = 206, .alpha = 1},
                    K{.frame = 17, .scaleX = 0.45, .x = 380}})}}},
         make<CabinetLock>},
    };
    return rows;
}

// The class names here have to match rows of chainClips(). The lock of the key box has no
// placement of its own: it comes with the key box as the child `canKey`, and it relies on that,
// since its last turning frame plays "con" on its parent.
const std::vector<Placement>& chainPlacements() {
    // The steps lead from view to view: the light target shows "f23", the small-key target "f25"
    // and the cabinet lock "f26". Each of these views has to draw the lit niche again, or it would
    // go dark on the way. "f23" does so in its own layers, "f25" through the `NicheLit` instance
    // inside the lock's clip, and "f26" through the last placement here.
    static const std::vector<Placement> rows{
        {"f20", "door", CandleClip::kClassName},
        {"f21", "door", KeyBoxClip::kClassName},
        {"f22", "door", LightTarget::kClassName},
        {"f23", "door", SmallKeyTarget::kClassName},
        {"f24", "door", DrillClip::kClassName},
        {.view = "f25",
         .name = "door",
         .clipClass = CabinetLock::kClassName,
         .wrapper = "NicheLock",
         .inner = "door1"},
        // Behind the cabinet of "f26", the niche stays as the chain left it.
        {.view = "f26", .name = "niche", .clipClass = "NicheLit", .takesInput = false},
    };
    return rows;
}

} // namespace room
