#pragma once

// The whole game as a player plays it, as driver scripts: the escape from the title to the
// end screen, in each order its chain of keys can be played, then a fresh game. The plays of
// tests/e2e and the route benchmark share them.

#include "rows/steps.h"
#include "state/game_state.h"
#include "support/play_script.h"

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace lockroom_test {

// The twins on the walls, which show the state of the fixtures they stand for, so that a
// walk round the room tells whether it was opened up or is as new.
struct Wall {
    const char* name;
    std::vector<const char*> twins;
};
inline const Wall kWalls[] = {
    {"main", {"twin1"}},
    {"f1", {"redboxTwin", "holderTwin", "twin13"}},
    {"f2", {"twin5.twin", "twin7", "twin9", "twin10", "twin12"}},
    {"f3", {"twin2", "twin3", "twin4", "twin6", "twin8", "twin11", "twin15"}},
};

enum class Look { Opened, AsNew };

// The help menu's hint for the stretch the play is about to do: three presses give what to
// do for the step that `doneBy` (a flag's text name) ends, and the play then does it.
inline std::string hintFor(const char* doneBy) {
    const state::GameState::Field* f = state::GameState::field(doneBy);
    const rows::Step* step = f ? rows::stepDoneBy(*std::get_if<state::Flag>(&f->member)) : nullptr;
    std::string what = step ? std::string(step->hints[2]) : std::string("no step ends ") + doneBy;
    return "# the hint: " + std::string(doneBy) + R"(
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.hintBtn
tap gameAll.games.HelpMc.hintBtn
tap gameAll.games.HelpMc.hintBtn
expect gameAll.games.HelpMc.hintTxt text )" +
           what + R"(
tap gameAll.games.HelpMc.clsBtn
)";
}

// From "main" round the four walls and back, checking every twin.
inline std::string lookRound(Look look) {
    std::string s = "# a look round the room\n";
    for (const Wall& w : kWalls) {
        if (std::string(w.name) != "main") {
            s += "tap gameAll.games.rightbtn\n";
        }
        s += "expect gameAll.games label " + std::string(w.name) + "\n";
        for (const char* twin : w.twins) {
            s += "expect gameAll.games." + std::string(twin) +
                 (look == Look::Opened ? " label a3\n" : " frame 1\n");
        }
    }
    s += repeat("tap gameAll.games.leftbtn", 3);
    return s;
}

// The chain from the key to the key blank, in pieces that its orders share. Where a piece
// ends depends on the order, so each says where it starts and ends.

// From "f1" to "f3", the candle taken; `held` is the bar afterwards.
inline std::string fetchCandle(const std::string& held) {
    return R"(# the candle from its cupboard on "f3"
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.m22
expect gameAll.games label f18
tap gameAll.games.door.d4open
wait until gameAll.games.door label a3 1000
tap gameAll.games.door.candle
wait until gameAll.games.speedControl.Candle visible 1000
tap gameAll.games.downbtn
expect held )" +
           held + "\n";
}

// On "f3": the matchbox lights the candle, which becomes the light.
inline const char* const kLightCandle = R"(# the matchbox lights the candle
tap gameAll.games.speedControl.Candle
expect gameAll.games label f20
wait until gameAll.games.door label a3 1000
drag gameAll.games.speedControl.Matchbox gameAll.games.door.hit
wait until gameAll.games label f3 3000
expect flag light_Taken true
expect gameAll.games.speedControl.Light frame 1
expect gameAll.games.speedControl.Light visible
expect held Key1 Light
)";

// From "f3" to "f1": the knife, the cutter and, from the red box, the file.
inline const char* const kTools = R"(# the knife from its rack and the cutter from the chest
tap gameAll.games.m21
tap gameAll.games.**.knife
wait until gameAll.games.speedControl.Knife visible 1000
tap gameAll.games.downbtn
tap gameAll.games.m20
tap gameAll.games.door.d3open
wait until gameAll.games.door label a3 1000
tap gameAll.games.door.cutter
wait until gameAll.games.speedControl.Cutter visible 1000
tap gameAll.games.downbtn
expect held Key1 Light Knife Cutter

