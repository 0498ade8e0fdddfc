/*
 * Checks that an object destroyed by its own timer, frame script, listener or tween stays in
 * memory until that callback has returned, and is freed straight after. The fixture builds a game
 * holding a scene holding a lock, and endGame() moves the game to a frame without the scene, which
 * destroys both. Each callback goes on using the destroyed objects and records what it saw with
 * look(); the test then checks those records and that the weak pointers have expired.
 */
#include "clip_fixtures.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace room;

namespace {

// A game class with a field of its own, which code touches after the object was destroyed.
class Noted : public ScriptedClip {
public:
    std::string note;
};

// What code saw of an object it had just destroyed, before returning to the stage.
struct Seen {
    bool destroyed = false;
    bool offStage = false;
    bool inMemory = false;
    std::string note;
};

// The record is copied out while the callback runs, since the object may be gone by the time the
// test checks it. The reference is used, not the weak pointer, as callbacks would do with a plain
// pointer to their owner.
Seen look(const Noted& o, const std::weak_ptr<DisplayObject>& w) {
    return {o.destroyed(), o.stage() == nullptr, !w.expired(), o.note};
}

// A game stopped on "main", whose scene holds a lock; the "end" frame holds neither.
struct DestructionTest : ::testing::Test {
    testkit::Harness h;
    ClipLibrary lib;
    Clip* game = nullptr;
    Noted* scene = nullptr;
    Noted* lock = nullptr;
    // Weak pointers watch the lifetimes without extending them; a shared pointer here would keep
    // the objects alive and make the tests meaningless.
    std::weak_ptr<DisplayObject> sceneAlive, lockAlive;
    // The lock's script for its second frame, which it plays to on the first tick.
    std::function<void()> lockFrame2;

