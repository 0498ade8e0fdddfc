/*
 * Checks that a clip library survives being compiled to bytes and read back, and that the bytes
 * are refused when they do not fit. The expectSame functions compare two libraries field by field,
 * from classes down to spans, contents and keyframes. The tests pass a library through
 * compileLibrary and readCompiledLibrary under some key, then look at the optional that comes
 * back: empty means refused. The remaining tests change the key's source files or the bytes
 * themselves.
 */
#include "assets/compiled_library.h"
#include "assets/library_loader.h"
#include "fixture_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <variant>

namespace assets {
namespace {

using testing::fixtureArt;
using testing::fixtures;

// Compares exactly, with no tolerance, as reading back should not round. Equality takes 0.0 and
// -0.0 for the same number; the bit test further down tells them apart.
void expectSame(const engine::Transform& a, const engine::Transform& b, const std::string& at) {
    EXPECT_EQ(a.x, b.x) << at;
    EXPECT_EQ(a.y, b.y) << at;
    EXPECT_EQ(a.scaleX, b.scaleX) << at;
    EXPECT_EQ(a.scaleY, b.scaleY) << at;
    EXPECT_EQ(a.rotation, b.rotation) << at;
    EXPECT_EQ(a.alpha, b.alpha) << at;
}

void expectSame(const engine::ChildContent& a, const engine::ChildContent& b,
                const std::string& at) {
    // Must come first and must stop the function: std::get on b throws when b holds another kind
    // than a.
    ASSERT_EQ(a.index(), b.index()) << at;
    if (const auto* clip = std::get_if<engine::ClipRef>(&a)) {
        EXPECT_EQ(clip->className, std::get<engine::ClipRef>(b).className) << at;
    } else if (const auto* art = std::get_if<engine::ArtRef>(&a)) {
        const auto& other = std::get<engine::ArtRef>(b);
        EXPECT_EQ(art->artId, other.artId) << at;
        EXPECT_EQ(art->w, other.w) << at;
        EXPECT_EQ(art->h, other.h) << at;
    } else if (const auto* shape = std::get_if<engine::ShapeSpec>(&a)) {
        const auto& other = std::get<engine::ShapeSpec>(b);
        EXPECT_EQ(shape->kind, other.kind) << at;
        EXPECT_EQ(shape->box.x, other.box.x) << at;
        EXPECT_EQ(shape->box.y, other.box.y) << at;
        EXPECT_EQ(shape->box.w, other.box.w) << at;
        EXPECT_EQ(shape->box.h, other.box.h) << at;
        // Equal lengths are required before the loop indexes both lists by the same i.
        ASSERT_EQ(shape->points.size(), other.points.size()) << at;
        for (size_t i = 0; i < shape->points.size(); ++i) {
            EXPECT_EQ(shape->points[i].x, other.points[i].x) << at;
            EXPECT_EQ(shape->points[i].y, other.points[i].y) << at;
        }
        // The fill is optional, so a shape without one equals only another without one, not a
        // black one.
        EXPECT_EQ(shape->fill, other.fill) << at;
        EXPECT_EQ(shape->fillAlpha, other.fillAlpha) << at;
    } else {
        // The last kind is taken without asking. If the variant gained a fifth kind, std::get
        // would throw here and the test would fail instead of passing it unchecked.
        const auto& text = std::get<engine::TextSpec>(a);
        const auto& other = std::get<engine::TextSpec>(b);
        EXPECT_EQ(text.w, other.w) << at;
        EXPECT_EQ(text.h, other.h) << at;
        EXPECT_EQ(text.style.size, other.style.size) << at;
        EXPECT_EQ(text.style.color, other.style.color) << at;
        EXPECT_EQ(text.style.align, other.style.align) << at;
        EXPECT_EQ(text.style.bold, other.style.bold) << at;
        EXPECT_EQ(text.text, other.text) << at;
        EXPECT_EQ(text.input, other.input) << at;
    }
}

// Every field of every class, span and keyframe, as the loader made it.
void expectSameLibrary(const engine::ClipLibrary& a, const engine::ClipLibrary& b) {
    // The loop looks up a's names in b as well, so the two lists must agree first. A class present
    // in b alone is caught here too.
    ASSERT_EQ(a.classNames(), b.classNames());
    for (const std::string& name : a.classNames()) {
        const engine::ClipClassData& x = *a.classData(name);
        const engine::ClipClassData& y = *b.classData(name);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.totalFrames, y.totalFrames) << name;
        EXPECT_EQ(x.labels, y.labels) << name;
        EXPECT_EQ(x.sourceFile, y.sourceFile) << name;
        ASSERT_EQ(x.spans.size(), y.spans.size()) << name;
        for (size_t i = 0; i < x.spans.size(); ++i) {
            const engine::Span& s = x.spans[i];
            const engine::Span& t = y.spans[i];
            // Tells which span a failure belongs to, for example "Room span 2 door"; an unnamed
            // child ends with the bare number.
            const std::string at = name + " span " + std::to_string(i) + " " + s.instance;
            EXPECT_EQ(s.instance, t.instance) << at;
            EXPECT_EQ(s.layer, t.layer) << at;
            EXPECT_EQ(s.first, t.first) << at;
            EXPECT_EQ(s.last, t.last) << at;
            EXPECT_EQ(s.visible, t.visible) << at;
            EXPECT_EQ(s.mouseEnabled, t.mouseEnabled) << at;
            expectSame(s.content, t.content, at);
            ASSERT_EQ(s.keys.size(), t.keys.size()) << at;
            for (size_t k = 0; k < s.keys.size(); ++k) {
                EXPECT_EQ(s.keys[k].frame, t.keys[k].frame) << at;
                expectSame(s.keys[k].t, t.keys[k].t, at);
            }
        }
    }
}

TEST(CompiledLibrary, GivesTheGamesOwnLibraryAsTheXmlDoes) {
    const engine::ClipLibrary xml = loadGameLibrary();
    // The game's library holds every kind of child (clips, art, shapes, texts).
    std::set<size_t> kinds;
    for (const std::string& name : xml.classNames()) {
        for (const engine::Span& s : xml.classData(name)->spans) {
            kinds.insert(s.content.index());
        }
    }
    // Guards the comparison below: if the game's library stopped using a kind, or the variant
    // gained one, that branch of expectSame would go untested without notice.
    ASSERT_EQ(kinds.size(), std::variant_size_v<engine::ChildContent>);
    std::optional<engine::ClipLibrary> compiled =
        readCompiledLibrary(compileLibrary(xml, "key"), "key");
    ASSERT_TRUE(compiled.has_value());
    expectSameLibrary(xml, *compiled);
}

// Works on a library built by hand, since real assets may not hold such values. 12.345 is 12345
// thousandths, whereas 1.0 / 3 is no whole number of them, and 0.1 + 0.2 differs from 0.3 in its
// last bits, so rounding it to thousandths would change it.
TEST(CompiledLibrary, KeepsEveryNumberToTheBit) {
    // Whole numbers and thousandths go short, the rest as they are: each must come back the
    // very same double, the sign of a zero included.
    const std::vector<double> numbers = {0,    -0.0, 1,       -3,    0.1,     12.345,   -0.001,
                                         1e15, 1e-4, 1.0 / 3, 1e300, -1e-300, 0.1 + 0.2};
    engine::ClipClassData clip;
    clip.name = "Numbers";
    for (double v : numbers) {
        // Every number travels three times: as width, negated as height, and as rotation. Both
        // signs are thus tried in the size fields.
        engine::Span s = engine::Span::standing("", engine::ArtRef{"a", v, -v}, 1, 1);
        s.keys[0].t.rotation = v;
        clip.spans.push_back(s);
    }
    engine::ClipLibrary library;
    library.addClass(clip);
    std::optional<engine::ClipLibrary> back =
        readCompiledLibrary(compileLibrary(library, "key"), "key");
    ASSERT_TRUE(back.has_value());
    const std::vector<engine::Span>& spans = back->classData("Numbers")->spans;
    ASSERT_EQ(spans.size(), numbers.size());
    // EXPECT_EQ on doubles would accept -0.0 for 0, so the raw bits are compared. memcpy is the
    // defined way to read them as an integer.
    auto bits = [](double v) {
        uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    for (size_t i = 0; i < numbers.size(); ++i) {
        const auto& art = std::get<engine::ArtRef>(spans[i].content);
        EXPECT_EQ(bits(art.w), bits(numbers[i])) << numbers[i];
        EXPECT_EQ(bits(art.h), bits(-numbers[i])) << -numbers[i];
        EXPECT_EQ(bits(spans[i].keys[0].t.rotation), bits(numbers[i])) << numbers[i];
    }
}

// The key stands for the names and texts of the source files, so each change below, however small,
// must give another key, and the old bytes must be refused under it.
TEST(CompiledLibrary, IsUsedOnlyUnderTheKeyOfTheFilesItWasMadeFrom) {
    const std::vector<XmlSource> sources = readLibrarySources(fixtures() / "library");
    const std::string key = libraryKey(sources);
    const std::string bytes =
        compileLibrary(loadLibrary(fixtures() / "library", fixtureArt()), key);
    EXPECT_TRUE(readCompiledLibrary(bytes, key).has_value());

    std::vector<XmlSource> edited = sources;
    // A single trailing space changes nothing in the XML's meaning, but it does change the key.
    edited.back().text += " ";
    std::vector<XmlSource> renamed = sources;
    renamed.back().fileName = "other.xml";
    // A byte moved from one file's name to its text is another set of files too.
    std::vector<XmlSource> shifted = sources;
    // Copy the letter before pop_back drops it. A file "a.xml" with text "<x" becomes "a.xm" with
    // "l<x": run together, name and text read the same as before, so a key made by plain joining
    // would not notice.
    shifted.front().text = shifted.front().fileName.back() + shifted.front().text;
    shifted.front().fileName.pop_back();
    for (const auto& other : {edited, renamed, shifted}) {
        const std::string otherKey = libraryKey(other);
        EXPECT_NE(otherKey, key);
        EXPECT_FALSE(readCompiledLibrary(bytes, otherKey).has_value());
    }
}

TEST(CompiledLibrary, RefusesBytesCutShortOrDamagedWithoutFailing) {
    const std::string bytes =
        compileLibrary(loadLibrary(fixtures() / "library", fixtureArt()), "key");
    // Starts with no bytes at all and stops one short of the full length, which is the one length
    // that must be accepted.
    for (size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_FALSE(readCompiledLibrary(bytes.substr(0, n), "key").has_value())
            << "cut short at " << n;
    }
    EXPECT_FALSE(readCompiledLibrary(bytes + "x", "key").has_value()) << "with bytes after it";
    // Any byte set to the largest count or kind: a refusal or a library, never a crash or a
    // huge allocation.
    for (size_t at = 0; at < bytes.size(); ++at) {
        // Starts from an intact copy each time, so one byte is damaged at a time. The result is
        // dropped because either outcome is allowed; the test fails through an exception or a
        // crash.
        std::string damaged = bytes;
        damaged[at] = char(0xff);
        (void)readCompiledLibrary(damaged, "key");
    }
}

} // namespace
} // namespace assets
