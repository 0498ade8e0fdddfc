#include "driver.h"

#include "state/my_var.h"

#include <charconv>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace app {

using engine::DisplayObject;
using state::MyVar;

namespace {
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

bool number(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

bool shownAll(const DisplayObject* o) {
    for (; o; o = o->parent()) {
        if (!o->visible()) {
            return false;
        }
    }
    return true;
}
} // namespace

Driver::Driver(engine::testkit::Harness& harness, std::ostream& out, Shoot shoot)
    : h_(harness), out_(out), shoot_(std::move(shoot)) {}

std::string Driver::resolve(const std::string& path, DisplayObject*& out) {
    out = h_.find(path);
    return out ? "" : h_.lastError();
}

std::string Driver::expect(const std::vector<std::string>& w, const std::string& line) {
    if (w.size() >= 4 && w[1] == "flag") {
        auto value = MyVar::read(w[2]);
        if (!value) {
            return "no flag " + w[2];
        }
        return *value == w[3] ? "" : w[2] + " is " + (value->empty() ? "unset" : *value);
    }
    if (w.size() < 3) {
        return "expect PATH frame N|label NAME|visible|hidden|text TEXT";
    }
    DisplayObject* o = nullptr;
    if (std::string err = resolve(w[1], o); !err.empty()) {
        return err;
    }
    const std::string& what = w[2];
    if (what == "visible" || what == "hidden") {
        bool shown = shownAll(o);
        return shown == (what == "visible") ? "" : w[1] + (shown ? " is visible" : " is hidden");
    }
    if (what == "text") {
        auto* t = dynamic_cast<engine::TextField*>(o);
        if (!t) {
            return w[1] + " is not a text field";
        }
        std::string want = restAfter(line, 3);
        return t->text() == want ? "" : w[1] + " reads \"" + t->text() + "\"";
    }
    auto* clip = dynamic_cast<engine::Clip*>(o);
    if (!clip) {
        return w[1] + " is not a clip";
    }
    if (what == "frame" && w.size() >= 4) {
        return std::to_string(clip->currentFrame()) == w[3]
                   ? ""
                   : w[1] + " is at frame " + std::to_string(clip->currentFrame());
    }
    if (what == "label" && w.size() >= 4) {
        return clip->currentLabel() == w[3] ? "" : w[1] + " is at \"" + clip->currentLabel() + "\"";
    }
    return "expect PATH frame N|label NAME|visible|hidden|text TEXT";
}

std::string Driver::execute(const std::string& line) {
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') {
        return "";
    }
    const std::string& cmd = w[0];
    auto result = [](const engine::testkit::Result& r) { return r.ok ? "" : r.message; };
    if (cmd == "tap" && w.size() == 2) {
        return result(h_.tap(w[1]));
    }
    if (cmd == "press" && w.size() == 2) {
        return result(h_.press(w[1]));
    }
    if (cmd == "release" && w.size() == 1) {
        return result(h_.release());
    }
    if (cmd == "drag" && w.size() == 3) {
        return result(h_.drag(w[1], w[2]));
    }
    if (cmd == "swipe" && w.size() == 5) {
        double v[4];
        for (int k = 0; k < 4; ++k) {
            if (!number(w[static_cast<size_t>(k) + 1], v[k])) {
                return "swipe takes four numbers";
            }
        }
        h_.swipe(v[0], v[1], v[2], v[3]);
        return "";
    }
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
    if (cmd == "wait" && w.size() == 2) {
        double ms = 0;
        if (!number(w[1], ms) || ms < 0) {
            return "wait takes a number of milliseconds";
        }
        h_.advance(static_cast<int64_t>(ms));
        return "";
    }
    if (cmd == "shot" && w.size() == 2) {
        return shoot_ && shoot_(w[1]) ? "" : "could not write " + w[1];
    }
    if (cmd == "expect") {
        return expect(w, line);
    }
    if (cmd == "set" && w.size() == 4 && w[1] == "flag") {
        return MyVar::write(w[2], w[3]) ? "" : "cannot set " + w[2] + " to " + w[3];
    }
    return "unknown command";
}

int Driver::run(std::istream& script) {
    int lineNo = 0;
    for (std::string line; std::getline(script, line);) {
        ++lineNo;
        std::string err = execute(line);
        std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        if (!err.empty()) {
            out_ << "FAIL " << lineNo << ": " << line << ": " << err << "\n";
            return 1;
        }
        out_ << "ok   " << lineNo << ": " << line << "\n";
        h_.advance(0);
        if (h_.app().ended) {
            out_ << "the app ended with exit code " << h_.app().code << "\n";
            return 0;
        }
        if (!shotsDir_.empty() && shoot_) {
            std::ostringstream name;
            name << shotsDir_ << "/" << std::setw(4) << std::setfill('0') << ++shotCount_ << ".png";
            shoot_(name.str());
        }
    }
    return 0;
}

} // namespace app