    // The scene stands on frame 1 only, so showing frame 2 removes it and the lock inside it. The
    // stop on frame 1 keeps the game from playing there by itself.
    void SetUp() override {
        lib.addClass(ClassBuilder("Game", 2)
                         .label("main", 1)
                         .label("end", 2)
                         .clip("scene", "Scene", 1, 1)
                         .art("endScreen", 800, 480, 2, 2)
                         .build());
        lib.addClass(ClassBuilder("Scene", 1).clip("lock", "Lock", 1, 1).build());
        lib.addClass(ClassBuilder("Lock", 2).art("face", 40, 40, 1, 2).build());
        lib.addBehaviour("Game", [] {
            auto clip = std::make_shared<ScriptedClip>();
            clip->addFrameScript(1, [self = clip.get()] { self->stop(); });
            return clip;
        });
        lib.addBehaviour("Scene", [] { return std::make_shared<Noted>(); });
        lib.addBehaviour("Lock", [this] {
            auto clip = std::make_shared<Noted>();
            // The function is looked up when the frame runs, not when the lock is made, so a test
            // can set it after SetUp has built the tree.
            clip->addFrameScript(2, [this] {
                if (lockFrame2) {
                    lockFrame2();
                }
            });
            return clip;
        });
        game = static_cast<Clip*>(h.stage().addChild(lib.create("Game")));
        // These plain pointers are valid only while the scene is in the tree or a callback that
        // destroyed it is still running.
        scene = game->childAs<Noted>("scene");
        lock = game->pathAs<Noted>("scene.lock");
        sceneAlive = scene->shared_from_this();
        lockAlive = lock->shared_from_this();
    }
    void endGame() { game->gotoAndStop("end"); }
};

TEST_F(DestructionTest, ATimerThatDestroysItsOwnerRunsToItsEndAndTheOwnerIsFreedAfter) {
    Seen seen;
    int runs = 0;
    auto fn = [&] {
        ++runs;
        endGame();
        lock->note = "f32";
        seen = look(*lock, lockAlive);
    };
    TimerHandle repeating = lock->every(500, fn);
    // The repeating timer and the single delay are both due at 500 and share one function.
    // Whichever runs first ends the game, so the other must be dropped although its time has come
    // within the same advance.
    lock->after(500, fn);
    h.advance(600);
    EXPECT_EQ(runs, 1) << "the delay due with the timer belongs to a destroyed owner";
    EXPECT_TRUE(seen.destroyed && seen.offStage) << "detached at once";
    EXPECT_TRUE(seen.inMemory);
    EXPECT_EQ(seen.note, "f32");
    EXPECT_TRUE(lockAlive.expired()) << "freed once the timer returned to the stage";
    EXPECT_FALSE(repeating.running());
    // Two more periods pass, so a repeating timer that had survived its owner would raise the
    // count.
    h.advance(1000);
    EXPECT_EQ(runs, 1);
}

TEST_F(DestructionTest, AFrameScriptThatShowsAFrameWithoutItsClipGoesOnUsingIt) {
    Seen seenLock, seenScene;
    lockFrame2 = [&] {
        endGame();
        lock->note = "main";
        scene->note = "left by " + lock->name();
        seenLock = look(*lock, lockAlive);
        seenScene = look(*scene, sceneAlive);
    };
    // The lock enters its second frame on this tick, and from inside that script the game drops
    // the scene, which is the parent of the clip whose script is running. Both must last until the
    // script ends.
    h.advanceFrame();
    EXPECT_EQ(seenLock.note, "main");
    EXPECT_EQ(seenScene.note, "left by lock");
    EXPECT_TRUE(seenLock.destroyed && seenScene.destroyed && seenScene.offStage);
    EXPECT_TRUE(seenLock.inMemory && seenScene.inMemory);
    EXPECT_TRUE(lockAlive.expired() && sceneAlive.expired());
    EXPECT_EQ(game->currentFrameLabel(), "end");
}

TEST_F(DestructionTest, AListenerThatEndsTheWholeSceneFinishesBeforeItIsFreed) {
    std::weak_ptr<DisplayObject> gameAlive = game->shared_from_this();
    Seen seen;
    int gameFrame = 0;
    int laterListeners = 0;
    h.stage().addListener(
        EventType::KeyDown, "quit",
        [&](Event& e) {
            // As the shell does when the player leaves: the whole game goes.
            h.stage().destroyChild(game);
            gameFrame = game->currentFrame();
            scene->note = "quit";
            seen = look(*scene, sceneAlive);
            e.consume();
        },
        scene);
    // This listener is on the same event and owned by the lock, which the first listener destroys
    // along with the game. It must be skipped although the event is still being delivered.
    h.stage().addListener(
        EventType::KeyDown, "after", [&](Event&) { ++laterListeners; }, lock);
    EXPECT_TRUE(h.key(Key::Back));
    EXPECT_EQ(gameFrame, 1);
    EXPECT_EQ(seen.note, "quit");
    EXPECT_TRUE(seen.destroyed && seen.inMemory);
    EXPECT_EQ(laterListeners, 0) << "a destroyed owner's listener hears nothing more";
    EXPECT_TRUE(gameAlive.expired() && sceneAlive.expired() && lockAlive.expired());
    // Neither listener was removed by hand, so a count of 0 shows that destroying the owners
    // removed them.
    EXPECT_EQ(h.stage().listenerCount(EventType::KeyDown), 0u);
}

TEST_F(DestructionTest, ATweenWhoseCompletionDestroysItsTargetFinishesWithIt) {
    // The tween involves two objects, the lock it was started on and the face it moves, and both
    // are destroyed in the completion. The face is watched separately for that reason.
    DisplayObject* face = lock->child("face");
    std::weak_ptr<DisplayObject> faceAlive = face->shared_from_this();
    Seen seen;
    double landed = 0;
    TweenProps to;
    to.x = 30.0;
    lock->tween(*face, to, 200, [&] {
        endGame();
        // The position is read after the destruction: the tween has reached its end value of 30
        // before the completion runs, and the destroyed face still holds it.
        landed = face->x();
        lock->note = "slid";
        seen = look(*lock, lockAlive);
    });
    h.advance(300);
    EXPECT_DOUBLE_EQ(landed, 30);
    EXPECT_EQ(seen.note, "slid");
    EXPECT_TRUE(seen.destroyed && seen.offStage && seen.inMemory);
    EXPECT_TRUE(faceAlive.expired() && lockAlive.expired());
}

TEST_F(DestructionTest, OutsideAnyCallbackADestroyedObjectIsFreedAtOnce) {
    auto removed = game->removeChild(scene);
    EXPECT_FALSE(removed->destroyed()) << "a removed object is the caller's, not destroyed";
    // The pointer is moved back into the tree, because a reference left in this variable would
    // keep the scene alive and the weak pointer below would not expire.
    game->addChild(std::move(removed));
    game->destroyChild(scene);
    EXPECT_TRUE(sceneAlive.expired() && lockAlive.expired()) << "nothing of it is on the stack";
}

} // namespace