# the knife opens the cover on "f1"; the red box holds the file
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
tap gameAll.games.m8
expect gameAll.games label f16
drag gameAll.games.speedControl.Knife gameAll.games.door.hit
wait until gameAll.games.door label a3 1500
tap gameAll.games.door.redbox
wait until gameAll.games.speedControl.Redbox visible 1000
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Redbox
expect gameAll.games label f17
tap gameAll.games.box.door.mc
expect flag boxopen true
tap gameAll.games.box.door.feilen
wait until gameAll.games label f1 1000
expect held Key1 Light Cutter Feilen
)";

// On "f3", the candle not yet lit: the key turns in the dark box and nothing opens. The
// key is held again as the way back into the box, at the end of the bar.
inline const char* const kKeyInTheDark = R"(# the key into the key box while it is dark
tap gameAll.games.speedControl.Key1
expect gameAll.games label f21
expect gameAll.games.door frame 1
drag gameAll.games.speedControl.Key1 gameAll.games.door.hit
expect flag key_hit true
wait until gameAll.games.door.canKey frame 6 1000
wait 500
expect gameAll.games.door frame 1
expect flag mcandlereach false
expect flag mnkey false
tap gameAll.games.closebtn
expect gameAll.games label f3
expect gameAll.games.speedControl.Key1 visible
expect held Matchbox Candle Key1
)";

// On "f1": the box opened, the light reaching it first if it had not; then the cutter
// frees the small key, and the box closes by itself. `keyInBox`: the key turned in the
// dark before, so the box opens from the light alone. `nicheLit`: the light was spent on
// the niche before, so no second light comes out of the box.
inline std::string openKeyBox(bool keyInBox, bool nicheLit) {
    std::string s = R"(# the key box: lit, unlocked and opened; the cutter frees the small key
tap gameAll.games.speedControl.Key1
expect gameAll.games label f21
wait until flag mcandlereach true 1000
)";
    if (keyInBox) {
        s += "expect gameAll.games.door.canKey label end\n";
    } else {
        s += R"(wait 200
expect flag mnkey false
drag gameAll.games.speedControl.Key1 gameAll.games.door.hit
expect flag key_hit true
)";
    }
    s += "wait until flag mnkey true 4000\n";
    s += nicheLit ? R"(expect flag mnkey1 false
expect gameAll.games.speedControl.Light hidden
)"
                  : R"(expect flag mnkey1 true
expect gameAll.games.speedControl.Light2 visible
)";
    s += R"(expect gameAll.games.speedControl.Key1 hidden
wait until gameAll.games.door label a5 1000
drag gameAll.games.speedControl.Cutter gameAll.games.door.hit
expect flag cutter_hit true
wait until flag mkey_Taken true 2000
wait until gameAll.games label f1 2000
expect gameAll.games.speedControl.Light hidden
)";
    s += nicheLit ? "expect held Feilen Mkey\n" : "expect held Feilen Light2 Mkey\n";
    return s;
}

// On "f2": a light on the dark niche lights it, and "f23" takes over. `light` is `Light`,
// at its first picture, or `Light2`; `held` is the bar afterwards.
inline std::string lightNiche(const std::string& light, const std::string& held) {
    return "# " + light + R"( lights the niche on "f2"
tap gameAll.games.m13
expect gameAll.games label f22
drag gameAll.games.speedControl.)" +
           light + R"( gameAll.games.door.hit
expect flag light_hit true
wait until gameAll.games label f23 3000
expect flag beroreach true
expect held )" +
           held + "\n";
}

