// Every clue the room shows, read from the files the game draws it from (the library's clip
// classes in assets/library/*.xml and the pictures in assets/art/*.svg), held against the
// solution its lock checks.
#include "assets/asset_paths.h"
#include "puzzles/arrow_dial.h"
#include "puzzles/card_lock.h"
#include "puzzles/colour_dial.h"
#include "puzzles/digit_grid.h"
#include "puzzles/letter_lock.h"
#include "puzzles/number_wheel.h"
#include "room/room_data.h"
#include "scene/scene_clip.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

pugi::xml_document& loaded(std::list<pugi::xml_document>& docs, const fs::path& file) {
    pugi::xml_document& doc = docs.emplace_back();
    pugi::xml_parse_result r = doc.load_file(file.c_str());
    EXPECT_TRUE(r) << file << ": " << r.description();
    return doc;
}

// The clip classes of every library file, by name.
class Library {
public:
    Library() {
        for (const auto& entry : fs::directory_iterator(assets::assetPaths().library)) {
            if (entry.path().extension() != ".xml") {
                continue;
            }
            for (pugi::xml_node clip :
                 loaded(docs_, entry.path()).child("library").children("clip")) {
                classes_[clip.attribute("name").value()] = clip;
            }
        }
    }
    pugi::xml_node clip(std::string_view name) const {
        auto it = classes_.find(std::string(name));
        EXPECT_NE(it, classes_.end()) << "no clip class " << name;
        return it == classes_.end() ? pugi::xml_node{} : it->second;
    }

private:
    std::list<pugi::xml_document> docs_;
    std::map<std::string, pugi::xml_node, std::less<>> classes_;
};

const Library& library() {
    static const Library lib;
    return lib;
}

pugi::xml_document& picture(std::string_view artId) {
    static std::list<pugi::xml_document> docs;
    return loaded(docs, assets::assetPaths().art / (std::string(artId) + ".svg"));
}

int labelFrame(pugi::xml_node clip, std::string_view label) {
    pugi::xml_node l = clip.find_child_by_attribute("label", "name", std::string(label).c_str());
    EXPECT_TRUE(l) << clip.attribute("name").value() << " has no label " << label;
    return l.attribute("frame").as_int();
}

// Whether an element of a layer stands on a frame: every frame without "frames", else one
// frame or a span "A-B".
bool standsOn(pugi::xml_node element, int frame) {
    pugi::xml_attribute frames = element.attribute("frames");
    if (!frames) {
        return true;
    }
    std::string span = frames.value();
    size_t dash = span.find('-');
    int first = std::stoi(span.substr(0, dash));
    int last = dash == std::string::npos ? first : std::stoi(span.substr(dash + 1));
    return frame >= first && frame <= last;
}

pugi::xml_node layer(pugi::xml_node clip, std::string_view name) {
    pugi::xml_node l = clip.find_child_by_attribute("layer", "name", std::string(name).c_str());
    EXPECT_TRUE(l) << clip.attribute("name").value() << " has no layer " << name;
    return l;
}

// The one element of a layer that stands on a frame.
pugi::xml_node onFrame(pugi::xml_node layerNode, int frame) {
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node e : layerNode.children()) {
        if (e.type() == pugi::node_element && standsOn(e, frame)) {
            found.push_back(e);
        }
    }
    EXPECT_EQ(found.size(), 1u) << "layer " << layerNode.attribute("name").value() << ", frame "
                                << frame;
    return found.empty() ? pugi::xml_node{} : found.front();
}

// The instances of a layer by name, left to right.
std::vector<std::string> leftToRight(pugi::xml_node layerNode, std::string_view clipClass) {
    std::vector<std::pair<double, std::string>> placed;
    for (pugi::xml_node c : layerNode.children("clip")) {
        if (c.attribute("class").value() == clipClass && c.attribute("name")) {
            placed.emplace_back(c.attribute("x").as_double(), c.attribute("name").value());
        }
    }
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> names;
    for (auto& p : placed) {
        names.push_back(p.second);
    }
    return names;
}

double normalised(double degrees) {
    return std::fmod(std::fmod(degrees, 360) + 360, 360);
}

