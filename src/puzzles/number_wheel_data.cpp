/*
 * Lays out the wheel lock in rows: a wheel clip of ten frames, the lock clip with a closed and an
 * open frame, the two objects inside and the paper note. The solution frames in NumberWheelLock
 * give both the note's text and the digits drawn on the open box, so a change there carries
 * through to both. The rows are built on the first call and kept, and callers get a reference to
 * them.
 */
#include "number_wheel.h"

#include "puzzle_rows.h"

#include <string>

namespace puzzles {

namespace {

// The box in the view's space ("f47"), and its four wheel windows.
constexpr engine::Point kBox{200, 60};
// The windows are 84 apart and a digit's box is 64 wide, which leaves 20 between neighbouring
// digits.
constexpr double kWindowLeft[] = {42, 126, 210, 294};
constexpr double kWindowTop = 128;
constexpr engine::Rect kDigitBox{0, 14, 64, 68}; // in a wheel
constexpr double kDigitSize = 52;
constexpr std::string_view kInk = "#2A2D31";
constexpr std::string_view kDigitText[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
// One entry for each frame of a wheel; both tables must grow with kDigits, which bounds the loop
// that indexes them.
constexpr std::string_view kDigitFrames[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

Item digit(std::string_view frames, engine::Point at, std::string_view text) {
    Item t =
        textField("", frames, {at.x + kDigitBox.x, at.y + kDigitBox.y, kDigitBox.w, kDigitBox.h},
                  kDigitSize, kInk, text);
    t.align = "center";
    t.bold = true;
    return t;
}

// Written by hand across the paper, the digits of the solution.
Item note() {
    // Frames are one ahead of digits, so 3, 6, 7, 10 give "2569". It is static so that the text
    // outlives this call for a row that keeps a view of it.
    static const std::string number = [] {
        std::string n;
        for (int frame : NumberWheelLock::kSolution) {
            n += kDigitText[frame - 1];
        }
        return n;
    }();
    Item t = textField("", "", {240, 130, 320, 120}, 96, "#24304A", number);
    t.align = "center";
    t.bold = true;
    return t;
}

std::shared_ptr<engine::Clip> makeLock() {
    return std::make_shared<NumberWheelLock>();
}

} // namespace

const std::vector<DrawnClip>& numberWheelClips() {
    static const std::vector<DrawnClip> rows = [] {
        DrawnClip wheel{NumberWheelLock::kWheelClass, NumberWheelLock::kDigits, {}, {}};
        Layer digits{"digit", {}};
        for (int k = 1; k <= NumberWheelLock::kDigits; ++k) {
            // The empty point leaves the digit in the wheel's own space; the lock's instance
            // places the whole wheel.
            digits.items.push_back(digit(kDigitFrames[k - 1], {}, kDigitText[k - 1]));
        }
        wheel.layers = {{"drum", {picture("number_wheel")}},
                        digits,
                        {"shine", {picture("number_wheel_shine")}}};

        DrawnClip lock{NumberWheelLock::kClassName, NumberWheelLock::kOpen, {}, {}, makeLock};
        Layer wheels{"wheels", {}};
        Layer shown{"number", {}};
        for (size_t i = 0; i < std::size(NumberWheelLock::kWheels); ++i) {
            // The first wheel stands at 200 + 42 = 242 across and 60 + 128 = 188 down.
            engine::Point at{kBox.x + kWindowLeft[i], kBox.y + kWindowTop};
            wheels.items.push_back(
                instance(NumberWheelLock::kWheelClass, NumberWheelLock::kWheels[i], "1", at));
            // Open, the wheels stay on the number that opened the box.
            shown.items.push_back(picture("number_wheel", "2", at));
            shown.items.push_back(digit("2", at, kDigitText[NumberWheelLock::kSolution[i] - 1]));
            shown.items.push_back(picture("number_wheel_shine", "2", at));
        }
        lock.layers = {
            {"box", {picture("numberbox_closed", "1", kBox), picture("numberbox_open", "2", kBox)}},
            wheels,
            shown,
            {"contents",
             {instance("Obj_card30", "card30", "2", {330, 118}),
              instance("Obj_mainkey", "mainkey", "2", {470, 118})}}};
        auto object = [](std::string_view cls, std::string_view pic, double size) {
            // Centres the picture on the clip's origin: a size of 120 puts its corner at -60, -60.
            return DrawnClip{
                cls, 1, {}, {{"art", {picture(pic, "", {-size / 2, -size / 2}, {{size, size}})}}}};
        };
        // The paper of the jewel box, read in "f51": the number of the wheels.
        DrawnClip paper{
            "Paper2469Note",
            1,
            {},
            {{"paper", {picture("paper2469_note", "", {220, 70})}}, {"number", {note()}}}};
        return std::vector<DrawnClip>{wheel, lock, object("Obj_card30", "item_card30", 120),
                                      object("Obj_mainkey", "item_mainkey", 130), paper};
    }();
    return rows;
}

const std::vector<Placement>& numberWheelPlacements() {
    // The lock's position is left empty because its items already include kBox.
    static const std::vector<Placement> rows{
        // The box stands on the table of the inspection view, the lock inside it.
        {"f47", "box", NumberWheelLock::kClassName, {}, "NumberBoxStand", "lock"},
        {"f51", "paper", "Paper2469Note"},
    };
    return rows;
}

} // namespace puzzles