// On "f23": the small key frees the key blank; back on "f2".
inline const char* const kSmallKey = R"(# the small key opens the hatch of the key blank
drag gameAll.games.speedControl.Mkey gameAll.games.door.hit
expect flag mkey_hit true
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.mkeyfit
wait until gameAll.games.speedControl.Mkeyfit visible 1000
tap gameAll.games.downbtn
expect gameAll.games label f2
expect held Feilen Mkeyfit
)";

// The orders in which the chain can be played, each from the key in hand on "f1" to the
// key blank in hand on "f2".
struct ChainOrder {
    const char* name;
    std::string (*chain)();
};
inline void PrintTo(const ChainOrder& order, std::ostream* os) {
    *os << order.name;
}

// From "f3", the light in hand: the niche lit with it, the light held for the key box,
// and back on "f3".
inline std::string nicheWithTheFirstLight() {
    return "tap gameAll.games.leftbtn\n" + lightNiche("Light", "Key1 Light") +
           R"(expect gameAll.games.speedControl.Light visible
expect gameAll.games.speedControl.Light frame 1
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
)";
}

// From "f1" to "f2" and the niche: with the second light, or straight to the small key's
// step once it is lit.
inline std::string nicheWithTheSecondLight() {
    return "tap gameAll.games.rightbtn\n" + lightNiche("Light2", "Feilen Mkey") +
           "expect gameAll.games.speedControl.Light hidden\n";
}
inline const char* const kToTheLitNiche =
    R"(# the niche, lit, leads straight to the small key's step
tap gameAll.games.rightbtn
tap gameAll.games.m13
expect gameAll.games label f23
)";

inline const ChainOrder kChainOrders[] = {
    {"CandleThenKeyThenSecondLight",
     [] {
         return hintFor("candle_Taken") + fetchCandle("Matchbox Key1 Candle") +
                hintFor("matchbox_hit") + kLightCandle + hintFor("knife_Taken") + kTools +
                hintFor("mcandlereach") + openKeyBox(false, false) + hintFor("light_hit") +
                nicheWithTheSecondLight() + hintFor("mkey_hit") + kSmallKey;
     }},
    // A step the play takes before the hints' order would belongs to the stretch before it.
    {"KeyInTheDarkBoxThenCandle",
     [] {
         return hintFor("candle_Taken") + fetchCandle("Matchbox Key1 Candle") + kKeyInTheDark +
                hintFor("matchbox_hit") + kLightCandle + hintFor("knife_Taken") + kTools +
                hintFor("mcandlereach") + openKeyBox(true, false) + hintFor("light_hit") +
                nicheWithTheSecondLight() + hintFor("mkey_hit") + kSmallKey;
     }},
    {"NicheLitBeforeTheKeyBox",
     [] {
         return hintFor("candle_Taken") + fetchCandle("Matchbox Key1 Candle") +
                hintFor("matchbox_hit") + kLightCandle + nicheWithTheFirstLight() +
                hintFor("knife_Taken") + kTools + hintFor("mcandlereach") +
                openKeyBox(false, true) + hintFor("mkey_hit") + kToTheLitNiche + kSmallKey;
     }},
    {"KeyInTheDarkBoxThenNicheThenBox",
     [] {
         return hintFor("candle_Taken") + fetchCandle("Matchbox Key1 Candle") + kKeyInTheDark +
                hintFor("matchbox_hit") + kLightCandle + nicheWithTheFirstLight() +
                hintFor("knife_Taken") + kTools + hintFor("mcandlereach") + openKeyBox(true, true) +
                hintFor("mkey_hit") + kToTheLitNiche + kSmallKey;
     }},
};

// One escape, as a player plays it: every item found, every lock solved from its clue, by
// taps, drags and typing alone, from the title to the end screen and back to the title.
// `chain` is played from the key in hand on "f1" to the key blank in hand on "f2".
inline std::string escapeScript(const std::string& chain) {
    std::string s =
        R"(tap gameAll.playbtn
tap gameAll.skipbtn
expect gameAll.games label main
expect held none

)" + hintFor("bowl_Taken") +
        R"(# the bowl, the necklace's word and the diamond behind the cupboard door
