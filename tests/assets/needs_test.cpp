/*
 * Holds a small clip library, parsed from XML text in memory, against tables of what a class must
 * offer: a number of frames, labels and child instances. checkNeeds takes both and returns its
 * faults as texts, so an empty list means that everything is met. The tests go from needs that are
 * all met, through several missing items at once, to faulty instance paths tried one by one. The
 * texts are compared whole, so rewording a fault breaks them.
 */
#include "assets/library_loader.h"
#include "assets/needs.h"
#include "fixture_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace assets {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A room whose door stands from frame 13; the door's panel only once it is open.
const char* kRoom = R"(<library>
  <clip name="Room" frames="20">
    <label name="f13" frame="13"/>
    <layer>
      <shape name="hit" kind="rect" w="1" h="1"/>
      <clip class="Door" name="door" frames="13-20"/>
    </layer>
  </clip>
  <clip name="Door" frames="3">
    <label name="open" frame="2"/>
    <layer><clip class="Panel" name="door1" frames="2-3"/></layer>
  </clip>
  <clip name="Panel">
    <layer><shape name="hit" kind="rect" w="1" h="1"/></layer>
  </clip>
</library>)";

class Needs : public ::testing::Test {
protected:
    engine::ClipLibrary library = loadLibraryFromString(kRoom, "room.xml", testing::fixtureArt());
};

TEST_F(Needs, AreMetWhenEverythingIsThere) {
    std::vector<ClassNeeds> needs = {
        {"Room",
         20,
         {{"f13", 13}},
         {"hit", "f13:door@2.door1.hit", "13:door@open.door1", "20:door"}},
        {"Door", 3, {{"open", 0}}, {"2:door1.hit", "open:door1"}},
        {"Panel", 1, {}, {}},
    };
    EXPECT_THAT(checkNeeds(library, needs), IsEmpty());
}

TEST_F(Needs, ReportEachMissingItemOfAClass) {
    // A path without a prefix is looked up on frame 1, and door1 stands only on frames 2 to 3, so
    // it counts as missing.
    ClassNeeds door{"Door", 5, {{"open", 3}, {"shut", 0}}, {"door1"}};
    // ElementsAre fixes the order too: frames, labels, instances, then the next class. A class
    // that is not in the library gives one fault.
    EXPECT_THAT(checkNeeds(library, {door, {"Attic", 1, {}, {}}}),
                ElementsAre("class Door: has 3 frames, needs at least 5",
                            "class Door: label \"open\" is on frame 2, needed on frame 3",
                            "class Door: label \"shut\" is missing",
                            "class Door: instance \"door1\": no child \"door1\" in Door on frame 1",
                            "class Attic: missing from the library"));
}

TEST_F(Needs, FollowInstancePathsFrameByFrame) {
    struct Case {
        const char* path;
        const char* fault;
    };
    // The frame after the last step is checked as well: "f13:door@4" fails although nothing is
    // looked up inside door.
    const Case cases[] = {
        {"door", "no child \"door\" in Room on frame 1"},
        {"f13:door.door1", "no child \"door1\" in Door on frame 1"},
        {"f13:door@2.door1.knob", "no child \"knob\" in Panel on frame 1"},
        {"f99:door", "no label \"f99\" in Room"},
        {"21:hit", "frame 21 is not among the 20 frames of Room"},
        {"f13:door@shut.door1", "no label \"shut\" in Door"},
        {"f13:door@4", "frame 4 is not among the 3 frames of Door"},
        {"hit.inner", "child \"hit\" in Room is not a clip, so nothing lies inside it"},
        {"13:door..x", "the path has an empty step"},
    };
    for (const Case& c : cases) {
        // Room has the one frame asked for and no label is needed, so the path alone can fail.
        EXPECT_THAT(checkNeeds(library, {{"Room", 1, {}, {c.path}}}),
                    ElementsAre(std::string("class Room: instance \"") + c.path + "\": " + c.fault))
            << c.path;
    }
}

} // namespace
} // namespace assets
