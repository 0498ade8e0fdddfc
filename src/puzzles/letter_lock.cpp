#include "letter_lock.h"

#include "puzzle_rows.h"

#include "platform/leaves.h"
#include "platform/stage.h"
#include "services/scene_services.h"
#include "state/game_state.h"

#include <cctype>
#include <string>

namespace puzzles {

using engine::Event;
using engine::EventType;
using engine::TextField;
using state::GameState;

LetterLock::LetterLock(const room::HingedFixture& row) : HingedFixtureClip(row) {}

TextField* LetterLock::box(int n) {
    return dynamic_cast<TextField*>(child("txt" + std::to_string(n)));
}

void LetterLock::idle() {
    fun();
}

void LetterLock::fun() {
    if (TextField* first = box(1); first && stage()) {
        stage()->setFocus(first);
    }
    for (int n = 1; n <= kBoxes; ++n) {
        TextField* f = box(n);
        if (!f) {
            continue;
        }
        f->setRestrict("A-Z");
        f->setUpperCase(true);
        f->setMaxChars(1);
        f->setTabEnabled(true);
        f->setTabIndex(n);
        f->addListener(
            EventType::Change, "clickfun",
            [this](Event& e) {
                if (auto* t = dynamic_cast<TextField*>(e.target)) {
                    clickfun(*t);
                }
            },
            this);
        f->addListener(
            EventType::FocusIn, "checkFocus",
            [this](Event& e) {
                if (auto* t = dynamic_cast<TextField*>(e.target)) {
                    checkFocus(*t);
                }
            },
            this);
    }
}

// A box that takes the focus is emptied for a new letter; that is no change of its text.
void LetterLock::checkFocus(TextField& field) {
    field.setText("");
}

void LetterLock::clickfun(TextField& field) {
    state::GameState* st = services::gameStateOf(this);
    if (!st) {
        return;
    }
    if (services::SceneServices* s = services::SceneServices::of(this)) {
        s->playEffect("change");
    }
    int n = std::stoi(field.name().substr(3));
    TextField* next = nullptr;
    for (int k = n; k <= kBoxes && !next; ++k) {
        if (TextField* f = box(k); f && f->text().empty()) {
            next = f;
        }
    }
    for (int k = 1; k <= kBoxes && !next; ++k) {
        if (TextField* f = box(k); f && f->text().empty()) {
            next = f;
        }
    }
    if (stage()) {
        stage()->setFocus(next);
    }
    if (!spellsTheWord() || !st->necklaceClueSeen) {
        return;
    }
    for (int k = 1; k <= kBoxes; ++k) {
        if (TextField* f = box(k)) {
            f->setSelectable(false);
            f->removeListener(EventType::Change, "clickfun");
            f->removeListener(EventType::FocusIn, "checkFocus");
        }
    }
    st->letterLockSolved = true;
    after(kOpenAfterMs, [this] { open(); });
}

bool LetterLock::spellsTheWord() {
    for (int n = 1; n <= kBoxes; ++n) {
        TextField* f = box(n);
        if (!f || f->text().size() != 1 ||
            std::toupper(static_cast<unsigned char>(f->text()[0])) != kWord[n - 1]) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<engine::Clip> makeLetterLock(const room::HingedFixture& row) {
    return std::make_shared<LetterLock>(row);
}

} // namespace puzzles