tap gameAll.games.m1
tap gameAll.games.**.bowl
wait until gameAll.games.speedControl.Bowl visible 1000
tap gameAll.games.downbtn
tap gameAll.games.m3
expect gameAll.games label f11
expect flag necklaceknow true
tap gameAll.games.downbtn
tap gameAll.games.m2
expect gameAll.games label f10
tap gameAll.games.door.d1open
wait until gameAll.games.door label a3 1000
tap gameAll.games.door.diomand2
wait until gameAll.games.speedControl.Diomand2 visible 1000
tap gameAll.games.downbtn
expect held Bowl Diomand2

)" + hintFor("matchbox_Taken") +
        R"(# the matchbox from the bowl
tap gameAll.games.speedControl.Bowl
expect gameAll.games label f5
wait until gameAll.games.door label a3 1500
tap gameAll.games.door.matchbox
wait until gameAll.games label main 1000
expect held Diomand2 Matchbox
)" + hintFor("bbox_Taken") +
        R"(# the black box on "f1", the pencil holder on "f2", the screwdriver opens the box
tap gameAll.games.rightbtn
tap gameAll.games.m6
tap gameAll.games.**.bbox
wait until gameAll.games.speedControl.Bbox visible 1000
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.m12
tap gameAll.games.**.pencilholder
wait until gameAll.games.speedControl.Pencilholder visible 1000
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Pencilholder
expect gameAll.games label f7
tap gameAll.games.door.screwdriver
wait until gameAll.games label f2 1000
expect held Diomand2 Matchbox Bbox Screwdriver
tap gameAll.games.speedControl.Bbox
expect gameAll.games label f9
drag gameAll.games.speedControl.Screwdriver gameAll.games.door.hit
wait 100
expect flag screwdriver_hit true
wait until gameAll.games.door label a3 4000
tap gameAll.games.door.diomand1
wait until gameAll.games label f2 1000
expect held Diomand2 Matchbox Diomand1
)" + hintFor("necklaceopen") +
        R"(# the necklace's word opens the letter lock on "f3"
tap gameAll.games.rightbtn
tap gameAll.games.m19
expect gameAll.games label f12
type N
type E
type C
type K
type L
type A
type C
type E
wait 400
expect flag necklaceopen true
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.diomand3
wait until gameAll.games.speedControl.Diomand3 visible 1000
tap gameAll.games.downbtn
expect held Diomand2 Matchbox Diomand1 Diomand3

)" + hintFor("diomand1_hit") +
        R"(# the three diamonds in the panel on "f1", the colour ring and the key
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
tap gameAll.games.m7
expect gameAll.games label f13
drag gameAll.games.speedControl.Diomand1 gameAll.games.door.door1.hit
wait 400
drag gameAll.games.speedControl.Diomand2 gameAll.games.door.door1.hit
wait 400
drag gameAll.games.speedControl.Diomand3 gameAll.games.door.door1.hit
expect flag diomand_hit true
wait until gameAll.games.door frame 2 1000
tap gameAll.games.door.holder.ring.m1
tap gameAll.games.door.holder.ring.m2
wait 600
tap gameAll.games.door.holder.ring.m3
tap gameAll.games.door.holder.ring.m4
tap gameAll.games.door.holder.ring.m10
expect flag dio_p true
wait until gameAll.games.door.holder label a2 3000
tap gameAll.games.door.holder.key
wait until gameAll.games.speedControl.Key1 visible 1000
tap gameAll.games.clbtn
expect gameAll.games label f1
expect held Matchbox Key1
)" + chain +
        R"(
)" + hintFor("dril_Taken") +
        R"(# the drill on "main": the blank on it, the file works it into the final key
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
tap gameAll.games.m4
tap gameAll.games.**.dril
wait until gameAll.games.speedControl.Dril visible 1000
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Dril
expect gameAll.games label f24
drag gameAll.games.speedControl.Mkeyfit gameAll.games.door.hit
wait until gameAll.games.door label a3 2000
drag gameAll.games.speedControl.Feilen gameAll.games.door.hit
wait until gameAll.games.door label a5 3000
tap gameAll.games.door.finalkey
wait until gameAll.games label main 1000
expect held Finalkey

)" + hintFor("finalkey_hit") +
        R"(# the final key opens the niche's lock; the jewel box and its paper
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.m13
expect gameAll.games label f25
drag gameAll.games.speedControl.Finalkey gameAll.games.door.door1.hit
expect flag finalkey_hit true
wait until gameAll.games label f26 2000
wait until gameAll.games.box.door label a3 2000
tap gameAll.games.box.door.jewelbox
wait until gameAll.games.speedControl.Jewelbox visible 1000
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Jewelbox
expect gameAll.games label f50
tap gameAll.games.door.mc
tap gameAll.games.door.paper2469
wait until gameAll.games.speedControl.Paper2469 visible 1000
tap gameAll.games.closebtn
tap gameAll.games.speedControl.Paper2469
expect gameAll.games label f51
expect flag paper2469know true
tap gameAll.games.closebtn
expect gameAll.games label f2
expect held Jewelbox Paper2469
)" + hintFor("darkbox_Taken") +
        R"(# the dark box on "f2" holds the pink ball; the pink box the silver key
