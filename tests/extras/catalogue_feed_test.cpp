#include "extras/catalogue_feed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using extras::CatalogueEntry;
using extras::readFeed;

TEST(CatalogueFeed, ReadsTheDataOfEveryElementOfTheCategoryInDocumentOrder) {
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
    EXPECT_TRUE(readFeed(feed.substr(0, 40), "Escape_Game").empty());
    EXPECT_TRUE(readFeed(feed, "").empty());
}

} // namespace
