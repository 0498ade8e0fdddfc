#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A point midway through the game that the random player may start from, taken from the
// whole-game play: its commands from the title up to one of its marks. The play begins each
// stretch with the hint it asks for ("# the hint: arrowopen"): a start there is named by the
// step the play is about to take ("arrowopen"). It checks each flag its steps set ("expect
// flag arrowopen true"): a start just after that is named by the flag ("arrowopen-set"). In
// the chain orders after the first, the order comes first
// ("KeyInTheDarkBoxThenCandle:mcandlereach").
struct MidwayStart {
    std::string name;
    std::string script; // driver commands, played on a fresh app at its title screen
};

// Every start the plays pass through, in the order of the plays; a point that two orders
// reach by the same commands is listed once, under the first.
const std::vector<MidwayStart>& midwayStarts();
// The start of that name, or nullptr.
const MidwayStart* midwayStart(std::string_view name);
// The start a seed plays from when it is left to the seed: one of the starts, or none (the
// title), each as often.
const MidwayStart* startForSeed(uint64_t seed);

} // namespace app