tap gameAll.games.m14
tap gameAll.games.darkbox
wait until gameAll.games.speedControl.Bluebox visible 1000
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Bluebox
expect gameAll.games label f28
tap gameAll.games.box.door.mc
wait until gameAll.games.box.door label a3 1000
tap gameAll.games.box.door.pinkball
wait until gameAll.games label f2 1000
tap gameAll.games.m17
tap gameAll.games.door.d10open
wait until gameAll.games.door label a3 1000
tap gameAll.games.door.pinkbox
wait until gameAll.games.speedControl.Pinkbox visible 1000
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Pinkbox
expect gameAll.games label f39
tap gameAll.games.box.door.mc
tap gameAll.games.box.door.silverkey
wait until gameAll.games label f2 1000
expect held Jewelbox Paper2469 Pinkball Silverkey

)" + hintFor("silverkey_hit") +
        R"(# the silver key opens the strongbox on "f3"
tap gameAll.games.rightbtn
tap gameAll.games.m25
expect gameAll.games label f40
drag gameAll.games.speedControl.Silverkey gameAll.games.door.hit
expect flag silverkey_hit true
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.card15
wait until gameAll.games.speedControl.Card15 visible 1000
tap gameAll.games.downbtn

)" + hintFor("arrowbox_Taken") +
        R"(# the arrow box from the desk drawer and its clue
tap gameAll.games.m23
tap gameAll.games.box.door.d6open
wait until gameAll.games.box.door label a3 1000
tap gameAll.games.box.door.arrowbox
wait until gameAll.games.speedControl.Arrowbox visible 1000
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Arrowbox
expect gameAll.games label f30
expect flag arrowknow true
tap gameAll.games.closebtn
expect held Jewelbox Paper2469 Pinkball Card15 Arrowbox1
)" + hintFor("arrowopen") +
        R"(# the arrow dials on "f2" as the box shows them
tap gameAll.games.leftbtn
tap gameAll.games.m15
expect gameAll.games label f31

)";
    const int arrowTaps[] = {8, 3, 6, 7};
    for (int d = 1; d <= 4; ++d) {
        s += repeat("tap gameAll.games.lockBox.lock.d" + std::to_string(d) + "\nwait 400",
                    arrowTaps[d - 1]);
    }
    s += R"(expect flag arrowopen true
