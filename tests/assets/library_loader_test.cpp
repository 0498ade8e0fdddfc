/*
 * Loads a small fixture library from disk and checks what the loader made of its XML: classes,
 * frames, labels, layers, keyframes, shapes, art sizes and texts. GoodLibrary loads the folder and
 * keeps the class Title at hand; its tests mostly pick a span of Title by instance name and frame
 * and compare its fields with what the fixture files say. Those expected numbers live in the
 * fixtures, so the two must be changed together. The last tests load the game's own library and a
 * folder that does not exist.
 */
#include "assets/asset_paths.h"
#include "assets/library_loader.h"
#include "fixture_paths.h"
#include "platform/find.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace assets {
namespace {

using ::testing::ElementsAre;
using testing::fixtureArt;
using testing::fixtures;
using ::testing::HasSubstr;

// Returns the first match in span order. The frame is needed because one name may stand in several
// spans: "m1" on frame 2 and on frame 3 are different ones. An empty name finds an unnamed child.
// With no match it throws, which fails the test with a readable reason. The reference points into
// the clip, which must outlive it.
const engine::Span& span(const engine::ClipClassData& clip, const std::string& instance,
                         int frame) {
    for (const engine::Span& s : clip.spans) {
        if (s.instance == instance && s.covers(frame)) {
            return s;
        }
    }
    throw std::runtime_error("no span " + instance + " on frame " + std::to_string(frame));
}

class GoodLibrary : public ::testing::Test {
protected:
    // Must be declared before title, which refers into it, as members are initialized in this
    // order. gtest makes a new fixture object for each test, so the folder is loaded afresh every
    // time.
    engine::ClipLibrary library = loadLibrary(fixtures() / "library", fixtureArt());
    const engine::ClipClassData& title = *library.classData("Title");
};

TEST_F(GoodLibrary, LoadsEveryXmlFileOfTheFolderAndOnlyThose) {
    // ElementsAre wants exactly these names in this order, so a class picked up from any other
    // file in the folder would fail the test.
    EXPECT_THAT(library.classNames(), ElementsAre("Door", "PlayButton", "Title"));
    EXPECT_EQ(title.sourceFile, "title.xml");
    EXPECT_EQ(library.classData("Door")->sourceFile, "parts.xml");
}

TEST_F(GoodLibrary, ReadsFramesAndLabels) {
    EXPECT_EQ(title.totalFrames, 20);
    EXPECT_EQ(title.labels, (std::map<std::string, int>{{"ins", 6}, {"start", 2}}));
    EXPECT_EQ(library.classData("PlayButton")->totalFrames, 1) << "frames defaults to 1";
}

TEST_F(GoodLibrary, OrdersSpansByLayerThenFirstFrame) {
    std::vector<std::pair<int, int>> order;
    for (const engine::Span& s : title.spans) {
        // Pairs compare by layer first and by first frame within a layer, so (0,1), (1,1), (1,6)
        // is in order and (1,6), (1,1) is not.
        order.emplace_back(s.layer, s.first);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(title.spans.front().layer, 0) << "the first layer listed lies at the bottom";
    EXPECT_EQ(span(title, "door", 1).layer, 1);
}

TEST_F(GoodLibrary, ReadsFrameRangesWithAllFramesAsDefault) {
    const engine::Span& door = span(title, "door", 1);
    EXPECT_EQ(door.first, 1);
    EXPECT_EQ(door.last, 18);
    const engine::Span& tri = span(title, "tri", 1);
    EXPECT_EQ(tri.last, 20) << "a child without frames stands on every frame";
    // One span ends on frame 2 and the next begins on frame 3, so no frame holds two children of
    // that name, which the loader would refuse.
    EXPECT_EQ(span(title, "m1", 2).last, 2);
    EXPECT_EQ(span(title, "m1", 3).first, 3) << "one name may return on other frames";
}

TEST_F(GoodLibrary, SizesArtFromTheSvgUnlessOverridden) {
    const engine::Span& background = title.spans.front();
    ASSERT_TRUE(std::holds_alternative<engine::ArtRef>(background.content));
    const auto& natural = std::get<engine::ArtRef>(background.content);
    EXPECT_EQ(natural.artId, "sized");
    EXPECT_EQ(natural.w, 120) << "the root's width wins over its viewBox";
    EXPECT_EQ(natural.h, 80);

    // Width and height are settled separately: w is overridden to 50 while h falls back to the
    // picture's 100, so the proportions are not kept.
    const auto& stretched = std::get<engine::ArtRef>(span(title, "stretched", 6).content);
    EXPECT_EQ(stretched.w, 50) << "w on <art> stretches the picture";
    EXPECT_EQ(stretched.h, 100) << "h is still the viewBox height of the picture";
}

TEST_F(GoodLibrary, ReadsClipInstancesWithTheirFlags) {
    const engine::Span& play = span(title, "playbtn", 2);
    EXPECT_EQ(std::get<engine::ClipRef>(play.content).className, "PlayButton");
    EXPECT_FALSE(play.visible);
    EXPECT_FALSE(play.mouseEnabled);
    ASSERT_EQ(play.keys.size(), 1u);
    EXPECT_EQ(play.keys[0].frame, 2) << "the first keyframe lies on the span's first frame";
    EXPECT_EQ(play.keys[0].t.x, 300);
    EXPECT_EQ(play.keys[0].t.y, 320);
    EXPECT_TRUE(span(title, "door", 1).visible);
    EXPECT_TRUE(span(title, "door", 1).mouseEnabled);
}

TEST_F(GoodLibrary, KeyframesInheritWhatTheyDoNotSet) {
    const engine::Span& door = span(title, "door", 1);
    ASSERT_EQ(door.keys.size(), 3u);
    // A keyframe starts from the one before it, not from the first. Over frames 1, 10 and 18, x
    // goes 0, 40, 40 and alpha 1, 0.5, 0.5; inheriting from the first would bring x back to 0 at
    // frame 18.
    const engine::Transform& a = door.keys[0].t;
    const engine::Transform& b = door.keys[1].t;
    const engine::Transform& c = door.keys[2].t;
    EXPECT_EQ(door.keys[1].frame, 10);
    EXPECT_EQ(door.keys[2].frame, 18);
    EXPECT_EQ(a.rotation, 90);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.alpha, 1);
    EXPECT_EQ(b.x, 40);
    EXPECT_EQ(b.alpha, 0.5);
    EXPECT_EQ(b.rotation, 90) << "rotation carries over from the first keyframe";
    EXPECT_EQ(c.x, 40) << "x carries over from the previous keyframe";
    EXPECT_EQ(c.alpha, 0.5);
    EXPECT_EQ(c.scaleX, 2) << "scale sets both axes";
    EXPECT_EQ(c.scaleY, 2);
    EXPECT_EQ(b.scaleX, 1);
}

TEST_F(GoodLibrary, ReadsShapes) {
    const auto& hit = std::get<engine::ShapeSpec>(span(title, "m1", 2).content);
    EXPECT_EQ(hit.kind, engine::ShapeKind::Rect);
    EXPECT_EQ(hit.box.w, 80);
    EXPECT_EQ(hit.box.h, 34);
    EXPECT_EQ(hit.box.x, 0) << "the box sits at local (0,0); x/y move the shape";
    EXPECT_FALSE(hit.fill.has_value()) << "no fill makes an invisible hit area";
    EXPECT_EQ(span(title, "m1", 2).keys[0].t.x, 85);

    // Takes the first unnamed child on frame 1. An unnamed one added beneath it in the fixture
    // would be found instead, and std::get would throw if that were not a shape.
    const engine::Span& round = span(title, "", 1);
    const auto& ellipse = std::get<engine::ShapeSpec>(round.content);
    EXPECT_EQ(ellipse.kind, engine::ShapeKind::Ellipse);
    // Colours are packed as 0xrrggbb. Comparing the optional with a plain number also fails when
    // there is no fill.
    EXPECT_EQ(ellipse.fill, 0xffcc00u);
    EXPECT_EQ(round.keys[0].t.alpha, 0.5);

    const auto& tri = std::get<engine::ShapeSpec>(span(title, "tri", 1).content);
    EXPECT_EQ(tri.kind, engine::ShapeKind::Polygon);
    ASSERT_EQ(tri.points.size(), 3u);
    EXPECT_EQ(tri.points[2].x, 20);
    EXPECT_EQ(tri.points[2].y, 30);
    EXPECT_EQ(tri.box.w, 40);
    EXPECT_EQ(tri.box.h, 30);
    EXPECT_EQ(tri.fill, 0x336699u);
}

TEST_F(GoodLibrary, ReadsTextFields) {
    const auto& times = std::get<engine::TextSpec>(span(title, "times", 1).content);
    EXPECT_EQ(times.text, "00:00");
    EXPECT_EQ(times.w, 120);
    EXPECT_EQ(times.h, 32);
    EXPECT_EQ(times.style.size, 22);
    EXPECT_EQ(times.style.color, 0xffffffu);
    EXPECT_EQ(times.style.align, engine::TextAlign::Center);
    EXPECT_TRUE(times.style.bold);
    EXPECT_FALSE(times.input);

    const auto& answer = std::get<engine::TextSpec>(span(title, "answer", 1).content);
    EXPECT_TRUE(answer.input);
    EXPECT_EQ(answer.text, "");
    EXPECT_EQ(answer.style.align, engine::TextAlign::Left);
    EXPECT_FALSE(answer.style.bold);
}

TEST_F(GoodLibrary, BuildsIntoLiveClips) {
    // A clip just created stands on frame 1: door, on frames 1 to 18, is there, while playbtn does
    // not begin until frame 2.
    auto clip = library.create("Title");
    ASSERT_NE(clip, nullptr);
    std::string error;
    EXPECT_NE(engine::findOne(*clip, "door", &error), nullptr) << error;
    EXPECT_EQ(engine::findOne(*clip, "playbtn", &error), nullptr)
        << "playbtn stands on frames 2-5 only";
}

TEST(GameLibrary, LoadsWithoutFault) {
    AssetPaths paths = assetPaths();
    try {
        loadLibrary(paths.library, ArtFolder{paths.art});
    } catch (const AssetError& e) {
        // Caught just to show the loader's message in the test output.
        FAIL() << e.what();
    }
}

TEST(LibraryFolder, MissingFolderIsAFault) {
    try {
        loadLibrary(fixtures() / "no-such-folder", fixtureArt());
        FAIL() << "a missing folder loaded";
    } catch (const AssetError& e) {
        // The message begins with the folder's full path, which differs between machines, so only
        // its end is matched.
        EXPECT_THAT(e.what(), HasSubstr("no-such-folder: library folder not found"));
    }
}

} // namespace
} // namespace assets
