/*
 * Checks how SDL events become stage events. Small builders fill SDL_Event values by hand, and
 * send() passes them in order to translateEvent together with the harness stage and one InputState
 * that lasts the whole test. Listeners on a button and on the stage write what arrives to log and
 * keys, and the tests count the entries. Both lists grow until a test clears them, so a count
 * covers everything sent since the last clear.
 */
#include "platform/leaves.h"
#include "platform/sdl/input.h"
#include "platform/sdl/platform_init.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace engine;
using engine::sdl::InputState;
using engine::sdl::translateEvent;

namespace {

// Motion and button events lie in different members of SDL's union, so the type decides which one
// is filled. A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not points as for the mouse. The id
// tells fingers apart, and a touch of SDL_MOUSE_TOUCHID marks an event that SDL made from the
// mouse.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Scancode and keycode are given separately, so that a test can leave one of them unknown. A
// repeat other than 0 marks a key that is being held.
SDL_Event key(SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// For the size events data1 and data2 are the new width and height; the focus events leave them at
// 0.
SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// A button on the stage at (100, 100, 100, 100) that records what reaches it.
class InputTranslation : public ::testing::Test {
protected:
    // The button fills (100, 100) to (200, 200) of the stage, which is why the tests aim at (150,
    // 150). Its listener writes to log alone, while the stage's writes to keys as well.
    void SetUp() override {
        auto b = std::make_shared<Sprite>();
        b->setName("button");
        b->addChild(Shape::rect({0, 0, 100, 100}));
        b->setPosition(100, 100);
        button = h.stage().addChild(b);
        for (EventType t : {EventType::Press, EventType::Tap}) {
            button->addListener(t, "log", [this](Event& e) { log.push_back(e.type); });
        }
        for (EventType t :
             {EventType::KeyDown, EventType::Activate, EventType::Deactivate, EventType::Resize}) {
            h.stage().addListener(t, "log", [this](Event& e) {
                log.push_back(e.type);
                // This runs for focus and resize events too, so keys holds one entry for each
                // stage event and not just for key presses.
                keys.push_back(e.key);
            });
        }
    }
    // The state is kept between calls, so a gesture may be split over several of them to look at
    // the stage halfway.
    void send(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) {
            translateEvent(e, h.stage(), state);
        }
    }
    size_t count(EventType t) const { return size_t(std::count(log.begin(), log.end(), t)); }

    testkit::Harness h{800, 480};
    InputState state;
    DisplayObject* button = nullptr;
    std::vector<EventType> log;
    std::vector<Key> keys;
};

TEST_F(InputTranslation, MouseClickTapsInRendererPixelsOnHighDensityScreens) {
    state.pixelsPerPointX = state.pixelsPerPointY = 2;
    // (75, 75) points is (150, 150) pixels: on the button only when scaled.
    send({mouse(SDL_MOUSEBUTTONDOWN, 75, 75), mouse(SDL_MOUSEMOTION, 76, 76),
          mouse(SDL_MOUSEBUTTONUP, 76, 76)});
    EXPECT_EQ(count(EventType::Press), 1u);
    // The pointer moved one point, which is two pixels, from 150 to 152, and that still counts as
    // a tap.
    EXPECT_EQ(count(EventType::Tap), 1u);
    EXPECT_FALSE(h.stage().pointerIsDown());
}

TEST_F(InputTranslation, TouchIsInStagePixelsAndNeverDoubledBySynthesisedEvents) {
    // SDL makes mouse events from touches and touches from the mouse; only the real ones
    // count. (0.1875, 0.3125) of 800 × 480 is (150, 150).
    send({finger(SDL_FINGERDOWN, 0.1875f, 0.3125f),
          mouse(SDL_MOUSEBUTTONDOWN, 150, 150, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 0.1875f, 0.3125f),
          mouse(SDL_MOUSEBUTTONUP, 150, 150, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(count(EventType::Press), 1u);
    EXPECT_EQ(count(EventType::Tap), 1u);

    log.clear();
    // The other direction: the mouse is real here, and the touch beside it carries
    // SDL_MOUSE_TOUCHID.
    send({mouse(SDL_MOUSEBUTTONDOWN, 150, 150),
          finger(SDL_FINGERDOWN, 0.1875f, 0.3125f, 0, SDL_MOUSE_TOUCHID),
          mouse(SDL_MOUSEBUTTONUP, 150, 150),
          finger(SDL_FINGERUP, 0.1875f, 0.3125f, 0, SDL_MOUSE_TOUCHID)});
    EXPECT_EQ(count(EventType::Press), 1u) << "a mouse click, with its synthesised touch";
    EXPECT_EQ(count(EventType::Tap), 1u);

    log.clear();
    send({mouse(SDL_MOUSEBUTTONDOWN, 150, 150, SDL_TOUCH_MOUSEID),
          mouse(SDL_MOUSEBUTTONUP, 150, 150, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(log.empty()) << "a click SDL made from a touch, on its own";
}

TEST_F(InputTranslation, OnlyTheFirstFingerDrivesThePointer) {
    // The second finger lands at x 720 of 800, far off the button, so following it would show at
    // once in the pointer.
    send({finger(SDL_FINGERDOWN, 0.1875f, 0.3125f, 1), finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2),
          finger(SDL_FINGERMOTION, 0.95f, 0.95f, 2)});
    EXPECT_NEAR(h.stage().pointer().x, 150, 1) << "the second finger does not move it";
    send({finger(SDL_FINGERUP, 0.9f, 0.9f, 2)});
    EXPECT_TRUE(h.stage().pointerIsDown()) << "lifting the second finger releases nothing";
    send({finger(SDL_FINGERMOTION, 0.2f, 0.3125f, 1)});
    EXPECT_NEAR(h.stage().pointer().x, 160, 1) << "the first finger moves it";
    // 0.2 of 800 is 160, still on the button, so this release completes the tap that began at 150.
    send({finger(SDL_FINGERUP, 0.2f, 0.3125f, 1)});
    EXPECT_FALSE(h.stage().pointerIsDown());
    EXPECT_EQ(count(EventType::Tap), 1u);
}

TEST_F(InputTranslation, KeysMapToTheGamesKeys) {
    struct Case {
        SDL_Scancode code;
        SDL_Keycode sym;
        std::optional<Key> want;
    };
    // The rows with SDL_SCANCODE_UNKNOWN can be recognised by their keycode alone. The last row is
    // a key that must send nothing.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, Key::Back},
        {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, Key::Back},
        {SDL_SCANCODE_MENU, SDLK_MENU, Key::Menu},
        {SDL_SCANCODE_UNKNOWN, SDLK_MENU, Key::Menu},
        {SDL_SCANCODE_AC_SEARCH, SDLK_AC_SEARCH, Key::Search},
        {SDL_SCANCODE_UNKNOWN, SDLK_FIND, Key::Search},
        {SDL_SCANCODE_TAB, SDLK_TAB, Key::Tab},
        {SDL_SCANCODE_A, SDLK_a, std::nullopt},
    };
    for (const Case& c : cases) {
        log.clear();
        keys.clear();
        send({key(c.code, c.sym)});
        if (c.want) {
            // The test must stop here if nothing arrived, because the next line reads keys[0].
            ASSERT_EQ(keys.size(), 1u) << SDL_GetScancodeName(c.code) << "/" << c.sym;
            EXPECT_EQ(keys[0], *c.want) << SDL_GetScancodeName(c.code) << "/" << c.sym;
        } else {
            EXPECT_TRUE(keys.empty()) << "a key the game does not know";
        }
    }
    keys.clear();
    send({key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 1)});
    EXPECT_TRUE(keys.empty()) << "a held key's repeats are not new presses";
}

TEST_F(InputTranslation, FocusChangesArriveOncePerChange) {
    // Three signs of one loss: the first sends Deactivate, and the other two find the stage
    // already inactive.
    send({window(SDL_WINDOWEVENT_FOCUS_LOST), plain(SDL_APP_WILLENTERBACKGROUND),
          window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(count(EventType::Deactivate), 1u);
    send({plain(SDL_APP_DIDENTERFOREGROUND), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(count(EventType::Activate), 1u);
    send({window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(count(EventType::Deactivate), 2u) << "and again on the next change";
    // The gain activates the stage again, hiding then counts as the loss, and the FOCUS_LOST after
    // it adds nothing. That makes three in all: one from each group of losses.
    send({window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_HIDDEN),
          window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(count(EventType::Deactivate), 3u)
        << "a window hidden while focused (a browser tab put behind another) loses the focus";
}

TEST_F(InputTranslation, WindowSizeChangesResizeTheStageInPixels) {
    state.pixelsPerPointX = state.pixelsPerPointY = 2;
    // SDL can report one change with both events. The sizes are in points, so with two pixels per
    // point 500 × 300 becomes 1000 × 600, and the second event changes nothing.
    send({window(SDL_WINDOWEVENT_RESIZED, 500, 300),
          window(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 300)});
    EXPECT_EQ(count(EventType::Resize), 1u) << "one resize for one change";
    EXPECT_EQ(h.stage().stageWidth(), 1000);
    EXPECT_EQ(h.stage().stageHeight(), 600);
}

TEST_F(InputTranslation, TypingReachesTheFocusedInputFieldAndTextInputFollowsTheFocus) {
    // SDL's text input belongs to its video subsystem, which the harness alone is not relied on to
    // start.
    ASSERT_TRUE(sdl::initVideoAndFonts());
    auto* field = static_cast<TextField*>(
        h.stage().addChild(std::make_shared<TextField>(200, 30, TextStyle{})));
    field->setInput(true);
    sdl::syncTextInput(h.stage(), state);
    EXPECT_EQ(state.textInput, sdl::TextInput::Off) << "no field has the focus";

    h.stage().setFocus(field);
    // A focus change reaches SDL through this call, so it is made again after each setFocus.
    sdl::syncTextInput(h.stage(), state);
    EXPECT_EQ(state.textInput, sdl::TextInput::On);
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // C3 A9 is one character, é, in UTF-8. The two deletes must remove é as a whole and then B;
    // deleting by bytes would leave "AB". Unlike the game's keys, Backspace also acts on repeats.
    std::strcpy(text.text.text, "AB\xC3\xA9");
    send({text, key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE),
          key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 1)});
    EXPECT_EQ(field->text(), "A") << "typed, then two deletes (the second a held repeat)";

    h.stage().setFocus(nullptr);
    sdl::syncTextInput(h.stage(), state);
    EXPECT_EQ(state.textInput, sdl::TextInput::Off);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

} // namespace