wait until gameAll.games label f32 1000
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.redball
wait until gameAll.games.speedControl.Redball visible 1000
tap gameAll.games.downbtn
expect held Jewelbox Paper2469 Pinkball Card15 Redball

)" + hintFor("pink_hit") +
         R"(# two balls in their sockets
tap gameAll.games.m16
expect gameAll.games label f36
drag gameAll.games.speedControl.Pinkball gameAll.games.door
wait 300
drag gameAll.games.speedControl.Redball gameAll.games.door
wait 300
expect flag pink_hit true
expect flag red_hit true
tap gameAll.games.downbtn

)" + hintFor("arr_puzz") +
         R"(# the sliding board on "f3", its shortest way
tap gameAll.games.rightbtn
tap gameAll.games.m26
expect gameAll.games label f44
)";
    for (const char* b :
         {"b2", "b3", "b2", "b2", "b2", "b3", "b3", "b2", "b2", "b3", "b2", "b2", "b3", "b2"}) {
        s += "tap gameAll.games.board." + std::string(b) + "\nwait 700\n";
    }
    s += R"(expect flag arr_puzz true
wait until gameAll.games label f45 1000
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.icon3
wait until gameAll.games.speedControl.Icon3 visible 1000
tap gameAll.games.downbtn
expect held Jewelbox Paper2469 Card15 Icon3

)" + hintFor("colorknow") +
         R"(# the switch on "f1" and the folded paper, unfolded
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
tap gameAll.games.m10
tap gameAll.games.wallSwitch.mc
wait until flag colorknow true 1000
tap gameAll.games.downbtn
tap gameAll.games.m9
tap gameAll.games.**.abpaper
wait until gameAll.games.speedControl.Abpaper visible 1000
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Abpaper
expect gameAll.games label f34
wait until flag gg true 2000
tap gameAll.games.closebtn
expect held Jewelbox Paper2469 Card15 Icon3 Abpaper1

)" + hintFor("number6257") +
         R"(# the tile path on "f3", as the paper numbers it
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.m24
expect gameAll.games label f35
wait 2000
)";
    for (int t : {1, 2, 3, 4, 5, 7, 8, 13, 14, 10, 11, 15, 16, 21, 19, 18, 22, 27, 26}) {
        s += "tap gameAll.games.door.d" + std::to_string(t) + "\n";
    }
    s += R"(expect flag number6257 true
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.yellowball
wait until gameAll.games.speedControl.Yellowball visible 1000
tap gameAll.games.downbtn
expect held Jewelbox Paper2469 Card15 Icon3 Yellowball

)" + hintFor("yellow_hit") +
         R"(# the third ball opens the panel of "f2"
tap gameAll.games.leftbtn
tap gameAll.games.m16
drag gameAll.games.speedControl.Yellowball gameAll.games.door
expect flag ball_hit true
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.card45
wait until gameAll.games.speedControl.Card45 visible 1000
tap gameAll.games.downbtn

)" + hintFor("coloropen") +
         R"(# the colour dials, as the switch shows: red, green, blue
tap gameAll.games.m18
expect gameAll.games label f43
tap gameAll.games.door.d1
wait 400
tap gameAll.games.door.d1
wait 400
tap gameAll.games.door.d1
wait 400
tap gameAll.games.door.d2
wait 400
tap gameAll.games.door.d3
wait 400
tap gameAll.games.door.d3
wait 400
expect flag coloropen true
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.icon2
wait until gameAll.games.speedControl.Icon2 visible 1000
tap gameAll.games.downbtn
expect held Jewelbox Paper2469 Card15 Icon3 Card45 Icon2

)" + hintFor("icon2_hit") +
         R"(# the icons on "f1", the first from "main"
