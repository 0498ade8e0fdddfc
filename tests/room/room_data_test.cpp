/*
 * Checks the room's tables against one another, against the files made from them, and against the
 * running room. Two tests make the library files and the names list again in memory and compare
 * them with the copies on disk, so a changed row may call for new files too. Two more walk the
 * rows and look names up in the tables that have to know them. The last enters a game, sets a
 * flag, shows the wall anew and looks at the clip that follows it.
 */
#include "support/game_fixture.h"

#include "game/names_doc.h"
#include "game/room_assembly.h"
#include "game/scene_library.h"
#include "room/room_data.h"
#include "rows/room_rows.h"
#include "scene/pickup.h"
#include "scene/views.h"

#include <fstream>
#include <set>
#include <sstream>

using lockroom_test::GameTest;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two texts part, for a message a person can act on.
std::string firstDifference(const std::string& want, const std::string& have) {
    std::istringstream a(want), b(have);
    std::string la, lb;
    for (int line = 1;; ++line) {
        bool ma = static_cast<bool>(std::getline(a, la));
        bool mb = static_cast<bool>(std::getline(b, lb));
        if (!ma && !mb) {
            return "";
        }
        // If one text has an extra empty line at its end, la and lb are both empty there, and only
        // ma != mb tells the texts apart.
        if (la != lb || ma != mb) {
            return "line " + std::to_string(line) + ": the rows make\n  " + la +
                   "\nbut the file has\n  " + lb;
        }
    }
}

TEST(SceneLibrary, TheCheckedInFilesAreWhatTheRoomsRowsMake) {
    for (const game::LibraryFile& f : game::sceneLibrary()) {
        std::string path = std::string(LOCKROOM_ASSET_DIR) + "/library/" + f.name;
        std::string have = readFile(path);
        // The first line that differs says it; the whole files would bury it.
        EXPECT_TRUE(have == f.text) << path << " differs from what `./dev library` writes, at "
                                    << firstDifference(f.text, have);
    }
}

TEST(NamesDoc, TheCheckedInFileIsWhatTheTablesAndSourcesMake) {
    // src and docs are looked for beside the asset directory, so its path has to end in the
    // directory's name: after a closing slash parent_path() would give the asset directory itself.
    std::filesystem::path source = std::filesystem::path(LOCKROOM_ASSET_DIR).parent_path();
    std::string made = game::namesDoc(lockroom_test::gameLibrary(), source / "src");
    std::string path = (source / "docs" / "names.md").string();
    EXPECT_TRUE(readFile(path) == made) << path << " differs from what `./dev library` writes, at "
                                        << firstDifference(made, readFile(path));
}

// What a fixture or a container holds is picked up from that clip, in its view: the pickup
// rows say so again, and must agree.
TEST(RoomRows, ThePickupsOfFixturesAndContainersNameTheirHolderAndView) {
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        const scene::PickupRow* p = scene::pickupFor(f.content);
        ASSERT_NE(p, nullptr) << "fixture " << f.number << " holds " << f.content;
        EXPECT_EQ(p->holder, f.clipClass) << f.content << " lies in fixture " << f.number;
        EXPECT_EQ(p->view, f.view) << f.content << " lies in fixture " << f.number;
    }
    for (const room::Container& c : room::containers()) {
        if (c.start == room::ContainerStart::Twin) {
            continue; // a twin only shows the content
        }
        const scene::PickupRow* p = scene::pickupFor(c.content);
        ASSERT_NE(p, nullptr) << c.clipClass << " holds " << c.content;
        EXPECT_EQ(p->holder, c.clipClass) << c.content << " lies in " << c.clipClass;
        // Placed in the view itself, or in a case that is.
        auto holds = [](std::string_view outer, std::string_view inner) {
            // Looks one level deep: inner has to be an item in outer's own layers, and a clip
            // nested further down does not count.
            for (const rows::DrawnClip& d : game::drawnClips()) {
                for (const rows::Layer& l : d.layers) {
                    for (const rows::Item& it : l.items) {
                        if (d.clipClass == outer && it.kind == rows::Item::Kind::Clip &&
                            it.source == inner) {
                            return true;
                        }
                    }
                }
            }
            return false;
        };
        bool placed = false;
        // One matching placement is enough. It has to be in the view where the pickup happens, and
        // be either the container or a drawn clip that has the container as an item.
        for (const rows::Placement& pl : game::placements()) {
            placed = placed || (pl.view == p->view &&
                                (pl.clipClass == c.clipClass || holds(pl.clipClass, c.clipClass)));
        }
        EXPECT_TRUE(placed) << c.clipClass << " stands in " << p->view << ", where " << c.content
                            << " is picked up";
    }
}

