/*
 * Checks which art is reported as not on show yet, in what order and at what size. The test puts a
 * three-frame clip and a hidden panel on the stage and asks for the list, then changes the frame,
 * opens the panel and asks again. Entries are turned into text such as panel@100x80, so one
 * comparison covers id, size and order.
 */
#include "clip_fixtures.h"

#include "platform/leaves.h"
#include "platform/lookahead.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace room;

namespace {

std::string listed(const std::vector<ArtAhead>& ahead) {
    std::string out;
    for (const ArtAhead& a : ahead) {
        out += (out.empty() ? "" : " ") + a.artId + "@" + std::to_string(a.w) + "x" +
               std::to_string(a.h);
    }
    return out;
}

TEST(ArtAhead, HiddenPanelsAndOtherLabelledFramesNearestFirstAtTheirShownSize) {
    testkit::Harness h;
    ClipLibrary lib;
    auto art = [](ClipClassData& data, std::string id, double w, double h, int first, int last,
                  Transform at = {}) {
        data.spans.push_back(Span::standing("", ArtRef{std::move(id), w, h}, first, last, at, 0));
    };
    ClipClassData badge = ClassBuilder("Badge", 1).build();
    art(badge, "pic", 16, 16, 1, 1);
    lib.addClass(badge);
    ClipClassData views = ClassBuilder("Views", 3)
                              .label("one", 1)
                              .label("two", 2)
                              .label("three", 3)
                              .clip("badge", "Badge", 2, 2, {0, 0, 0.25, 0.25, 0, 1})
                              .build();
    art(views, "wall", 100, 50, 1, 1);
    art(views, "desk", 40, 20, 2, 2, {0, 0, 2, 2, 0, 1});
    art(views, "door", 30, 30, 3, 3);
    // Stands on all three frames, so it is on show wherever the clip stops and stays out of both
    // lists.
    art(views, "frame", 10, 10, 1, 3);
    lib.addClass(views);
    auto* shown = static_cast<Clip*>(h.stage().addChild(lib.create("Views")));
    shown->stop();
    // Scales multiply down the tree: pic is 16 x 0.25 x 2 = 8, and desk is 40 x 2 x 2 = 160 wide.
    shown->setScale(2);
    auto panel = std::make_shared<Sprite>();
    panel->addChild(std::make_shared<Art>("panel", 50, 40));
    panel->addChild(std::make_shared<Art>("wall", 100, 50)); // shown already at 200 x 100
    panel->setScale(2);
    panel->setVisible(false);
    h.stage().addChild(panel);

    EXPECT_EQ(listed(artAhead(h.stage())), "panel@100x80 pic@8x8 desk@160x80 door@60x60")
        << "the hidden panel first, then frame 2, then frame 3; what shows now never";

    // Together with opening the panel, this puts door and panel on show, so both drop out of the
    // list.
    shown->gotoAndStop("three");
    panel->setVisible(true);
    EXPECT_EQ(listed(artAhead(h.stage())), "pic@8x8 desk@160x80")
        << "frame 2 is nearer now; frame 1's wall shows in the open panel at that size";
}

} // namespace