tap gameAll.games.leftbtn
tap gameAll.games.m11
expect gameAll.games label f46
drag gameAll.games.speedControl.Icon2 gameAll.games.door
wait 300
drag gameAll.games.speedControl.Icon3 gameAll.games.door
wait 300
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
tap gameAll.games.m5
tap gameAll.games.**.icon1
wait until gameAll.games.speedControl.Icon1 visible 1000
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.m11
drag gameAll.games.speedControl.Icon1 gameAll.games.door
expect flag icon_hit true
wait until gameAll.games.door label a3 2000
tap gameAll.games.door.numberbox
wait until gameAll.games.speedControl.Numberbox visible 1000
tap gameAll.games.downbtn
expect held Jewelbox Paper2469 Card15 Card45 Numberbox

)" + hintFor("finaldoor") +
         R"(# the number wheels, 2569 as the jewel box's paper shows
tap gameAll.games.speedControl.Numberbox
expect gameAll.games label f47
)";
    const int wheelTaps[] = {2, 5, 6, 9};
    for (int l = 1; l <= 4; ++l) {
        s += repeat("tap gameAll.games.box.lock.l" + std::to_string(l), wheelTaps[l - 1]);
    }
    s += R"(expect flag finaldoor true
wait until gameAll.games.box.lock frame 2 1000
tap gameAll.games.box.lock.card30
wait until gameAll.games.speedControl.Card30 visible 1000
tap gameAll.games.box.lock.mainkey
wait until gameAll.games.speedControl.Mainkey visible 1000
tap gameAll.games.closebtn
expect gameAll.games label f1
expect held Jewelbox Card15 Card45 Card30 Mainkey

)" + hintFor("card30_hit") +
         R"(# the cards in their holder read 4, 8, 10
tap gameAll.games.speedControl.Card30
expect gameAll.games label f48
drag gameAll.games.speedControl.Card30 gameAll.games.hit
wait 600
drag gameAll.games.speedControl.Card15 gameAll.games.hit
wait 600
drag gameAll.games.speedControl.Card45 gameAll.games.hit
wait 600
expect flag card15_hit true
expect flag card30_hit true
expect flag card45_hit true
tap gameAll.games.closebtn
expect held Jewelbox Mainkey Card
tap gameAll.games.leftbtn
)" + lookRound(Look::Opened) +
         R"(
)" + hintFor("mainkey_hit") +
         R"(# the main key and the card lock open the way out
tap gameAll.games.m30
expect gameAll.games label f49
drag gameAll.games.speedControl.Mainkey gameAll.games.door.hit
expect flag mainkey_hit true
wait until gameAll.games.door label b3 1000
tap gameAll.games.door.b4
wait until gameAll.games.door label f4 1000
tap gameAll.games.door.b8
wait until gameAll.games.door label f8 1000
tap gameAll.games.door.b10
wait until gameAll.games.door label f10 1000
tap gameAll.games.gbtn
expect gameAll.games label main
wait until flag dooropen true 2000
expect gameAll.games.speedControl.Card hidden
expect gameAll.games.speedControl.Jewelbox hidden
wait until gameAll label cong 3000
expect flag FinalGameScore true
tap gameAll.plyAgain
expect gameAll label start
)";
    return s;
}

// The game after "play again": the clock at nought, nothing held, the walls as new, and
// the rules that act only once in a game acting again.
inline std::string freshGameScript() {
    return R"(tap gameAll.playbtn
tap gameAll.skipbtn
expect gameAll.games label main
expect gameAll.games.times text 00:00
expect held none
expect gameAll.games.exitDoor.door frame 1
)" + lookRound(Look::AsNew) +
           R"(
tap gameAll.games.m1
expect gameAll.games label f4
expect gameAll.games.**.bowl visible
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.m23
tap gameAll.games.box.door.d6open
wait until gameAll.games.box.door label a3 1000
tap gameAll.games.box.door.arrowbox
wait until gameAll.games.speedControl.Arrowbox visible 1000
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Arrowbox
tap gameAll.games.closebtn
expect held Arrowbox1
)";
}

} // namespace lockroom_test
