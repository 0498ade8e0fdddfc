/*
 * Opens a hinged fixture when its one-letter boxes spell kWord and the necklace clue has been
 * seen. idle() prepares the boxes and arms their handlers; each change then moves the focus to an
 * empty box and tests the word. Taking the focus empties a box, so the order of focus and text
 * matters throughout.
 */
#include "letter_lock.h"

#include "puzzle_rows.h"

#include "platform/leaves.h"
#include "platform/stage.h"
#include "services/scene_services.h"
#include "state/game_state.h"

#include <cctype>
#include <string>

namespace puzzles {

using engine::EventType;
using engine::TextField;

LetterLock::LetterLock(const room::HingedFixture& row) : HingedFixtureClip(row) {}

TextField* LetterLock::box(int n) {
    return dynamic_cast<TextField*>(child("txt" + std::to_string(n)));
}

void LetterLock::idle() {
    armBoxes();
}

void LetterLock::armBoxes() {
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
        const std::string name = f->name();
        mechanism_.arm<TextField>(name, EventType::Change,
                                  [this, n](TextField&) { onLetterChanged(n); });
        // A box that takes the focus is emptied for a new letter; that is no change of its
        // text.
        mechanism_.arm<TextField>(name, EventType::FocusIn,
                                  [](TextField& field) { field.setText(""); });
    }
}

// The next empty box from the one just changed on, else from the first; none when full.
void LetterLock::focusNextEmptyBox(int from) {
    // The search starts at the changed box itself, so a box just cleared keeps the focus. If box 2
    // is filled and only box 1 is empty, the first loop finds nothing and the second picks box 1.
    TextField* next = nullptr;
    for (int k = from; k <= kBoxes && !next; ++k) {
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
}

void LetterLock::onLetterChanged(int changed) {
    services::SceneServices* s = services::SceneServices::of(this);
    if (!s) {
        return;
    }
    s->playEffect("change");
    // Moving the focus before the test loses no letter: only empty boxes are chosen, and with all
    // boxes full the focus goes to none.
    focusNextEmptyBox(changed);
    if (isSolved() && mechanism_.solve(kSolved, [this](services::SceneServices&) { open(); })) {
        for (int k = 1; k <= kBoxes; ++k) {
            if (TextField* f = box(k)) {
                f->setSelectable(false);
            }
        }
    }
}

// The clue is tested along with the word at each change, so a word completed before the clue was
// seen does not open the lock by itself.
bool LetterLock::isSolved() {
    state::GameState* st = services::gameStateOf(this);
    return st && st->necklaceClueSeen && spellsTheWord();
}

bool LetterLock::spellsTheWord() {
    for (int n = 1; n <= kBoxes; ++n) {
        TextField* f = box(n);
        // The size test keeps [0] off an empty text, and the cast is needed because std::toupper
        // is undefined for negative char values. A missing box counts as a wrong letter.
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
