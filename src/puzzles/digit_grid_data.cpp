#include "digit_grid.h"

#include "puzzle_rows.h"

#include <string>

namespace puzzles {

namespace {

// The tiles, in the view's space: rows of seven, d1 at the top left, over the seats that
// the panel's face shows.
constexpr double kTileSize = 44;
constexpr engine::Point kTilePitch = {50, 58};
constexpr engine::Point kFirstTile = {250, 88}; // centre of d1
// The paper's sheet, in the view's space once it lies in place, and where it waits.
constexpr engine::Rect kSheet = {224, 58, 352, 234};
constexpr double kPaperStartX = DigitGrid::kPaperX - 600;

engine::Point tileCentre(int n) {
    const int column = (n - 1) % DigitGrid::kColumns;
    const int row = (n - 1) / DigitGrid::kColumns;
    return {kFirstTile.x + kTilePitch.x * column, kFirstTile.y + kTilePitch.y * row};
}

const std::vector<std::string>& numbers() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> n;
        for (int i = 1; i <= DigitGrid::kTiles; ++i) {
            n.push_back(std::to_string(i));
        }
        return n;
    }();
    return v;
}

const std::vector<std::string>& tileNames() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> n;
        for (int i = 1; i <= DigitGrid::kTiles; ++i) {
            n.push_back("d" + std::to_string(i));
        }
        return n;
    }();
    return v;
}

// The paper in its own space: its registration point lies at (kPaperX, kPaperY) of the
// panel once in place. Each tile of the path carries its place in the order.
std::vector<Layer> paperLayers() {
    const engine::Point origin = {DigitGrid::kPaperX, DigitGrid::kPaperY};
    std::vector<Item> marks;
    for (size_t k = 0; k < DigitGrid::kPath.size(); ++k) {
        engine::Point c = tileCentre(DigitGrid::kPath[k]);
        Item t = textField("", "", {c.x - origin.x - 14, c.y - origin.y - 10, 28, 20}, 14,
                           "#8E1F14", numbers()[k]);
        t.align = "center";
        t.bold = true;
        t.takesInput = false;
        marks.push_back(t);
    }
    return {{"sheet", {picture("digit_paper", "", {kSheet.x - origin.x, kSheet.y - origin.y})}},
            {"marks", marks}};
}

} // namespace

const std::vector<DrawnClip>& digitGridClips() {
    static const std::vector<DrawnClip> rows{
        {"DigitTile",
         2,
         {},
         {{"art",
           {picture("digit_tile", "1", {-kTileSize / 2, -kTileSize / 2}),
            picture("digit_tile_lit", "2", {-kTileSize / 2, -kTileSize / 2})}}}},
        {"DigitGridPaper", 1, {}, paperLayers()},
    };
    return rows;
}

std::vector<Item> digitGridControls() {
    std::vector<Item> v;
    for (int n = 1; n <= DigitGrid::kTiles; ++n) {
        v.push_back(instance("DigitTile", tileNames()[n - 1], "1", tileCentre(n)));
    }
    // The paper slides in from off the panel; paper1 is the paper already lying in place.
    Item paper = instance("DigitGridPaper", "paper", "1", {kPaperStartX, DigitGrid::kPaperY});
    paper.takesInput = false;
    Item inPlace =
        instance("DigitGridPaper", "paper1", "1", {DigitGrid::kPaperX, DigitGrid::kPaperY});
    inPlace.takesInput = false;
    v.push_back(paper);
    v.push_back(inPlace);
    return v;
}

} // namespace puzzles
