/*
 * Lists all eight frames before the eight fields, both loops working out the same x so that each
 * field lands in its own frame.
 */
#include "puzzle_rows.h"

#include <string_view>

namespace puzzles {

// Eight boxes across the closed leaf, each a frame with its field of one letter.
std::vector<Item> letterLockControls() {
    static constexpr std::string_view kNames[] = {"txt1", "txt2", "txt3", "txt4",
                                                  "txt5", "txt6", "txt7", "txt8"};
    constexpr double kW = 64, kH = 84, kGap = 16, kTop = 138;
    // The boxes and gaps take 512 + 112 = 624 of a span of 680 from x 60, which leaves 28 on
    // either side and puts the first box at 88.
    constexpr double kLeft = 60 + (680 - (8 * kW + 7 * kGap)) / 2;
    std::vector<Item> items;
    for (int i = 0; i < 8; ++i) {
        double x = kLeft + i * (kW + kGap);
        Item frame = picture("letter_box", "1", {x, kTop});
        frame.takesInput = false;
        items.push_back(frame);
    }
    for (int i = 0; i < 8; ++i) {
        double x = kLeft + i * (kW + kGap);
        Item field =
            textField(kNames[i], "1", {x + 4, kTop + 10, kW - 8, kH - 20}, 50, "#3B2412", "", true);
        field.align = "center";
        field.bold = true;
        items.push_back(field);
    }
    return items;
}

} // namespace puzzles
