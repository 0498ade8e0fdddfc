/*
 * Checks the desktop window's size limit and fullscreen keys, and which pointer shape shows over
 * what lies on the stage. DesktopWindow opens a Platform with software rendering and sends keys
 * through SDL's event queue, so that `turn` picks them up as it would a player's. Pointer needs no
 * window: it hands events straight to `translateEvent` and reads the shape from an InputState that
 * lasts from one event to the next. Both fixtures use the stage of an 800 by 480 harness.
 */
#include "platform/leaves.h"
#include "platform/sdl/input.h"
#include "platform/sdl/platform.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::sdl::Platform;
using engine::sdl::PlatformOptions;
using engine::sdl::PointerShape;

namespace {

// SDL names a key twice, by place on the keyboard and by meaning in the current layout, and both
// are filled in here. A `repeat` other than 0 marks a press that comes from holding the key down.
SDL_Event keyDown(SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformOptions options;
        options.artDir = LOCKROOM_SDL_FIXTURES;
        options.renderer = sdl::RendererKind::Software;
        platform = std::make_unique<Platform>(options);
        ASSERT_TRUE(platform->ok()) << platform->error();
        // Counts the key presses that get through to the stage; a shortcut the platform keeps for
        // itself leaves the count alone.
        h.stage().addListener(EventType::KeyDown, "log", [this](Event&) { ++keysHeard; });
        platform->begin(h.stage());
    }
    bool fullscreen() const {
        // SDL's desktop fullscreen flag contains this bit too, so the test holds for either kind
        // of fullscreen.
        return (SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_FULLSCREEN) != 0;
    }
    void press(const SDL_Event& key) {
        SDL_Event copy = key;
        SDL_PushEvent(&copy);
        platform->turn(h.stage());
    }

    // Declared before `platform` and so destroyed after it: the stage given to `begin` outlives
    // the platform.
    testkit::Harness h{800, 480};
    std::unique_ptr<Platform> platform;
    int keysHeard = 0;
};

TEST_F(DesktopWindow, CannotBeMadeSmallerThanTheGameCanBePlayedIn) {
    SDL_SetWindowSize(platform->window(), 120, 90);
    int w = 0, h2 = 0;
    SDL_GetWindowSize(platform->window(), &w, &h2);
    EXPECT_EQ(w, Platform::kMinWidth);
    EXPECT_EQ(h2, Platform::kMinHeight);
}

TEST_F(DesktopWindow, F11AndAltEnterToggleFullscreenWithoutTheGameHearingThem) {
    ASSERT_FALSE(fullscreen());
    press(keyDown(SDL_SCANCODE_F11));
    EXPECT_TRUE(fullscreen()) << "F11";
    press(keyDown(SDL_SCANCODE_F11));
    EXPECT_FALSE(fullscreen()) << "F11 again";
    press(keyDown(SDL_SCANCODE_RETURN, KMOD_LALT));
    EXPECT_TRUE(fullscreen()) << "Alt+Enter";
    press(keyDown(SDL_SCANCODE_KP_ENTER, KMOD_RALT));
    EXPECT_FALSE(fullscreen()) << "AltGr and the keypad's Enter";
    // Read before the presses below, since the claim is about the four shortcuts alone.
    EXPECT_EQ(keysHeard, 0);

    press(keyDown(SDL_SCANCODE_RETURN));
    // Fullscreen is off at this point, so a held key that toggled would show as on.
    press(keyDown(SDL_SCANCODE_F11, KMOD_NONE, 1));
    EXPECT_FALSE(fullscreen()) << "Enter alone, and F11 held down";
}

// A button, a picture beside it, a button under a cover, and a button in a group that takes
// input as one piece.
class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        // The parent shares ownership of the sprite, which keeps the returned raw pointer valid.
        auto add = [this](DisplayObject& parent, double x, double y) {
            auto s = std::make_shared<Sprite>();
            s->addChild(Shape::rect({0, 0, 100, 100}));
            s->setPosition(x, y);
            return parent.addChild(s);
        };
        DisplayObject* button = add(h.stage(), 0, 0);
        button->onTap("go", [] {});
        add(h.stage(), 200, 0);
        DisplayObject* pressed = add(h.stage(), 400, 0);
        pressed->addListener(EventType::Press, "drag", [](Event&) {});
        // Added later at the same place, so it stands in front and takes the hit.
        add(h.stage(), 400, 0);
        DisplayObject* group = add(h.stage(), 600, 0);
        add(*group, 0, 0)->onTap("inner", [] {});
        // The inner button no longer takes input, and the group has no tap listener of its own,
        // which leaves an arrow.
        group->setMouseChildren(false);
        DisplayObject* panel = add(h.stage(), 0, 200);
        panel->onTap("panel", [] {});
        // Has no tap listener; the hand over it comes from the panel it sits in.
        add(*panel, 10, 10);
    }
    PointerShape after(SDL_Event e) {
        sdl::translateEvent(e, h.stage(), state);
        return state.pointerShape;
    }
    static SDL_Event motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }

    testkit::Harness h{800, 480};
    sdl::InputState state;
};

TEST_F(Pointer, IsAHandOverWhatCanBeTappedAndAnArrowElsewhere) {
    struct Case {
        int x, y;
        PointerShape shape;
        const char* over;
    };
    // The point 250, 300 lies below the picture, which ends at y 100, and to the right of the
    // panel's contents, which end at x 110.
    for (Case c : {Case{50, 50, PointerShape::Hand, "a button"},
                   Case{250, 50, PointerShape::Arrow, "a picture"},
                   Case{250, 300, PointerShape::Arrow, "nothing"},
                   Case{450, 50, PointerShape::Arrow, "a cover over what takes presses"},
                   Case{650, 50, PointerShape::Arrow, "a group whose buttons take no input"},
                   Case{50, 250, PointerShape::Hand, "a picture inside a button"}}) {
        EXPECT_EQ(after(motion(c.x, c.y)), c.shape) << c.over;
    }
}

TEST_F(Pointer, FollowsTheStageUnderAPointerThatHasNotMoved) {
    ASSERT_EQ(after(motion(50, 50)), PointerShape::Hand);
    // Child 0 is the first button of SetUp. The release comes at the same point with no motion
    // before it, so the arrow shows that the shape is worked out again on a release as well.
    h.stage().childAt(0)->setVisible(false);
    SDL_Event release{};
    release.type = SDL_MOUSEBUTTONUP;
    release.button.button = SDL_BUTTON_LEFT;
    release.button.x = release.button.y = 50;
    EXPECT_EQ(after(release), PointerShape::Arrow) << "the button it was over is gone";
}

} // namespace
