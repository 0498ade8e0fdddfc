// The colour ring's board as rows: slots, pieces, face buttons, pair lights and the cover.
#include "colour_ring.h"

#include "puzzle_rows.h"

#include "room/diamond_panel.h"

#include <cmath>

namespace puzzles {

namespace {

// The board is as large as its buttons ask: each takes a fingertip square, and the ten
// squares, standing on five spokes, must not meet. Between the inner slots a button stands
// out from the middle by a fingertip and a little, so that the squares of neighbouring
// spokes clear; the button between two outer slots stands out from it by a fingertip over
// the spoke's steepest slant (cos 36 degrees).
constexpr engine::Point kCentre = room::KeyHolder::kKeyAt;
constexpr double kOuter = 126;
constexpr double kInner = 78;
constexpr double kLights = 148;
constexpr double kPi = 3.14159265358979323846;
const double kCos36 = std::cos(36 * kPi / 180);
const double kInnerButtons = 0.6 * kInner;
const double kOuterButtons = kOuter * kCos36;
constexpr double kButtonArt = 24;

// Outer slot a (1 to 5) stands at the upper right and then clockwise, so that no light lies
// under the clock; the inner slot a + 5 beside it.
double slotAngle(int a) {
    return (-54 + 72.0 * (a - 1)) * kPi / 180;
}
engine::Point polar(double angle, double radius) {
    return {kCentre.x + radius * std::cos(angle), kCentre.y + radius * std::sin(angle)};
}

constexpr std::string_view kSlotNames[] = {"h1", "h2", "h3", "h4",  "h5", "h6",
                                           "h7", "h8", "h9", "h10", "h11"};
constexpr std::string_view kPieceNames[] = {"d1", "d2", "d3", "d4",  "d5", "d6",
                                            "d7", "d8", "d9", "d10", "d11"};
constexpr std::string_view kButtonNames[] = {"m1", "m2", "m3", "m4", "m5",
                                             "m6", "m7", "m8", "m9", "m10"};
constexpr std::string_view kLightNames[] = {"b1", "b2", "b3", "b4", "b5"};

engine::Point slotAt(int s) {
    if (s == 11) {
        return kCentre;
    }
    return polar(slotAngle(s <= 5 ? s : s - 5), s <= 5 ? kOuter : kInner);
}

std::string_view pieceClass(int piece) {
    static constexpr std::string_view byCode[][2] = {
        {"DB", "RingPiece_DB"}, {"GRN", "RingPiece_GRN"}, {"Y", "RingPiece_Y"},
        {"RS", "RingPiece_RS"}, {"SB", "RingPiece_SB"},   {"GRY", "RingPiece_GRY"}};
    for (const auto& c : byCode) {
        if (c[0] == ColourRing::kColours[piece - 1]) {
            return c[1];
        }
    }
    return "";
}

Item unhit(Item it) {
    it.takesInput = false;
    return it;
}

Item centred(std::string_view src, std::string_view frames, double size) {
    return unhit(picture(src, frames, {-size / 2, -size / 2}, engine::Point{size, size}));
}

} // namespace

const std::vector<DrawnClip>& colourRingClips() {
    // clang-format off
    static const std::vector<DrawnClip> rows = [] {
        std::vector<DrawnClip> r{
            {"RingSlot", 1, {}, {{"art", {centred("ring_slot", "", 40)}}}},
            {"RingPiece_DB", 1, {}, {{"art", {centred("ring_piece_db", "", 34)}}}},
            {"RingPiece_GRN", 1, {}, {{"art", {centred("ring_piece_grn", "", 34)}}}},
            {"RingPiece_Y", 1, {}, {{"art", {centred("ring_piece_y", "", 34)}}}},
            {"RingPiece_RS", 1, {}, {{"art", {centred("ring_piece_rs", "", 34)}}}},
            {"RingPiece_SB", 1, {}, {{"art", {centred("ring_piece_sb", "", 34)}}}},
            {"RingPiece_GRY", 1, {}, {{"art", {centred("ring_piece_gry", "", 34)}}}},
            // A button is larger to the finger than to the eye.
            {"RingButton", 2, {},
             {{"art", {centred("ring_button", "1", kButtonArt), centred("ring_button_on", "2", kButtonArt)}},
              {"hit", {tapArea("", "", {-rows::kFingertip / 2, -rows::kFingertip / 2, rows::kFingertip, rows::kFingertip})}}}},
            {"RingLight", 6, {},
             {{"art", {centred("ring_light_off", "1", 18), centred("ring_light_grn", "2", 18),
                       centred("ring_light_y", "3", 18), centred("ring_light_rs", "4", 18),
                       centred("ring_light_sb", "5", 18), centred("ring_light_db", "6", 18)}}}},
            {"RingCover", 1, {}, {{"plate", {unhit(picture("ring_board", "", room::KeyHolder::kCoverAt))}}}},
        };
        Layer cover{"cover", {instance("RingCover", "box")}};
        Layer slots{"slots", {}};
        Layer pieces{"pieces", {}};
        Layer lights{"lights", {}};
        Layer buttons{"buttons", {}};
        for (int s = 1; s <= ColourRing::kSlots; ++s) {
            slots.items.push_back(unhit(instance("RingSlot", kSlotNames[s - 1], "", slotAt(s))));
            pieces.items.push_back(unhit(instance(pieceClass(s), kPieceNames[s - 1], "", slotAt(s))));
        }
        for (int p = 1; p <= ColourRing::kPairs; ++p) {
            lights.items.push_back(unhit(instance("RingLight", kLightNames[p - 1], "", polar(slotAngle(p), kLights))));
        }
        // Each button stands on its face: between its two outer slots, or between two inner
        // slots and the centre.
        for (int k = 1; k <= ColourRing::kButtons; ++k) {
            int a = k <= 5 ? k : k - 5;
            double angle = slotAngle(a) + 36 * kPi / 180;
            double radius = k <= 5 ? kOuterButtons : kInnerButtons;
            buttons.items.push_back(instance("RingButton", kButtonNames[k - 1], "", polar(angle, radius)));
        }
        r.push_back({ColourRing::kClassName, 2, {}, {cover, slots, pieces, lights, buttons}, make<ColourRing>});
        return r;
    }();
    // clang-format on
    return rows;
}

} // namespace puzzles