TEST(RoomRows, HoldTogether) {
    std::set<std::string_view> hotspots;
    for (const rows::WallObject& o : rows::wallObjects()) {
        const scene::ViewInfo* wall = scene::view(o.wall);
        ASSERT_NE(wall, nullptr) << o.object;
        EXPECT_EQ(wall->kind, scene::ViewKind::Wall) << o.object << " stands on a wall";
        if (!o.hotspot.empty()) {
            // insert() gives false in second for a name already in the set, so two wall objects
            // cannot share a hotspot; objects without one are passed over.
            EXPECT_TRUE(hotspots.insert(o.hotspot).second) << o.hotspot << " twice";
            const scene::ViewInfo* target = scene::view(o.opens);
            ASSERT_NE(target, nullptr) << o.hotspot << " opens " << o.opens;
            // The way out and back must close: from the wall through the hotspot to the view it
            // opens, and by that view's home to the same wall.
            EXPECT_EQ(target->home, o.wall) << o.opens << " leads back to the wall of its hotspot";
        }
        // Both checks compare two truths, so they hold in both directions: an object with an
        // indicator has a clip and a flag, and one without has neither.
        EXPECT_EQ(o.indicator == rows::Indicator::None, o.clipClass.empty()) << o.object;
        EXPECT_EQ(o.indicator == rows::Indicator::None, o.flag == nullptr) << o.object;
    }
    for (const rows::LooseObject& l : rows::looseObjects()) {
        const scene::PickupRow* p = scene::pickupFor(l.object);
        ASSERT_NE(p, nullptr) << l.object << " has a pickup";
        EXPECT_NE(rows::slot(p->slot), nullptr) << l.object << " enters the bar as " << p->slot;
    }
    for (const scene::PickupRow& p : scene::pickups()) {
        EXPECT_NE(rows::slot(p.slot), nullptr) << p.object << " enters the bar as " << p.slot;
    }
    std::set<std::string_view> slots;
    for (const rows::SlotRow& s : rows::slots()) {
        EXPECT_TRUE(slots.insert(s.name).second) << s.name << " twice";
    }
}

class Indicators : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterGame();
    }
};

// Each wall picture that changes with the game follows its flag on every showing.
TEST_F(Indicators, WallPicturesFollowTheirFlags) {
    struct Case {
        const char* wall;
        const char* clipClass;
        state::Flag flag;
        bool hides; // else it shows its second picture
    };
    for (const Case& c : {Case{"main", "Symbol217_287", &state::GameState::bowlTaken, true},
                          {"main", "Symbol27_302", &state::GameState::drillTaken, true},
                          {"main", "Symbol1copy62_297", &state::GameState::icon1Taken, true},
                          {"f1", "Symbol188_358", &state::GameState::blackBoxTaken, true},
                          {"f1", "Symbol1copy47_325", &state::GameState::foldedPaperTaken, true},
                          {"f1", "Symbol151_369", &state::GameState::switchPressed, false},
                          {"f2", "Symbol218_487", &state::GameState::pencilHolderTaken, true},
                          {"f2", "Symbol268_910", &state::GameState::darkBoxTaken, true},
                          {"f3", "Symbol235_784", &state::GameState::knifeTaken, true}}) {
        // Searches only the direct children of the scene and is called anew after the wall is
        // shown, so no pointer is kept across a change of view.
        auto find = [&]() -> engine::Clip* {
            for (const auto& o : sceneClip()->children()) {
                auto* clip = o->asClip();
                if (clip && clip->className() == c.clipClass) {
                    return clip;
                }
            }
            return nullptr;
        };
        for (bool set : {false, true}) {
            // The flag is set first and the wall then entered from another one, so that its
            // showing meets the new value. Main is entered from f1, the other walls from main.
            state().*c.flag = set;
            sceneClip()->gotoAndStop(std::string(c.wall) == "main" ? "f1" : "main");
            sceneClip()->gotoAndStop(c.wall);
            engine::Clip* clip = find();
            ASSERT_NE(clip, nullptr) << c.clipClass << " on " << c.wall;
            if (c.hides) {
                EXPECT_EQ(clip->visible(), !set) << c.clipClass << " with its flag " << set;
            } else {
                EXPECT_EQ(clip->currentFrame(), set ? 2 : 1) << c.clipClass << " " << set;
            }
        }
        // The rows share one game, so the flag must not carry over into the next.
        state().*c.flag = false;
    }
}

} // namespace
