/*
 * Checks what a text field accepts when typed into, and how focus moves between fields by press
 * and by Tab. The typing cases use a field with no stage; FocusTest puts fields in a form on a
 * harness stage, where typed text goes to whichever field has the focus, and logs their events in
 * order.
 */
#include "platform/leaves.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(TextInput, RestrictAndMaxCharsFilterTyping) {
    struct Case {
        const char* restrict;
        int maxChars;
        const char* typed;
        const char* text;
    };
    // An empty restriction lets everything through and a limit of 0 means none. In "c0ffee-go" the
    // hyphen, g and o are refused. The last case shows that the limit counts characters, not
    // bytes: two characters take three bytes, and the third character is dropped.
    for (Case c :
         {Case{"", 0, "Hi there!", "Hi there!"}, Case{"A-Z", 0, "abcXYZ1", "XYZ"},
          Case{"0-9a-f", 0, "c0ffee-go", "c0ffee"}, Case{"0-9", 3, "12345", "123"},
          Case{"A-Z ", 4, "A B C", "A B "}, Case{"", 2, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t"}}) {
        TextField f(100, 20);
        f.setInput(true);
        f.setRestrict(c.restrict);
        f.setMaxChars(c.maxChars);
        f.typeText(utf8ToUtf32(c.typed));
        EXPECT_EQ(f.text(), c.text) << "restrict \"" << c.restrict << "\", max " << c.maxChars
                                    << ", typed \"" << c.typed << "\"";
    }
}

struct FocusTest : ::testing::Test {
    testkit::Harness h;
    std::vector<std::string> log;
    // Owned by the stage, as the fields are by the form, so the raw pointers stay good for the
    // whole test.
    DisplayObject* form = nullptr;

    void SetUp() override { form = h.stage().addChild(std::make_shared<Sprite>()); }
    TextField* field(const std::string& name, double y, int tabIndex) {
        auto f = std::make_shared<TextField>(200, 30);
        f->setName(name);
        f->setInput(true);
        f->setY(y);
        f->setTabIndex(tabIndex);
        f->setTabEnabled(true);
        for (auto t : {EventType::FocusIn, EventType::FocusOut, EventType::Change}) {
            f->addListener(t, "log", [this, t](Event& e) {
                log.push_back(std::string(eventTypeName(t)) + " " + e.currentTarget->name());
            });
        }
        return static_cast<TextField*>(form->addChild(f));
    }
    std::string joined() {
        std::string out;
        for (auto& s : log) {
            out += (out.empty() ? "" : ", ") + s;
        }
        return out;
    }
};

TEST_F(FocusTest, APressFocusesAFieldAndTypingGoesThere) {
    TextField* name = field("name", 0, 0);
    TextField* code = field("code", 50, 1);
    code->setRestrict("0-9");
    // The fields cover y 0 to 30 and 50 to 80, so this tap lands in `name` and the one at y 60 in
    // `code`.
    h.tapAt({10, 10});
    EXPECT_EQ(h.stage().focus(), name);
    h.type("Ann");
    h.tapAt({10, 60});
    // Refused by the restriction. The three changes logged for `code` are 4, 2 and the backspace
    // that takes the 2 away.
    h.type("x");
    h.type("42");
    h.backspace();
    EXPECT_EQ(name->text(), "Ann");
    EXPECT_EQ(code->text(), "4");
    EXPECT_EQ(joined(), "focusIn name, change name, change name, change name, focusOut name, "
                        "focusIn code, change code, change code, change code")
        << "text in one piece goes in a character at a time, and typing that the field "
           "refuses is no change";

    log.clear();
    code->setSelectable(false);
    h.stage().setFocus(nullptr);
    h.tapAt({10, 60});
    EXPECT_EQ(h.stage().focus(), nullptr) << "a field that is not selectable takes no focus";
    EXPECT_EQ(joined(), "focusOut code");
}

TEST_F(FocusTest, TabMovesTheFocusInTabIndexOrder) {
    // Added out of order, so that going by position in the form would give a different result.
    field("third", 100, 2);
    field("first", 0, 0);
    field("second", 50, 1);
    field("skipped", 150, 3)->setTabEnabled(false);
    std::string order;
    // With nothing focused the first Tab goes to the lowest index. The fourth wraps round to it,
    // passing over the field with Tab turned off.
    for (int i = 0; i < 4; ++i) {
        h.key(Key::Tab);
        order += h.stage().focus()->name() + " ";
    }
    EXPECT_EQ(order, "first second third first ");
}

} // namespace
