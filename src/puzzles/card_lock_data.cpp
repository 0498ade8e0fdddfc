#include "card_lock.h"

#include "puzzle_rows.h"

#include <array>
#include <cmath>
#include <string>

namespace puzzles {

namespace {

// In the view's space ("f49"): the dark face of the lock housing, the dial on its left,
// the light and the buttons on its right.
constexpr engine::Rect kFace{236, 76, 328, 208};
constexpr engine::Point kDialCentre{336, 180};
constexpr double kDialSize = 184;
constexpr double kNumberRadius = 66;
constexpr engine::Point kNumberBox{32, 24};
constexpr double kButton = 36; // to the eye; to the finger a fingertip, a pixel apart
constexpr double kButtonStep = rows::kFingertip + 1;
constexpr engine::Point kButtonsAt{432, 104};
constexpr engine::Rect kKeyhole{356, 136, 88, 88};
constexpr std::string_view kCream = "#FFF4DC";
constexpr std::string_view kInk = "#3B2412";

constexpr std::array<std::string_view, CardLock::kPositions> kNumbers{"1", "2", "3", "4",  "5", "6",
                                                                      "7", "8", "9", "10", "11"};
constexpr std::array<std::string_view, CardLock::kPositions> kButtons{
    "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9", "b10", "b11"};

// The clip class of button k, which carries its number.
const std::string& buttonClass(int k) {
    static const std::array<std::string, CardLock::kPositions> names = [] {
        std::array<std::string, CardLock::kPositions> n;
        for (int i = 0; i < CardLock::kPositions; ++i) {
            n[i] = "CardLockButton" + std::to_string(i + 1);
        }
        return n;
    }();
    return names[k - 1];
}

// Three columns of buttons, and in the last row the two last buttons and the light. Each
// place is the fingertip square a button takes input on, its key drawn in the middle.
engine::Point placeAt(int i) {
    const int column = i % 3, row = i / 3;
    return {kButtonsAt.x + column * kButtonStep, kButtonsAt.y + row * kButtonStep};
}
engine::Point buttonAt(int k) {
    return placeAt(k - 1);
}
constexpr int kLightPlace = CardLock::kPositions;
constexpr double kInset = (rows::kFingertip - kButton) / 2;

// Position p of the dial, clockwise from the top.
double angleOf(int p) {
    return 360.0 * (p - 1) / CardLock::kPositions;
}

Item label(std::string_view frames, engine::Point centre, engine::Point box, double size,
           std::string_view colour, std::string_view text) {
    Item t = textField("", frames, {centre.x - box.x / 2, centre.y - box.y / 2, box.x, box.y}, size,
                       colour, text);
    t.align = "center";
    t.bold = true;
    return t;
}

std::shared_ptr<engine::Clip> makeLock() {
    return std::make_shared<CardLock>();
}

} // namespace

const std::vector<DrawnClip>& cardLockClips() {
    static const std::vector<DrawnClip> rows = [] {
        constexpr double kPi = 3.14159265358979323846;
        // The dial, the light and the buttons stand from the first frame of the cover's run
        // on, so that the cover lifts off them.
        const std::string_view live = "2-68";
        Item cover = picture("card_lock_cover", "1-7", {kFace.x, kFace.y});
        cover.keys = {{2}, {7, {}, 0.06, {}, {}, 0.5}};

        Item needle = instance("CardLockNeedle", "", live, kDialCentre);
        needle.takesInput = false;
        needle.keys.push_back({CardLock::kActive, {}, {}, {}, {}, {}, 0.0});
        for (int p = 1; p <= CardLock::kPositions; ++p) {
            needle.keys.push_back({CardLock::restFrame(p), {}, {}, {}, {}, {}, angleOf(p)});
        }
        // Round again: the turn from 11 ends where position 1 begins.
        needle.keys.push_back({CardLock::kFrames, {}, {}, {}, {}, {}, 360.0});

        std::vector<Item> numbers;
        for (int p = 1; p <= CardLock::kPositions; ++p) {
            double a = angleOf(p) * kPi / 180;
            engine::Point c{kDialCentre.x + kNumberRadius * std::sin(a),
                            kDialCentre.y - kNumberRadius * std::cos(a)};
            numbers.push_back(label(live, c, kNumberBox, 17, kCream, kNumbers[p - 1]));
        }
        std::vector<Item> buttons;
        for (int k = 1; k <= CardLock::kPositions; ++k) {
            buttons.push_back(instance(buttonClass(k), kButtons[k - 1], live, buttonAt(k)));
        }

        std::vector<DrawnClip> v{
            {CardLock::kClassName,
             CardLock::kFrames,
             {},
             {{"dial",
               {picture("card_lock_dial", live,
                        {kDialCentre.x - kDialSize / 2, kDialCentre.y - kDialSize / 2})}},
              {"numbers", numbers},
              {"needle", {needle}},
              {"light",
               {instance(CardLock::kLightClass, "a", live,
                         {placeAt(kLightPlace).x + kInset, placeAt(kLightPlace).y + kInset})}},
              {"buttons", buttons},
              {"cover", {cover}},
              {"keyhole", {tapArea("hit", "1", kKeyhole)}}},
             makeLock},
            {"CardLockNeedle",
             1,
             {},
             {{"needle", {picture("card_lock_needle", "", {-kDialSize / 2, -kDialSize / 2})}}}},
            {CardLock::kLightClass,
             3,
             {},
             {{"lamp",
               {picture("card_lock_light_off", "1"), picture("card_lock_light_right", "2"),
                picture("card_lock_light_wrong", "3")}}}},
        };
        DrawnClip& lock = v.front();
        lock.labels.push_back({"b3", CardLock::kActive});
        static const std::array<std::string, CardLock::kPositions> restLabels = [] {
            std::array<std::string, CardLock::kPositions> n;
            for (int i = 0; i < CardLock::kPositions; ++i) {
                n[i] = "f" + std::to_string(i + 1);
            }
            return n;
        }();
        for (int p = 1; p <= CardLock::kPositions; ++p) {
            lock.labels.push_back({restLabels[p - 1], CardLock::restFrame(p)});
        }
        for (int k = 1; k <= CardLock::kPositions; ++k) {
            v.push_back({buttonClass(k),
                         1,
                         {},
                         {{"key", {picture("card_lock_button", "", {kInset, kInset})}},
                          {"number",
                           {label("", {rows::kFingertip / 2, rows::kFingertip / 2},
                                  {kButton, kButton - 8}, 16, kInk, kNumbers[k - 1])}},
                          {"hit", {tapArea("", "", {0, 0, rows::kFingertip, rows::kFingertip})}}}});
        }
        return v;
    }();
    return rows;
}

const std::vector<Placement>& cardLockPlacements() {
    static const std::vector<Placement> rows{
        {"f49", "door", CardLock::kClassName},
    };
    return rows;
}

} // namespace puzzles
