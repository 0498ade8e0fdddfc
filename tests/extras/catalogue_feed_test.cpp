/*
 * Checks readFeed on text built in memory, with no server or panel: which elements become entries,
 * in what order, and how the limits on titles, addresses, ids and the number of entries apply. The
 * helpers supply a well-formed feed around the field under test, while the first test spells its
 * markup out.
 */
#include "extras/catalogue_feed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using extras::CatalogueEntry;
using extras::FeedLimits;
using extras::readFeed;

std::string feedOf(const std::string& data) {
    return "<root><Escape_Game>" + data + "</Escape_Game></root>";
}

// The texts go in unescaped, so a name with `<` or `&` would alter the markup itself.
std::string entry(const std::string& name, const std::string& icon = "i",
                  const std::string& link = "l", const std::string& id = "1") {
    return "<data><game_name>" + name + "</game_name><icon>" + icon + "</icon><goole_play_link>" +
           link + "</goole_play_link><id>" + id + "</id></data>";
}

std::string times(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

TEST(CatalogueFeed, ReadsTheDataOfEveryElementOfTheCategoryInDocumentOrder) {
    // The oddities here must not disturb the result: an unknown `other` element, an attribute on
    // the category, a `note` beside the data, and an id placed before the name.
    const std::string feed =
        "<root><Escape_Game><data><game_name>A</game_name><icon>i1</icon>"
        "<goole_play_link>l1</goole_play_link><id>1</id><other>x</other></data></Escape_Game>"
        "<Kissing_Game><data><game_name>K</game_name></data></Kissing_Game>"
        "<Escape_Game kind='more'><data><id>2</id><game_name>B</game_name></data>"
        "<note/></Escape_Game></root>";
    std::vector<CatalogueEntry> entries = readFeed(feed, "Escape_Game");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "A");
    EXPECT_EQ(entries[0].icon, "i1");
    EXPECT_EQ(entries[0].link, "l1");
    EXPECT_EQ(entries[0].id, "1");
    EXPECT_EQ(entries[1].title, "B");
    EXPECT_EQ(entries[1].icon, "") << "a missing element reads as empty text";
    // The first 40 characters end at `</g`, inside the title's closing tag, and yield no entry at
    // all, not even one titled A.
    EXPECT_TRUE(readFeed(feed.substr(0, 40), "Escape_Game").empty());
    EXPECT_TRUE(readFeed(feed, "").empty());
}

TEST(CatalogueFeed, CutsATitleToTwoHundredCharactersWithAnEllipsis) {
    const std::string ellipsis = "\u2026";
    struct Case {
        const char* what;
        std::string name;
        std::string kept;
    };
    // Case is spelled out once because bare braces give the list no type to deduce.
    for (const Case& c : {
             Case{"a short title", "Attic", "Attic"},
             {"exactly the limit", std::string(200, 'a'), std::string(200, 'a')},
             {"20 kB", std::string(20000, 'a'), std::string(200, 'a') + ellipsis},
             {"two-byte letters, cut between two", times("\u00e9", 300),
              times("\u00e9", 200) + ellipsis},
             {"stray continuation bytes count by the byte", "A" + std::string(100000, '\x80'), ""},
         }) {
        std::vector<CatalogueEntry> entries = readFeed(feedOf(entry(c.name)), "Escape_Game");
        ASSERT_EQ(entries.size(), 1u) << c.what;
        // The exact text is left open for this case; 200 characters of at most 4 UTF-8 bytes plus
        // the 3-byte ellipsis allow 803 bytes, far below the 100,001 sent.
        if (c.kept.empty()) {
            EXPECT_LE(entries[0].title.size(), 4 * FeedLimits::kTitleCharacters + 3) << c.what;
            EXPECT_TRUE(entries[0].title.ends_with(ellipsis)) << c.what;
        } else {
            EXPECT_EQ(entries[0].title, c.kept) << c.what;
        }
    }
}

TEST(CatalogueFeed, DropsAnAddressOrIdLongerThanAnyRealOneRatherThanCutIt) {
    // At 3,021 characters the address is over the limit; a shortened one would point elsewhere, so
    // the field becomes empty while the entry itself stays.
    const std::string longAddress = "http://games.example/" + std::string(3000, 'x');
    std::vector<CatalogueEntry> entries =
        readFeed(feedOf(entry("A", longAddress, longAddress, std::string(40, '7')) +
                        entry("B", "http://games.example/b.png", "http://store.example/b", "42")),
                 "Escape_Game");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].icon, "");
    EXPECT_EQ(entries[0].link, "");
    EXPECT_EQ(entries[0].id, "");
    EXPECT_EQ(entries[1].icon, "http://games.example/b.png") << "real addresses stay whole";
    EXPECT_EQ(entries[1].link, "http://store.example/b");
    EXPECT_EQ(entries[1].id, "42");
}

TEST(CatalogueFeed, KeepsTheFirstFiveHundredEntriesOfAHugeFeed) {
    // 290,000 entries in 2 MB, as a hostile server sent them.
    std::string data;
    // 600 named entries run past the limit of 500, so g499 must be the last one kept; the other
    // 289,400 are 7-byte empty elements that supply the bulk.
    for (int i = 0; i < 290000; ++i) {
        data += i < 600 ? entry("g" + std::to_string(i)) : "<data/>";
    }
    std::vector<CatalogueEntry> entries = readFeed(feedOf(data), "Escape_Game");
    ASSERT_EQ(entries.size(), FeedLimits::kEntries);
    EXPECT_EQ(entries.front().title, "g0");
    EXPECT_EQ(entries.back().title, "g499") << "the first ones, in document order";
}

} // namespace
