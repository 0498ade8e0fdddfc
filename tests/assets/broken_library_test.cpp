/*
 * Feeds the library loader small faulty XML sources and checks the message of the AssetError each
 * one raises. The helpers scene, inClip, chain and arrows build the sources and the long expected
 * messages, the table kBroken pairs them up, and one parameterized test runs over its rows. Two
 * plain tests at the end load valid sources, one of them at the exact nesting limit. The sources
 * are held in memory; the art they refer to is looked up in the fixture art folder.
 */
#include "assets/library_loader.h"
#include "fixture_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace assets {
namespace {

// One row of the table. The fault text serves as the test's name and in its failure output, so it
// must stay unique after the name generator below has replaced its punctuation. The message is
// matched as a part of what the loader says, so it may stop early. Both are bare pointers: what
// they point to must outlive the tests.
struct Broken {
    const char* fault;
    std::vector<XmlSource> files;
    const char* message; // file, clip and fault
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.fault;
}

std::vector<XmlSource> scene(const std::string& clips) {
    return {{"scene.xml", "<?xml version=\"1.0\"?>\n<library>\n" + clips + "\n</library>\n"}};
}

std::vector<XmlSource> inClip(const std::string& children, int frames = 3) {
    return scene("<clip name=\"A\" frames=\"" + std::to_string(frames) + "\"><layer>\n" + children +
                 "\n</layer></clip>");
}

// Attributes that complete a plain shape, so that a row about, say, its frames or alpha fails for
// that fault and not for a missing kind or size. It must stay above kBroken, whose initializer
// reads it.
const std::string kBox = R"(kind="rect" w="10" h="10")";

// Classes P1 to Pn, each placing the next; the last places `last`, or nothing.
std::string chain(const std::string& p, int n, const std::string& last = "") {
    // chain("C", 2) gives a C1 that places C2 and an empty C2. With a last name, the final class
    // places that one instead, which joins two chains: chain("A", 13, "B1") makes A13 place B1.
    std::string out;
    for (int i = 1; i <= n; ++i) {
        // An empty name means there is nothing to place, and the class is written without a layer.
        std::string next = i < n ? p + std::to_string(i + 1) : last;
        out += "<clip name=\"" + p + std::to_string(i) + "\">" +
               (next.empty() ? "" : "<layer><clip class=\"" + next + "\"/></layer>") + "</clip>\n";
    }
    return out;
}

// "P1 -> P2 -> ... -> Pn"
std::string arrows(const std::string& p, int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) {
        // The arrow goes before every name but the first, so arrows("C", 3) reads "C1 -> C2 ->
        // C3".
        out += (i > 1 ? " -> " : "") + p + std::to_string(i);
    }
    return out;
}

// Names 33 classes, one more than the limit. The table keeps a pointer into this string and the
// next, so both must be defined before it: objects in one source file are initialized in the order
// they are written.
const std::string kTooDeep = "scene.xml: clip C1: classes nest deeper than 32: " + arrows("C", 33);
// The 13 A classes and 20 B classes make 33 together, though neither chain is too deep alone. The
// B classes come first in the source, so a check that reuses what it learned about B1 must still
// add B1's depth to that of the A classes above it.
const std::string kTooDeepThroughAWalkedChain =
    "scene.xml: clip A1: classes nest deeper than 32: " + arrows("A", 13) + " -> " +
    arrows("B", 20);