// The four arrows drawn on the box's lid (the picture of ArrowBoxClue, which "f30" shows),
// each turned by its polygon's rotate(), left to right; held against the turn of the dial's
// arrow at the label each dial must rest on, the dials taken left to right as well.
TEST(CluePictures, TheArrowBoxShowsTheAnglesTheArrowDialsMustRestOn) {
    const std::string clueArt =
        onFrame(layer(library().clip("ArrowBoxClue"), "box"), 1).attribute("src").value();
    const std::regex rotate(R"(rotate\(\s*([-\d.]+)\s+([-\d.]+))");
    std::vector<std::pair<double, double>> arrows; // centre x, angle
    for (pugi::xpath_node p : picture(clueArt).select_nodes("//polygon[@transform]")) {
        std::cmatch m;
        std::string transform = p.node().attribute("transform").value();
        ASSERT_TRUE(std::regex_search(transform.c_str(), m, rotate)) << transform;
        arrows.emplace_back(std::stod(m[2]), normalised(std::stod(m[1])));
    }
    std::sort(arrows.begin(), arrows.end());
    ASSERT_EQ(arrows.size(), size_t(puzzles::ArrowDialLock::kDialCount)) << clueArt;

    pugi::xml_node dialClass = library().clip(puzzles::ArrowDial::kClassName);
    pugi::xml_node arrow = layer(dialClass, "arrow").child("clip");
    std::vector<std::string> dials =
        leftToRight(layer(library().clip(puzzles::ArrowDialLock::kClassName), "dials"),
                    puzzles::ArrowDial::kClassName);
    ASSERT_EQ(dials.size(), arrows.size());
    for (size_t i = 0; i < dials.size(); ++i) {
        SCOPED_TRACE(dials[i]);
        const size_t d = std::stoul(dials[i].substr(1)) - 1;
        const int rest = labelFrame(dialClass, puzzles::ArrowDialLock::kCombination[d]);
        pugi::xml_node key =
            arrow.find_child_by_attribute("key", "frame", std::to_string(rest).c_str());
        ASSERT_TRUE(key) << "the arrow has no key at frame " << rest;
        EXPECT_NEAR(normalised(key.attribute("rot").as_double()), arrows[i].second, 0.01);
    }
}

// The colour of a dial's disc: its gradient's stop after the white highlight.
std::string discColour(std::string_view artId) {
    for (pugi::xpath_node stop : picture(artId).select_nodes("//radialGradient[@id='disc']/stop")) {
        std::string colour = stop.node().attribute("stop-color").value();
        if (colour != "#FFFFFF") {
            return colour;
        }
    }
    return "";
}

// The three lamps of the wall switch turned on (switch_on.svg, shown in "f42"), left to
// right: the inner circle of each lamp is its colour.
TEST(CluePictures, TheSwitchLampsShowTheColoursTheColourDialsMustRestOn) {
    std::vector<std::pair<double, std::string>> lamps;
    for (pugi::xpath_node c : picture("switch_on").select_nodes("//circle[@r='12']")) {
        lamps.emplace_back(c.node().attribute("cx").as_double(),
                           c.node().attribute("fill").value());
    }
    std::sort(lamps.begin(), lamps.end());

    pugi::xml_node dialClass = library().clip(puzzles::ColourDial::kClassName);
    pugi::xml_node lock = library().clip(puzzles::ColourDialLock::kClassName);
    std::vector<std::string> dials;
    for (pugi::xml_node l : lock.children("layer")) {
        // The dials come back with the leaf under the same names: each counts once.
        for (const std::string& name : leftToRight(l, puzzles::ColourDial::kClassName)) {
            if (std::find(dials.begin(), dials.end(), name) == dials.end()) {
                dials.push_back(name);
            }
        }
    }
    ASSERT_EQ(dials.size(), std::size(puzzles::ColourDialLock::kDials)) << "the named dials";
    ASSERT_EQ(lamps.size(), dials.size()) << "a lamp for each dial";
    for (size_t i = 0; i < dials.size(); ++i) {
        SCOPED_TRACE(dials[i]);
        const size_t d = std::stoul(dials[i].substr(1)) - 1;
        const int rest = labelFrame(dialClass, puzzles::ColourDialLock::kSolution[d]);
        const std::string disc = onFrame(layer(dialClass, "colour"), rest).attribute("src").value();
        EXPECT_EQ(discColour(disc), lamps[i].second) << disc;
    }
}

// Each card of the holder of "f48" carries a roman numeral (its strokes, the vertical lines
// of the numeral's first path) and its pips (the polygons of the pip group): the card
// numbered n shows the n-th tap of the combination.
TEST(CluePictures, TheCardsPipsInTheOrderOfTheirNumeralsAreTheCardLocksSequence) {
    std::map<int, int> pipsByNumeral;
    for (std::string_view card : {"item_card15", "item_card30", "item_card45"}) {
        SCOPED_TRACE(std::string(card));
        pugi::xml_document& svg = picture(card);
        std::string numeral = svg.select_node("//g[path]/path").node().attribute("d").value();
        const std::regex stroke(R"(M\s*([-\d.]+),0\s*L\s*\1,5)");
        const int strokes = static_cast<int>(std::distance(
            std::sregex_iterator(numeral.begin(), numeral.end(), stroke), std::sregex_iterator()));
        const int pips = static_cast<int>(svg.select_nodes("//g[polygon]/polygon").size());
        EXPECT_TRUE(pipsByNumeral.emplace(strokes, pips).second) << "numeral " << strokes;
    }
    std::vector<int> sequence;
    for (int n = 1; n <= static_cast<int>(pipsByNumeral.size()); ++n) {
        sequence.push_back(pipsByNumeral.count(n) ? pipsByNumeral[n] : 0);
    }
    EXPECT_EQ(sequence, std::vector<int>(puzzles::CardLock::kCombination.begin(),
                                         puzzles::CardLock::kCombination.end()));
}

