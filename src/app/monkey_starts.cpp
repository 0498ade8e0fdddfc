/*
 * Cuts the whole-game scripts into starting points, saving the text gathered so far at hint lines
 * and at flags expected true. The list is built once, on first use. Lookups by name or seed return
 * pointers into it, which stay valid because it never changes afterwards.
 */
#include "monkey_starts.h"

#include "support/whole_game_play.h"

#include <set>
#include <sstream>

namespace app {

namespace {
constexpr std::string_view kHint = "# the hint: ";
constexpr std::string_view kFlagSet = "expect flag ";
constexpr std::string_view kTrue = " true";
} // namespace

const std::vector<MidwayStart>& midwayStarts() {
    static const std::vector<MidwayStart> starts = [] {
        std::vector<MidwayStart> out;
        std::set<std::string> scripts;
        bool firstOrder = true;
        for (const lockroom_test::ChainOrder& order : lockroom_test::kChainOrders) {
            std::istringstream play(lockroom_test::escapeScript(order.chain()));
            std::string upToHere;
            auto mark = [&](const std::string& name) {
                // Keyed by the commands, not the name: a hint right after a flag's expect line
                // adds no second start.
                if (scripts.insert(upToHere).second) {
                    out.push_back(
                        {firstOrder ? name : std::string(order.name) + ":" + name, upToHere});
                }
            };
            for (std::string line; std::getline(play, line);) {
                if (line.starts_with(kHint)) {
                    // Marked before the line is appended, so the script stops short of the hint; a
                    // flag's mark includes its expect line.
                    mark(line.substr(kHint.size()));
                }
                upToHere += line + "\n";
                if (line.starts_with(kFlagSet) && line.ends_with(kTrue)) {
                    mark(
                        line.substr(kFlagSet.size(), line.size() - kFlagSet.size() - kTrue.size()) +
                        "-set");
                }
            }
            firstOrder = false;
        }
        return out;
    }();
    return starts;
}

const MidwayStart* midwayStart(std::string_view name) {
    for (const MidwayStart& s : midwayStarts()) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const MidwayStart* startForSeed(uint64_t seed) {
    const auto& starts = midwayStarts();
    // The extra remainder means the title: with 3 starts, seed 3 gives nullptr and seed 4 gives
    // starts[0].
    uint64_t k = seed % (starts.size() + 1);
    return k < starts.size() ? &starts[k] : nullptr;
}

} // namespace app