// Each row should hold a single fault, since the loader reports by exception and a second fault
// could be the one named. Some rows sit right on an edge: spans 1-3 and 3-5 of "m1" collide on
// frame 3 alone, and a key on frame 2 of the span 2-3 is refused because the child's own
// attributes already form the keyframe there. The row of 15,000 classes gives just the start of
// the expected path, which is enough for a substring match.
const Broken kBroken[] = {
    {"malformed XML", scene("<clip name=\"A\">\n<layer>\n</clip>"),
     "scene.xml: malformed XML on line 5"},
    {"root is not a library",
     {{"scene.xml", "<clips/>"}},
     "scene.xml: root element is <clips>, not <library>"},
    {"unknown element", inClip("<shap " + kBox + "/>"),
     "scene.xml: clip A: unknown element <shap> in <layer> (line 4)"},
    {"unknown attribute", inClip(R"(<shape name="m1" kind="rect" widht="3" w="1" h="1"/>)"),
     "scene.xml: clip A: unknown attribute \"widht\" on <shape> (line 4)"},
    {"attribute that belongs to another kind", inClip(R"(<clip class="A" src="door"/>)"),
     "scene.xml: clip A: unknown attribute \"src\" on <clip>"},
    {"missing required attribute", inClip(R"(<shape name="m1" w="1" h="1"/>)"),
     "scene.xml: clip A: child \"m1\" needs \"kind\""},
    {"class defined twice across files",
     {{"a.xml", "<library><clip name=\"A\"/></library>"},
      {"b.xml", "<library><clip name=\"B\"/><clip name=\"A\"/></library>"}},
     "b.xml: clip A: defined twice (first in a.xml)"},
    {"unknown clip class", inClip(R"(<clip class="Dor" name="door"/>)"),
     "scene.xml: clip A: child \"door\" refers to unknown clip class \"Dor\""},
    {"unknown clip class on an unnamed child", inClip(R"(<clip class="Dor" frames="2-3"/>)"),
     "scene.xml: clip A: an unnamed child on frames 2-3 refers to unknown clip class \"Dor\""},
    {"art file missing", inClip(R"(<art src="nowhere"/>)"),
     "scene.xml: clip A: unnamed <art>: art \"nowhere\" is missing"},
    {"art id that leaves the art folder", inClip(R"(<art src="../library/title"/>)"),
     "scene.xml: clip A: unnamed <art>: src=\"../library/title\" is not a plain art id"},
    {"art without a size", inClip(R"(<art name="bg" src="sizeless"/>)"),
     "scene.xml: clip A: child \"bg\": art \"sizeless\" has no size of its own: give w and h"},
    {"art that is not well-formed", inClip(R"(<art name="bg" src="broken"/>)"),
     "scene.xml: clip A: child \"bg\": art \"broken\" cannot be read"},
    {"label past the end",
     scene(R"(<clip name="A" frames="3"><label name="end" frame="4"/></clip>)"),
     "scene.xml: clip A: label \"end\" on frame 4 lies past the last frame (3)"},
    {"label below 1", scene(R"(<clip name="A"><label name="start" frame="0"/></clip>)"),
     "scene.xml: clip A: label \"start\" on frame 0 is below 1"},
    {"label used twice",
     scene(
         R"(<clip name="A" frames="3"><label name="go" frame="1"/><label name="go" frame="3"/></clip>)"),
     "scene.xml: clip A: label \"go\" is used twice"},
    {"frames past the end", inClip(R"(<shape name="m1" frames="2-5" )" + kBox + "/>"),
     "scene.xml: clip A: child \"m1\": frames=\"2-5\" ends past the last frame (3)"},
    {"frames reversed", inClip(R"(<shape name="m1" frames="3-2" )" + kBox + "/>"),
     "scene.xml: clip A: child \"m1\": frames=\"3-2\" is reversed"},
    {"frames below 1", inClip(R"(<shape name="m1" frames="0-2" )" + kBox + "/>"),
     "scene.xml: clip A: child \"m1\": frames=\"0-2\" starts below 1"},
    {"frames not a range", inClip(R"(<shape name="m1" frames="2..3" )" + kBox + "/>"),
     "scene.xml: clip A: child \"m1\": frames=\"2..3\" is not N or N-M"},
    {"clip of no frames", scene(R"(<clip name="A" frames="0"/>)"),
     "scene.xml: clip A: frames=\"0\" is below 1"},
    {"keyframe outside its span",
     inClip(R"(<shape name="m1" frames="1-2" )" + kBox + R"(><key frame="3" x="1"/></shape>)"),
     "scene.xml: clip A: child \"m1\": keyframe on frame 3 lies outside its frames 1-2"},
    {"keyframe before its one-frame span",
     inClip(R"(<shape name="m1" frames="2" )" + kBox + R"(><key frame="1" x="1"/></shape>)"),
     "scene.xml: clip A: child \"m1\": keyframe on frame 1 lies outside its frame 2"},
    {"keyframes not increasing",
     inClip(R"(<shape name="m1" )" + kBox +
            R"(><key frame="3" x="1"/><key frame="2" x="2"/></shape>)"),
     "scene.xml: clip A: child \"m1\": keyframe on frame 2 does not come after frame 3"},
    {"keyframe on the span's first frame",
     inClip(R"(<shape name="m1" frames="2-3" )" + kBox + R"(><key frame="2" x="1"/></shape>)"),
     "scene.xml: clip A: child \"m1\": keyframe on frame 2 does not come after frame 2"},
    {"not a number", inClip(R"(<shape name="m1" x="1O" )" + kBox + "/>"),
     "scene.xml: clip A: child \"m1\": x=\"1O\" is not a number"},
    {"exponent is not a plain decimal", inClip(R"(<shape name="m1" y="1e3" )" + kBox + "/>"),
     "scene.xml: clip A: child \"m1\": y=\"1e3\" is not a number"},
    {"negative size", inClip(R"(<shape name="m1" kind="ellipse" w="-3" h="1"/>)"),
     "scene.xml: clip A: child \"m1\": w=\"-3\" is a negative size"},
    {"alpha above 1", inClip(R"(<shape name="m1" alpha="1.5" )" + kBox + "/>"),
     "scene.xml: clip A: child \"m1\": alpha=\"1.5\" lies outside 0..1"},
    {"alpha below 0 on a keyframe",
     inClip(R"(<shape name="m1" )" + kBox + R"(><key frame="2" alpha="-0.1"/></shape>)"),
     "scene.xml: clip A: keyframe of child \"m1\": alpha=\"-0.1\" lies outside 0..1"},
    {"short colour", inClip(R"(<shape name="m1" fill="#ffcc0" )" + kBox + "/>"),
     "scene.xml: clip A: child \"m1\": fill=\"#ffcc0\" is not a #rrggbb colour"},
    {"named colour", inClip(R"(<text name="t" w="9" h="9" color="white"/>)"),
     "scene.xml: clip A: child \"t\": color=\"white\" is not a #rrggbb colour"},
    {"bad flag", inClip(R"(<shape name="m1" visible="no" )" + kBox + "/>"),
     "scene.xml: clip A: child \"m1\": visible=\"no\" is not true or false"},
    {"bad shape kind", inClip(R"(<shape name="m1" kind="star" w="1" h="1"/>)"),
     "scene.xml: clip A: child \"m1\": kind=\"star\" is not rect, ellipse or polygon"},
    {"polygon of two points", inClip(R"(<shape name="p" kind="polygon" points="0,0 1,1"/>)"),
     "scene.xml: clip A: child \"p\": points=\"0,0 1,1\" is not a list of at least three"},
    {"scale given twice over", inClip(R"(<shape name="m1" scale="2" sx="3" )" + kBox + "/>"),
     "scene.xml: clip A: child \"m1\": give scale or sx/sy, not both"},
    {"one instance name twice on a frame",
     scene(R"(<clip name="Sym312456bol1_87" frames="5"><layer>
                <shape name="m1" frames="1-3" )" +
           kBox + R"(/></layer><layer>
                <shape name="m1" frames="3-5" )" +
           kBox + R"(/></layer></clip>)"),
     "scene.xml: clip Sym312456bol1_87: child \"m1\" on frame 3 shares its instance name with "
     "another child"},
    {"clip that contains itself",
     scene(R"(<clip name="A"><layer><clip class="A" name="again"/></layer></clip>)"),
     "scene.xml: clip A: contains itself: A -> A"},
    {"clip that contains itself through others",
     {{"a.xml", R"(<library><clip name="A"><layer><clip class="B"/></layer></clip></library>)"},
      {"b.xml", R"(<library><clip name="B"><layer><clip class="C"/></layer></clip>
                   <clip name="C"><layer><clip class="A"/></layer></clip></library>)"}},
     "a.xml: clip A: contains itself: A -> B -> C -> A"},
    {"classes nested past the most", scene(chain("C", 33)), kTooDeep.c_str()},
    {"classes nested 15,000 deep", scene(chain("C", 15000)),
     "scene.xml: clip C1: classes nest deeper than 32: C1 -> C2 -> C3"},
    {"classes nested past the most through a chain walked before",
     scene(chain("B", 20) + chain("A", 13, "B1")), kTooDeepThroughAWalkedChain.c_str()},
};

