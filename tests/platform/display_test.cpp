/*
 * Tests the display tree and its geometry on objects built by hand, without a running game. The
 * first tests follow children as they are ordered, found by path, moved between parents and
 * destroyed. The later ones give boxes of known size a position, scale, rotation or mask, then
 * compare bounds, sizes, mapped points and hits with numbers that can be worked out on paper.
 */
#include "platform/leaves.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

// Names are listed from the bottom of the drawing order to the top, so one string comparison
// checks the whole order.
std::string childNames(const DisplayObject& o) {
    std::string out;
    for (auto& c : o.children()) {
        out += (out.empty() ? "" : " ") + c->name();
    }
    return out;
}

// The ASSERT leaves this helper before an empty optional is read. The small tolerance allows for
// rounding, since a quarter turn does not give exact zeros in floating point.
void expectRect(const std::optional<Rect>& r, Rect want, const std::string& what) {
    ASSERT_TRUE(r) << what << " has no bounds";
    EXPECT_NEAR(r->x, want.x, 1e-9) << what;
    EXPECT_NEAR(r->y, want.y, 1e-9) << what;
    EXPECT_NEAR(r->w, want.w, 1e-9) << what;
    EXPECT_NEAR(r->h, want.h, 1e-9) << what;
}

TEST(DisplayTree, ChildOrderNamesAndPaths) {
    auto room = named("room");
    room->addChild(named("a"));
    room->addChild(named("b"));
    room->addChildAt(named("c"), 0);
    EXPECT_EQ(childNames(*room), "c a b") << "addChild puts on top, addChildAt at the index";
    // The index is the place the child ends up in: c moves from 0 to 2 and the other two close up,
    // giving "a b c".
    room->setChildIndex(room->child("c"), 2);
    EXPECT_EQ(childNames(*room), "a b c");
    room->addChild(room->children()[0]);
    EXPECT_EQ(childNames(*room), "b c a") << "adding a child it already has brings it to the top";
    room->setChildIndex(room->child("a"), 0);
    room->child("a")->addChild(named("door"));
    room->path("a.door")->addChild(named("hit"));
    ASSERT_NE(room->path("a.door.hit"), nullptr);
    EXPECT_EQ(room->path("a.door.hit")->parent(), room->path("a.door"));
    EXPECT_EQ(room->path("a.nope.hit"), nullptr);

    // The returned pointer is now what keeps b alive, and it lets the same object be added under a
    // further down.
    auto b = room->removeChild(room->child("b"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_FALSE(b->destroyed()) << "a removed child can be added elsewhere";
    room->child("a")->addChild(b);
    EXPECT_EQ(childNames(*room), "a c");
    EXPECT_EQ(room->removeChild(b.get()), nullptr) << "not a child of room";

    // The handles are taken before the destruction. Only the door is destroyed by name; the handle
    // to hit shows that its children go with it.
    Handle<DisplayObject> door(room->path("a.door"));
    Handle<DisplayObject> hit(room->path("a.door.hit"));
    room->child("a")->destroyChild(door.get());
    EXPECT_FALSE(door) << "a destroyed object's handle is empty";
    EXPECT_FALSE(hit) << "and so is every handle below it";
}

TEST(DisplayTree, AddingAChildTakesItFromItsOldParent) {
    auto left = named("left"), right = named("right");
    left->addChild(named("ball"));
    // The child is not removed from left first: addChild has to do that itself, or the ball would
    // be in two parents at once.
    right->addChild(left->children()[0]);
    EXPECT_EQ(left->numChildren(), 0u);
    EXPECT_EQ(right->child("ball")->parent(), right.get());
}

// A 50 x 30 box in a holder at (10, 20); the holder's transform varies.
struct BoundsCase {
    const char* what;
    double scaleX, scaleY, rotation;
    Rect stageBounds;
};

class BoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(BoundsTest, BoundsWidthAndHeightFollowScaleAndRotation) {
    const BoundsCase& c = GetParam();
    auto stageLike = named("top");
    auto holder = named("holder");
    // The top object has no transform of its own, so the holder's bounds in its parent are also
    // its bounds on the stage.
    holder->addChild(Shape::rect({0, 0, 50, 30}, 0xFF0000));
    holder->setPosition(10, 20);
    holder->setScaleX(c.scaleX);
    holder->setScaleY(c.scaleY);
    holder->setRotation(c.rotation);
    stageLike->addChild(holder);
    expectRect(holder->bounds(), c.stageBounds, c.what);
    EXPECT_NEAR(holder->width(), c.stageBounds.w, 1e-9) << c.what;
    EXPECT_NEAR(holder->height(), c.stageBounds.h, 1e-9) << c.what;
    // Measured in its own space the holder's transform does not count, so every case gives the
    // plain 50 x 30 box.
    expectRect(holder->bounds(holder.get()), {0, 0, 50, 30}, std::string(c.what) + ", own space");
}

// Flipped, the box runs from 0 to -50, which at x 10 gives -40 to 10. A quarter turn sends (x, y)
// to (-y, x), so the box covers x -30 to 0 and y 0 to 50, and starts at (-20, 20) once moved.
// Scaling comes before turning: width 50 doubled to 100 becomes the height.
INSTANTIATE_TEST_SUITE_P(Transforms, BoundsTest,
                         ::testing::Values(BoundsCase{"plain", 1, 1, 0, {10, 20, 50, 30}},
                                           BoundsCase{"scaled", 2, 0.5, 0, {10, 20, 100, 15}},
                                           BoundsCase{"flipped", -1, 1, 0, {-40, 20, 50, 30}},
                                           BoundsCase{"quarter turn", 1, 1, 90, {-20, 20, 30, 50}},
                                           BoundsCase{
                                               "scaled and turned", 2, 1, 90, {-20, 20, 30, 100}}));

TEST(DisplayGeometry, SettingWidthAndHeightScales) {
    auto holder = named("holder");
    holder->addChild(Shape::rect({0, 0, 50, 30}));
    // The new scale is the wanted size over the unscaled size: 100 / 50 = 2 and 15 / 30 = 0.5.
    holder->setWidth(100);
    holder->setHeight(15);
    EXPECT_DOUBLE_EQ(holder->scaleX(), 2);
    EXPECT_DOUBLE_EQ(holder->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(holder->width(), 100);
    auto empty = named("empty");
    empty->setWidth(10);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1) << "nothing drawn: nothing to scale";
}

TEST(DisplayGeometry, AnObjectFlattenedToNothingCanBeSizedAgain) {
    auto top = named("top");
    // The scale of 3 on the outermost object must not enter into any size below, as widths and
    // heights are measured in the parent's space.
    top->setScale(3);
    auto holder = named("holder");
    auto inner = named("inner");
    inner->addChild(Shape::rect({0, 0, 50, 30}));
    holder->addChild(inner);
    top->addChild(holder);

    holder->setHeight(0);
    EXPECT_DOUBLE_EQ(holder->height(), 0);
    EXPECT_DOUBLE_EQ(inner->width(), 50) << "inside a flat parent, a child keeps its size";
    inner->setWidth(25);
    EXPECT_DOUBLE_EQ(inner->scaleX(), 0.5);
    inner->setWidth(50);
    // The current height is 0, so the scale cannot be found by growing it in proportion. It has to
    // come from the content's own height: 480 / 30 = 16.
    holder->setHeight(480);
    EXPECT_DOUBLE_EQ(holder->scaleY(), 16);
    EXPECT_DOUBLE_EQ(holder->height(), 480);

    holder->setWidth(0);
    holder->setWidth(100);
    EXPECT_DOUBLE_EQ(holder->scaleX(), 2);
    EXPECT_DOUBLE_EQ(holder->width(), 100);
}

TEST(DisplayGeometry, PointsAndBoundsMapBetweenSpaces) {
    auto root = named("root");
    auto a = named("a");
    a->setPosition(100, 50);
    a->setRotation(90);
    auto b = named("b");
    b->setPosition(10, 0);
    b->setScale(2);
    b->addChild(Shape::rect({0, 0, 5, 5}));
    a->addChild(b);
    root->addChild(a);

    // Scaling comes first, then the move: 5 doubled is 10, and b's offset of 10 makes 20. The
    // turned point (0, 20) is then moved by a's (100, 50) to (100, 70).
    Point g = b->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 70, 1e-9) << "(5,0) in b is (20,0) in a, turned a quarter to (0,20)";
    Point back = b->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // Only b's own scale and position apply here; a's rotation would matter one level further up.
    expectRect(b->bounds(a.get()), {10, 0, 10, 10}, "b in a's space");
}

TEST(DisplayGeometry, HitTestsByBoxAndByShape) {
    auto root = named("root");
    auto ball = Shape::ellipse({0, 0, 100, 100});
    auto boxA = named("a");
    boxA->addChild(ball);
    auto boxB = named("b");
    boxB->addChild(Shape::rect({0, 0, 10, 10}));
    boxB->setPosition(100, 100); // corner touching a's box corner
    root->addChild(boxA);
    root->addChild(boxB);

    EXPECT_TRUE(boxA->hitTestObject(*boxB)) << "touching boxes overlap";
    boxB->setX(101);
    EXPECT_FALSE(boxA->hitTestObject(*boxB));

    // The point is about 64 from the ellipse's centre at (50, 50), while its radius is 50, so it
    // lies in the box but outside the curve.
    Point corner{5, 5};
    EXPECT_TRUE(boxA->hitTestPoint(corner, false)) << "inside the box";
    EXPECT_FALSE(boxA->hitTestPoint(corner, true)) << "outside the round shape";
    EXPECT_TRUE(boxA->hitTestPoint({50, 50}, true));
    boxA->setVisible(false);
    EXPECT_FALSE(boxA->hitTestPoint({50, 50}, true)) << "an invisible shape is not hit";
}

TEST(DisplayGeometry, AMaskClipsBoundsAndHits) {
    auto window = named("window");
    auto list = named("list");
    list->addChild(Shape::rect({0, 0, 100, 400}));
    list->setY(-150);
    window->addChild(list);
    window->setMaskRect(Rect{0, 0, 100, 100});
    // The list covers y -150 to 250 within the window, and the mask cuts that to 0 to 100.
    expectRect(window->bounds(), {0, 0, 100, 100}, "masked window");
    // This point is on the list, which reaches down to 250, so only the mask can make the test
    // miss.
    EXPECT_FALSE(window->hitTestPoint({50, 150}, true)) << "content outside the mask";
    EXPECT_TRUE(window->hitTestPoint({50, 50}, true));
}

TEST(DisplayGeometry, GlowAndDumpDescribeTheObject) {
    auto door = named("door");
    GlowFilter glow;
    glow.color = 0xFFFF00;
    door->setGlow(glow);
    door->addChild(Shape::rect({0, 0, 4, 4}));
    door->setVisible(false);
    ASSERT_TRUE(door->glow());
    EXPECT_EQ(door->glow()->color, 0xFFFF00u);
    std::string dump = door->dumpString();
    EXPECT_NE(dump.find("door : Sprite"), std::string::npos) << dump;
    EXPECT_NE(dump.find("hidden"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Shape rect (hit area)"), std::string::npos) << dump;
}

} // namespace
