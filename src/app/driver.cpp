/*
 * Plays a line-based script against the game through a test harness and compares what the game
 * shows with what the script expects. A line goes from run to execute, which splits it into words
 * and picks a handler; the handler answers with an error text, where "" means success. The expect
 * command and "wait until" share one check function, the latter calling it again between frames.
 * Output of a dump gathers in report_ until takeReport empties it. run stops at the first error,
 * so a later line can rely on the earlier ones having passed.
 */
#include "driver.h"

#include "platform/leaves.h"
#include "scene/scene_clip.h"
#include "shell/app_root.h"
#include "shell/game_shell.h"
#include "state/game_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <variant>

namespace app {

using engine::DisplayObject;
using engine::Point;

namespace {
// Splits on whitespace with no quoting, so a blank line gives an empty vector and no word is ever
// empty. Arguments that must keep their inner spaces go through restAfter instead.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Everything after the first n words, as written.
std::string restAfter(const std::string& line, size_t n) {
    // Each round skips blanks and then one word. For "type a  b" and n = 1, pos stops just after
    // "type" and the result is "a  b", with both spaces kept. Running out of words leaves pos at
    // npos, which gives "".
    size_t pos = 0;
    for (size_t k = 0; k < n; ++k) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) {
            return "";
        }
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? "" : line.substr(pos);
}

// A finite decimal number, nothing before or after it.
bool finiteNumber(const std::string& s, double& out) {
    // The p == end test turns down "5ms", ec catches a number too large for a double, and isfinite
    // is needed because from_chars accepts "nan" and "inf". out may already be written when the
    // answer is false, so use it only after true.
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// A whole number of milliseconds from 0 to max.
bool milliseconds(const std::string& s, int64_t max, int64_t& out) {
    double v = 0;
    // The range is tested before the cast below, since casting a double that does not fit an
    // int64_t is undefined. "1e3" passes as 1000, while "2.5" fails the floor comparison. On
    // failure out keeps its old value.
    if (!finiteNumber(s, v) || v < 0 || v > static_cast<double>(max) || v != std::floor(v)) {
        return false;
    }
    out = static_cast<int64_t>(v);
    return true;
}

// Uses the stream's default of six significant digits. Numbers compared through this text count as
// equal when they differ only beyond that.
std::string numberText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Whether a press can land on the object itself: it is no leaf, takes presses, and no
// ancestor takes input as one piece.
bool takesInput(const DisplayObject& o) {
    if (!o.interactive() || !o.mouseEnabled()) {
        return false;
    }
    // The walk starts at the parent because an object's own mouseChildren setting concerns what
    // lies below it, not itself. Visibility plays no part here; dumpTree prints that separately.
    for (const DisplayObject* a = o.parent(); a; a = a->parent()) {
        if (!a->mouseChildren()) {
            return false;
        }
    }
    return true;
}

// Recurses depth first, two more spaces of indent per level. The name comes from the caller, so
// the top line shows the path as the script typed it and the lines below show the children's own
// names.
void dumpTree(std::ostream& out, const DisplayObject& o, const std::string& name, int depth) {
    out << "     " << std::string(static_cast<size_t>(depth) * 2, ' ') << name << " : ";
    // The cast is for the asClip call; the clip is only read afterwards.
    auto* clip = const_cast<DisplayObject&>(o).asClip();
    if (clip) {
        out << clip->className() << " frame " << clip->currentFrame() << "/" << clip->totalFrames();
        if (std::string label = clip->currentLabel(); !label.empty()) {
            out << " \"" << label << "\"";
        }
    } else {
        out << o.kind();
        if (auto* t = dynamic_cast<const engine::TextField*>(&o)) {
            out << " \"" << t->text() << "\"";
        }
    }
    if (auto b = o.bounds(nullptr)) {
        out << " at " << b->x << "," << b->y << " " << b->w << "x" << b->h;
    }
    // Tells an object that is itself switched off ("hidden") from one that is switched on but has
    // a hidden ancestor ("inside hidden").
    out << (!o.visible() ? " hidden" : o.visibleWithAncestors() ? " shown" : " inside hidden");
    out << (takesInput(o) ? " input" : " no input") << "\n";
    for (auto& c : o.children()) {
        // A destroyed child can still be in the list; it is left out together with its whole
        // subtree.
        if (!c->destroyed()) {
            dumpTree(out, *c, c->name().empty() ? "(unnamed)" : c->name(), depth + 1);
        }
    }
}

// The fields of the root and the game shell that scripts may check by name, as the rules
// name them: a flag or a number each.
using FieldValue = std::variant<bool, double>;
// read is a plain function pointer, so the lambdas in the table must not capture. It takes
// references because checkField has made sure that both objects exist before it calls.
struct ScriptField {
    const char* name;
    FieldValue (*read)(const shell::AppRoot& root, const shell::GameShell& shell);
};
// Which type a reader returns decides how a script writes the value: a bool is matched against
// "true" or "false", a double against a number.
const ScriptField kFields[] = {
    {"netStatus",
     [](const shell::AppRoot& r, const shell::GameShell&) -> FieldValue {
         return static_cast<double>(r.probeStatus());
     }},
    {"wthrw",
     [](const shell::AppRoot&, const shell::GameShell& s) -> FieldValue {
         return s.pause().holds(shell::PauseReason::Walkthrough);
     }},
    {"sndVar",
     [](const shell::AppRoot&, const shell::GameShell& s) -> FieldValue {
         return s.pause().holds(shell::PauseReason::FocusLost);
     }},
    {"Pause",
     [](const shell::AppRoot&, const shell::GameShell& s) -> FieldValue {
         return s.pause().playPaused();
     }},
    {"gameDisable",
     [](const shell::AppRoot&, const shell::GameShell& s) -> FieldValue {
         return s.pause().panelOpen();
     }},
    {"backButOpt",
     [](const shell::AppRoot&, const shell::GameShell& s) -> FieldValue {
         // Given as a number, so a script expects 1 or 0 here and "true" would not match.
         return s.exitDialogFromBack() ? 1.0 : 0.0;
     }},
    {"walkLoaded",
     [](const shell::AppRoot&, const shell::GameShell& s) -> FieldValue {
         return s.walkthroughReady();
     }},
    {"soundVolume",
     [](const shell::AppRoot&, const shell::GameShell& s) -> FieldValue {
         return s.musicVolume();
     }},
    {"svol",
     [](const shell::AppRoot&, const shell::GameShell& s) -> FieldValue {
         return s.effectsVolume();
     }},
};

// Exact, case-sensitive search. The pointer leads into the static table, so it stays valid for the
// whole run.
const ScriptField* scriptField(const std::string& name) {
    for (const ScriptField& f : kFields) {
        if (name == f.name) {
            return &f;
        }
    }
    return nullptr;
}

const char* kExpectUsage = "expect PATH frame N|label NAME|visible|hidden|text TEXT, "
                           "expect flag NAME VALUE, expect field NAME VALUE or "
                           "expect held none|SLOT...";
} // namespace

// Keeps references to the harness and the stream, so both must outlive the driver. shoot may be
// empty; execute and run test it before they call it.
Driver::Driver(engine::testkit::Harness& harness, std::ostream& out, Shoot shoot)
    : h_(harness), out_(out), shoot_(std::move(shoot)) {}

// On failure out is null and the text comes from the harness, so callers look at the text first
// and touch out only when it is empty.
std::string Driver::resolve(const std::string& path, DisplayObject*& out) {
    out = h_.find(path);
    return out ? "" : h_.lastError();
}

// Looked up on each call and not cached, so the answer belongs to the root that is on the stage
// now. The cast gives null both for a missing root and for one of another type.
state::GameState* Driver::gameState() {
    auto* root = dynamic_cast<shell::AppRoot*>(h_.root());
    return root ? &root->gameState() : nullptr;
}

// The name is looked up first, so a misspelt field gives the same message whatever is on the
// stage.
std::string Driver::checkField(const std::string& name, const std::string& want) {
    const ScriptField* field = scriptField(name);
    if (!field) {
        return "no field " + name;
    }
    auto* root = dynamic_cast<shell::AppRoot*>(h_.root());
    shell::GameShell* gameShell = root ? root->gameShell() : nullptr;
    // A null root leaves gameShell null too, so this one test guards both dereferences below; the
    // message tells the two cases apart.
    if (!gameShell) {
        return std::string("no ") + (root ? "game shell" : "application root") + " on the stage";
    }
    FieldValue value = field->read(*root, *gameShell);
    std::string have;
    std::string wanted = want;
    if (bool* b = std::get_if<bool>(&value)) {
        have = *b ? "true" : "false";
    } else {
        // Both sides pass through numberText, so a wanted "0.50" becomes "0.5" before the
        // comparison. A wanted word that is no finite number is compared as typed.
        have = numberText(std::get<double>(value));
        // 0.50 and 0.5 are the same volume.
        if (double n = 0; finiteNumber(want, n)) {
            wanted = numberText(n);
        }
    }
    return have == wanted ? "" : name + " is " + have;
}

std::string Driver::checkHeld(const Words& w) {
    auto* games = h_.findAs<scene::SceneClip>("gameAll.games");
    if (!games) {
        return "no game scene on the stage";
    }
    // Skips "expect held". check calls this with at least three words, so the range is valid and
    // not empty.
    Words want(w.begin() + 2, w.end());
    // "none" stands for an empty bar only when it is the sole word; next to other names it is
    // taken as a slot name.
    if (want == Words{"none"}) {
        want.clear();
    }
    Words have;
    for (const DisplayObject* slot : games->inventory().held()) {
        have.push_back(slot->name());
    }
    // Vector equality, so order and repeats count: with "lamp key" held, wanting "key lamp" fails.
    if (have == want) {
        return "";
    }
    std::string list;
    for (const std::string& name : have) {
        list += (list.empty() ? "" : " ") + name;
    }
    return "the bar holds " + (list.empty() ? std::string("nothing") : list);
}

// held, flag and field are tried before paths, so these words in second place are read as
// keywords. line is needed just for the text condition; waitUntil passes "" because it does not
// accept that one.
std::string Driver::check(const Words& w, const std::string& line) {
    if (w.size() >= 3 && w[1] == "held") {
        return checkHeld(w);
    }
    if (w.size() >= 2 && (w[1] == "flag" || w[1] == "field")) {
        if (w.size() != 4) {
            return "expect " + w[1] + " NAME VALUE";
        }
        if (w[1] == "field") {
            return checkField(w[2], w[3]);
        }
        state::GameState* state = gameState();
        if (!state) {
            return "no game on the stage";
        }
        auto value = state->read(w[2]);
        if (!value) {
            return "no flag " + w[2];
        }
        // Flags are compared as text, so "0.50" does not match "0.5" as it would for a numeric
        // field. An empty value cannot equal a script word and is reported as "unset".
        return *value == w[3] ? "" : w[2] + " is " + (value->empty() ? "unset" : *value);
    }
    if (w.size() < 3) {
        return kExpectUsage;
    }
    DisplayObject* o = nullptr;
    if (std::string err = resolve(w[1], o); !err.empty()) {
        return err;
    }
    const std::string& what = w[2];
    if ((what == "visible" || what == "hidden") && w.size() == 3) {
        // A hidden ancestor makes the object count as hidden. Comparing two bools covers both
        // wordings: for "hidden" with shown false, false == false passes.
        bool shown = o->visibleWithAncestors();
        return shown == (what == "visible") ? "" : w[1] + (shown ? " is visible" : " is hidden");
    }
    if (what == "text") {
        auto* t = dynamic_cast<engine::TextField*>(o);
        if (!t) {
            return w[1] + " is not a text field";
        }
        // Taken from the raw line after "expect PATH text", so inner and trailing spaces count.
        // With nothing after "text", the field must be empty.
        std::string want = restAfter(line, 3);
        return t->text() == want ? "" : w[1] + " reads \"" + t->text() + "\"";
    }
    // The frame number is compared as text, so "07" does not match frame 7. A label has to be a
    // single word, since four words are required.
    if ((what == "frame" || what == "label") && w.size() == 4) {
        engine::Clip* clip = o->asClip();
        if (!clip) {
            return w[1] + " is not a clip";
        }
        if (what == "frame") {
            return std::to_string(clip->currentFrame()) == w[3]
                       ? ""
                       : w[1] + " is at frame " + std::to_string(clip->currentFrame());
        }
        return clip->currentLabel() == w[3] ? "" : w[1] + " is at \"" + clip->currentLabel() + "\"";
    }
    return kExpectUsage;
}

// The word count decides between a path and coordinates: "tap 5" looks for an object called 5,
// "tap 5 6" presses a point.
std::string Driver::pointer(const Words& w) {
    auto result = [](const engine::testkit::Result& r) { return r.ok ? "" : r.message; };
    // The numbers of the command, from word `first` on.
    std::vector<double> v;
    // Appends to v and stops at the first bad word. A command calls it at most once, after its
    // word count was checked, so on success v holds exactly the coordinates, starting at v[0].
    auto numbers = [&](size_t first) {
        for (size_t k = first; k < w.size(); ++k) {
            double n = 0;
            if (!finiteNumber(w[k], n)) {
                return false;
            }
            v.push_back(n);
        }
        return true;
    };
    const std::string& cmd = w[0];
    const std::string coords = " X Y takes two finite numbers, in stage pixels";
    if (cmd == "tap" || cmd == "press") {
        if (w.size() == 2) {
            return result(cmd == "tap" ? h_.tap(w[1]) : h_.press(w[1]));
        }
        if (w.size() != 3 || !numbers(1)) {
            return cmd + " PATH or " + cmd + coords;
        }
        return result(cmd == "tap" ? h_.tapPoint({v[0], v[1]}) : h_.pressPoint({v[0], v[1]}));
    }
    if (cmd == "move") {
        if (w.size() != 3 || !numbers(1)) {
            return "move" + coords;
        }
        return result(h_.movePoint({v[0], v[1]}));
    }
    if (cmd == "release") {
        return w.size() == 1 ? result(h_.release()) : "release takes nothing";
    }
    if (cmd == "drag") {
        // Three words mean two paths even if the last is a number; a point as the target needs
        // four words, with the numbers starting at word 2.
        if (w.size() == 3) {
            return result(h_.drag(w[1], w[2]));
        }
        if (w.size() != 4 || !numbers(2)) {
            return "drag PATH PATH or drag PATH X Y, in stage pixels";
        }
        return result(h_.dragTo(w[1], {v[0], v[1]}));
    }
    // swipe
    if (w.size() != 5 || !numbers(1)) {
        return "swipe X1 Y1 X2 Y2 takes four finite numbers, in stage pixels";
    }
    return result(h_.swipe(v[0], v[1], v[2], v[3]));
}

// "net" and "until" are picked out before the number is parsed. The plain form moves the virtual
// clock, and 0 is a valid wait.
std::string Driver::wait(const Words& w) {
    if (w.size() >= 2 && w[1] == "net") {
        return waitNet(w);
    }
    if (w.size() >= 2 && w[1] == "until") {
        return waitUntil(w);
    }
    int64_t ms = 0;
    if (w.size() != 2 || !milliseconds(w[1], kMaxWaitMs, ms)) {
        return "wait takes a whole number of milliseconds from 0 to " + std::to_string(kMaxWaitMs);
    }
    h_.advance(ms);
    return "";
}

std::string Driver::waitUntil(const Words& w) {
    // The condition's length tells an optional bound after it from the condition itself.
    size_t length = 0;
    if ((w.size() >= 3 && (w[2] == "flag" || w[2] == "field")) ||
        (w.size() >= 4 && (w[3] == "frame" || w[3] == "label"))) {
        length = 3;
    } else if (w.size() >= 4 && (w[3] == "visible" || w[3] == "hidden")) {
        length = 2;
    }
    std::string usage = "wait until flag|field NAME VALUE, PATH frame N|label NAME or "
                        "PATH visible|hidden, then at most MS milliseconds (0 to " +
                        std::to_string(kMaxWaitMs) + ")";
    // "wait until" adds two words to the condition. A flag condition has length 3, so five words
    // mean no bound and six mean that the last word is the bound.
    if (length == 0 || w.size() < 2 + length || w.size() > 3 + length) {
        return usage;
    }
    int64_t maxMs = kDefaultUntilMs;
    if (w.size() == 3 + length && !milliseconds(w.back(), kMaxWaitMs, maxMs)) {
        return usage;
    }
    // Rebuilds the words as an expect command so that check can be used unchanged.
    Words condition{"expect"};
    condition.insert(condition.end(), w.begin() + 2, w.begin() + 2 + static_cast<long>(length));
    const int64_t start = h_.stage().nowMs();
    std::string why = check(condition, "");
    // The condition is checked once before the first frame, so one that already holds takes no
    // time and a bound of 0 still gets its check. An error such as a missing object also keeps the
    // wait going, since it may appear later. The clock is tested before a frame runs, so the last
    // frame may end past the bound; the message gives the time that really passed.
    while (!why.empty() && h_.stage().nowMs() - start < maxMs) {
        h_.advanceFrame();
        why = check(condition, "");
    }
    return why.empty() ? "" : why + " after " + std::to_string(h_.stage().nowMs() - start) + " ms";
}

std::string Driver::waitNet(const Words& w) {
    int64_t maxMs = kDefaultNetMs;
    if (w.size() > 3 || (w.size() == 3 && !milliseconds(w[2], kMaxNetMs, maxMs))) {
        return "wait net, then at most MS milliseconds of real time (0 to " +
               std::to_string(kMaxNetMs) + ")";
    }
    engine::HttpPort* http = h_.stage().ports().http;
    if (!http) {
        return "no HTTP port";
    }
    // Waits in real time, not on the virtual clock, until no request is pending. The cast to int
    // cannot overflow because maxMs is at most kMaxNetMs.
    if (h_.runRealTime([http] { return http->pending() == 0; }, static_cast<int>(maxMs))) {
        return "";
    }
    return std::to_string(http->pending()) + " HTTP request(s) still pending after " +
           std::to_string(maxMs) + " ms of real time";
}

std::string Driver::resize(const Words& w) {
    double width = 0;
    double height = 0;
    // finiteNumber runs first, so the range test sees a real number. Fractions are allowed.
    auto side = [](const std::string& s, double& out) {
        return finiteNumber(s, out) && out >= 1 && out <= kMaxStageSide;
    };
    if (w.size() != 3 || !side(w[1], width) || !side(w[2], height)) {
        return "resize W H takes two numbers from 1 to " + numberText(kMaxStageSide);
    }
    h_.stage().resize(width, height);
    return "";
}

std::string Driver::dump(const Words& w) {
    if (w.size() != 2) {
        return "dump PATH";
    }
    DisplayObject* o = nullptr;
    if (std::string err = resolve(w[1], o); !err.empty()) {
        return err;
    }
    std::ostringstream s;
    dumpTree(s, *o, w[1], 0);
    // Kept in report_ and not printed at once, so that run can put it below the "ok" line of the
    // command.
    report_ += s.str();
    return "";
}

std::string Driver::setFlag(const Words& w) {
    if (w.size() != 4 || w[1] != "flag") {
        return "set flag NAME VALUE";
    }
    state::GameState* state = gameState();
    if (!state) {
        return "no game on the stage";
    }
    // The state would take "nan" for a number; no play can reach that.
    const state::GameState::Field* f = state::GameState::field(w[2]);
    double n = 0;
    // Only fields stored as a double get this test. For an unknown name f is null, and write
    // decides about it.
    if (f && std::holds_alternative<double state::GameState::*>(f->member) &&
        !finiteNumber(w[3], n)) {
        return w[2] + " takes a finite number";
    }
    return state->write(w[2], w[3]) ? "" : "cannot set " + w[2] + " to " + w[3];
}

std::string Driver::execute(const std::string& line) {
    Words w = words(line);
    // Blank lines and comments pass without doing anything. Reading w[0][0] is valid because words
    // yields no empty word.
    if (w.empty() || w[0][0] == '#') {
        return "";
    }
    const std::string& cmd = w[0];
    if (cmd == "tap" || cmd == "press" || cmd == "release" || cmd == "move" || cmd == "drag" ||
        cmd == "swipe") {
        return pointer(w);
    }
    // The word count is part of the test, so "key" alone falls through to "unknown command"; the
    // same goes for focus, type and shot.
    if (cmd == "key" && w.size() == 2) {
        if (w[1] == "back") {
            h_.key(engine::Key::Back);
        } else if (w[1] == "menu") {
            h_.key(engine::Key::Menu);
        } else if (w[1] == "search") {
            h_.key(engine::Key::Search);
        } else {
            return "key back|menu|search";
        }
        return "";
    }
    if (cmd == "focus" && w.size() == 2) {
        if (w[1] == "lost") {
            h_.focusLost();
        } else if (w[1] == "gained") {
            h_.focusGained();
        } else {
            return "focus lost|gained";
        }
        return "";
    }
    if (cmd == "type" && w.size() >= 2) {
        h_.type(restAfter(line, 1));
        return "";
    }
    if (cmd == "wait") {
        return wait(w);
    }
    if (cmd == "resize") {
        return resize(w);
    }
    if (cmd == "dump") {
        return dump(w);
    }
    if (cmd == "shot" && w.size() == 2) {
        // Without a Shoot function the command fails just as it does when the picture cannot be
        // written.
        return shoot_ && shoot_(w[1]) ? "" : "could not write " + w[1];
    }
    if (cmd == "expect") {
        return check(w, line);
    }
    if (cmd == "set") {
        return setFlag(w);
    }
    return "unknown command";
}

int Driver::run(std::istream& script) {
    int lineNo = 0;
    for (std::string line; std::getline(script, line);) {
        ++lineNo;
        std::string err = execute(line);
        std::vector<std::string> w = words(line);
        // execute answers "" for a blank line or a comment as well, so they are told apart here
        // and get no output, no clock step and no picture.
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        if (!err.empty()) {
            out_ << "FAIL " << lineNo << ": " << line << ": " << err << "\n";
            return 1;
        }
        out_ << "ok   " << lineNo << ": " << line << "\n" << takeReport();
        h_.advance(0);
        // An ended app stops the script with success, whatever its exit code; the lines after it
        // are not played, and this last command gets no numbered picture.
        if (h_.app().ended) {
            out_ << "the app ended with exit code " << h_.app().code << "\n";
            return 0;
        }
        if (!shotsDir_.empty() && shoot_) {
            std::ostringstream name;
            // setw holds for the next output only, so it must stand right before the number. The
            // count is of pictures, not of script lines: the third command gives 0003.png even
            // when comments come before it.
            name << shotsDir_ << "/" << std::setw(4) << std::setfill('0') << ++shotCount_ << ".png";
            shoot_(name.str());
        }
    }
    return 0;
}

} // namespace app