// gtest's names need the leading :: in this namespace, because a plain testing would find
// assets::testing from fixture_paths.h.
class BrokenLibrary : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenLibrary, FailsNamingFileClipAndFault) {
    const Broken& c = GetParam();
    try {
        loadLibraryFromSources(c.files, testing::fixtureArt());
        // Reached when nothing was thrown. FAIL records the failure and returns; it does not
        // throw, so the handler below cannot swallow it. An exception of another type passes that
        // handler by, and gtest reports it as a failure.
        FAIL() << "a library with a " << c.fault << " loaded";
    } catch (const AssetError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenLibrary, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& info) {
                             std::string name;
                             for (char ch : std::string(info.param.fault)) {
                                 // gtest takes only letters, digits and underscores in these
                                 // names, so "classes nested 15,000 deep" becomes
                                 // classes_nested_15_000_deep. The cast matters because isalnum is
                                 // undefined for negative values, which a plain char can hold.
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(LibraryFromString, LetsClassesNestToTheMostAndNoDeeper) {
    // The other side of the limit from kTooDeep: 32 classes load, 33 do not. Asking for C32 shows
    // that the innermost class was kept too.
    auto library = loadLibraryFromSources(scene(chain("C", 32)), testing::fixtureArt());
    EXPECT_TRUE(library.hasClass("C32"));
}

TEST(LibraryFromString, NamesTheGivenFileAndTakesReferencesAcrossFiles) {
    // Room places Door before Door is defined, so references can be resolved only after the
    // definitions have been read.
    auto library = loadLibraryFromString(
        R"(<library><clip name="Room"><layer><clip class="Door" name="door"/></layer></clip>
                    <clip name="Door"/></library>)",
        "room.xml", testing::fixtureArt());
    ASSERT_TRUE(library.hasClass("Room")) << "a class may place one defined after it";
    EXPECT_EQ(library.classData("Door")->sourceFile, "room.xml");
}

} // namespace
} // namespace assets