// The letters on the beads of the necklace of "f11": the texts of the scene's clue layer
// that stand on that view, left to right.
TEST(CluePictures, TheNecklaceSpellsTheLetterLocksWord) {
    pugi::xml_node scene = library().clip(scene::SceneClip::kClassName);
    const int f11 = labelFrame(scene, "f11");
    std::vector<std::pair<double, std::string>> beads;
    for (pugi::xml_node t : layer(scene, "clues").children("text")) {
        if (standsOn(t, f11)) {
            beads.emplace_back(t.attribute("x").as_double(), t.text().get());
        }
    }
    std::sort(beads.begin(), beads.end());
    std::string word;
    for (auto& b : beads) {
        word += b.second;
    }
    EXPECT_EQ(word, puzzles::LetterLock::kWord);
}

// The numbers written on the digit paper (the marks of DigitGridPaper), placed where the
// paper lies on the panel (`paper1`), each over the tile it names: in the order of their
// numbers they are the path.
TEST(CluePictures, TheDigitPaperNumbersTheTilesOfTheDigitGridsPath) {
    const room::HingedFixture* fixture8 = nullptr;
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        fixture8 = f.number == 8 ? &f : fixture8;
    }
    ASSERT_NE(fixture8, nullptr);
    pugi::xml_node controls = layer(library().clip(fixture8->clipClass), "controls");
    pugi::xml_node paper = controls.find_child_by_attribute("clip", "name", "paper1");
    ASSERT_TRUE(paper);
    std::map<int, std::pair<double, double>> tiles;
    for (pugi::xml_node t : controls.children("clip")) {
        if (std::string_view(t.attribute("class").value()) == "DigitTile") {
            tiles[std::stoi(std::string(t.attribute("name").value()).substr(1))] = {
                t.attribute("x").as_double(), t.attribute("y").as_double()};
        }
    }
    ASSERT_EQ(tiles.size(), size_t(puzzles::DigitGrid::kTiles));

    std::map<int, int> tileByMark;
    pugi::xml_node marks = layer(library().clip(paper.attribute("class").value()), "marks");
    for (pugi::xml_node m : marks.children("text")) {
        const double x = paper.attribute("x").as_double() + m.attribute("x").as_double() +
                         m.attribute("w").as_double() / 2;
        const double y = paper.attribute("y").as_double() + m.attribute("y").as_double() +
                         m.attribute("h").as_double() / 2;
        int under = 0;
        for (const auto& [n, centre] : tiles) {
            if (std::abs(centre.first - x) < 20 && std::abs(centre.second - y) < 20) {
                under = n;
            }
        }
        EXPECT_NE(under, 0) << "mark " << m.text().get() << " lies on no tile";
        tileByMark[std::stoi(m.text().get())] = under;
    }
    std::vector<int> path;
    for (const auto& [mark, tile] : tileByMark) {
        path.push_back(tile);
    }
    EXPECT_EQ(tileByMark.rbegin()->first, static_cast<int>(tileByMark.size()))
        << "the marks count from 1 without a gap";
    EXPECT_EQ(path,
              std::vector<int>(puzzles::DigitGrid::kPath.begin(), puzzles::DigitGrid::kPath.end()));
}

// The number written across the paper of the jewel box (Paper2469Note, read in "f51")
// against the digits the wheels show on the frames the lock wants.
TEST(CluePictures, TheJewelBoxPaperShowsTheNumberTheWheelsMustShow) {
    pugi::xml_node note = library().clip("Paper2469Note");
    const std::string written = layer(note, "number").child("text").text().get();
    pugi::xml_node digits = layer(library().clip(puzzles::NumberWheelLock::kWheelClass), "digit");
    std::string wanted;
    for (int frame : puzzles::NumberWheelLock::kSolution) {
        wanted += onFrame(digits, frame).text().get();
    }
    EXPECT_EQ(written, wanted);
    EXPECT_EQ(written.size(), std::size(puzzles::NumberWheelLock::kWheels));
}

} // namespace
