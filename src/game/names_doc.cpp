#include "names_doc.h"

#include "game_classes.h"

#include "state/game_state.h"

#include <cxxabi.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <typeinfo>

namespace game {

namespace {

namespace fs = std::filesystem;

// Every source file of src/, by its path from the project's root, and its text.
class SourceIndex {
public:
    explicit SourceIndex(const fs::path& srcDir) {
        if (!fs::is_directory(srcDir)) {
            return;
        }
        for (const auto& e : fs::recursive_directory_iterator(srcDir)) {
            std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
                continue;
            }
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            files_.emplace_back("src/" + fs::relative(e.path(), srcDir).generic_string(),
                                text.str());
        }
        std::sort(files_.begin(), files_.end());
    }

    // The files that spell `name` as a string: a row, a constant, a lookup.
    std::vector<std::string> spelling(const std::string& name) const {
        return matching([&](const std::string& text) {
            return text.find('"' + name + '"') != std::string::npos;
        });
    }

    // The files that set a field of the game state, or name it in a row.
    std::vector<std::string> setting(const std::string& field) const {
        const std::regex set("(\\.|->|\\*)" + field + "\\s*(=[^=]|\\+=)|GameState::" + field +
                             "\\b");
        return matching([&](const std::string& text) { return std::regex_search(text, set); },
                        "src/state/");
    }

private:
    template <class F> std::vector<std::string> matching(F has, std::string_view skip = "") const {
        std::vector<std::string> out;
        for (const auto& [path, text] : files_) {
            if ((skip.empty() || path.rfind(skip, 0) != 0) && has(text)) {
                out.push_back(path);
            }
        }
        return out;
    }

    std::vector<std::pair<std::string, std::string>> files_;
};

std::string list(const std::vector<std::string>& paths) {
    std::string out;
    for (const std::string& p : paths) {
        out += (out.empty() ? "" : ", ") + ("`" + p + "`");
    }
    return out.empty() ? "-" : out;
}

std::string code(std::string_view s) {
    return "`" + std::string(s) + "`";
}

std::string demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

const char* groupName(state::GameState::Group g) {
    using G = state::GameState::Group;
    switch (g) {
    case G::Run:
        return "the running game";
    case G::Completion:
        return "the completion record";
    case G::Taken:
        return "picked up";
    case G::Hit:
        return "used on its target";
    case G::Progress:
        return "progress, clue or lock";
    case G::Cycle:
        return "a hinged fixture's cycle";
    case G::Guard:
        return "once-only guard";
    }
    return "";
}

void stateTable(std::ostringstream& out, const SourceIndex& src) {
    out << "## The game state\n\n"
           "`state::GameState` (src/state/game_state.h) holds them all; scripts read and set them "
           "by the text name (`expect flag bowl_Taken true`, `set flag two true`). The last "
           "column names the files that set the field or name it in a row.\n\n"
           "| text name | C++ field | what it is | set or named by |\n|---|---|---|---|\n";
    for (const state::GameState::Field& f : state::GameState::fields()) {
        out << "| " << code(f.name) << " | " << code(f.memberName) << " | " << groupName(f.group)
            << " | " << list(src.setting(std::string(f.memberName))) << " |\n";
    }
    out << "\n";
}

void classTable(std::ostringstream& out, const engine::ClipLibrary& library,
                const SourceIndex& src) {
    std::map<std::string, const GameClass*> played;
    for (const GameClass& c : gameClasses()) {
        played[c.name] = &c;
    }
    out << "## Clip classes\n\n"
           "Every clip class of the library, the C++ class that plays it (none: it only stands "
           "on the frame it is shown at, as the library draws it), the library file that holds "
           "it and the source files that name it.\n\n"
           "| class | played by | library file | named in |\n|---|---|---|---|\n";
    for (const std::string& name : library.classNames()) {
        std::string by = "-";
        if (auto it = played.find(name); it != played.end()) {
            std::shared_ptr<engine::Clip> clip = it->second->make();
            if (const engine::Clip* made = clip.get()) {
                by = code(demangled(typeid(*made)));
            }
        }
        const engine::ClipClassData* data = library.classData(name);
        std::string file = data ? fs::path(data->sourceFile).filename().string() : "";
        out << "| " << code(name) << " | " << by << " | " << code(file) << " | "
            << list(src.spelling(name)) << " |\n";
    }
    out << "\n";
}

// The names in an instance path "[FRAME:]a.b@2.c": a, b, c.
std::vector<std::string> segments(const std::string& path) {
    std::string rest = path.substr(path.find(':') == std::string::npos ? 0 : path.find(':') + 1);
    std::vector<std::string> out;
    std::stringstream parts(rest);
    for (std::string part; std::getline(parts, part, '.');) {
        out.push_back(part.substr(0, part.find('@')));
    }
    return out;
}

void instanceTables(std::ostringstream& out, const SourceIndex& src) {
    std::map<std::string, std::set<std::string>> classesOf;
    std::map<std::string, std::string> labelsOf;
    for (const assets::ClassNeeds& n : gameNeeds()) {
        for (const std::string& path : n.instances) {
            for (const std::string& name : segments(path)) {
                classesOf[name].insert(n.className);
            }
        }
        for (const auto& [label, frame] : n.labels) {
            std::string& l = labelsOf[n.className];
            l += (l.empty() ? "" : ", ") +
                 code(label + (frame ? " at " + std::to_string(frame) : ""));
        }
    }
    out << "## Instance names the code relies on\n\n"
           "Every instance name that a game class needs to find in its clip class (start-up "
           "refuses a library without it), the classes it stands in, and the source files that "
           "spell it: the constant or the row the code reaches it by.\n\n"
           "| instance | in classes | named in |\n|---|---|---|\n";
    for (const auto& [name, classes] : classesOf) {
        std::string in;
        for (const std::string& c : classes) {
            in += (in.empty() ? "" : ", ") + code(c);
        }
        out << "| " << code(name) << " | " << in << " | " << list(src.spelling(name)) << " |\n";
    }
    out << "\n## Frame labels the code relies on\n\n"
           "| class | labels, and the frame each must be on |\n|---|---|\n";
    for (const auto& [cls, labels] : labelsOf) {
        out << "| " << code(cls) << " | " << labels << " |\n";
    }
    out << "\n";
}

void pictureTable(std::ostringstream& out, const engine::ClipLibrary& library,
                  const SourceIndex& src) {
    std::map<std::string, std::set<std::string>> shownBy;
    for (const std::string& name : library.classNames()) {
        for (const engine::Span& s : library.classData(name)->spans) {
            if (const auto* art = std::get_if<engine::ArtRef>(&s.content)) {
                shownBy[art->artId].insert(name);
            }
        }
    }
    out << "## Pictures\n\n"
           "Each picture of assets/art/ (`<id>.svg`), the clip classes that show it, and the "
           "source files that name it (a row that draws it).\n\n"
           "| picture | shown by | named in |\n|---|---|---|\n";
    for (const auto& [id, classes] : shownBy) {
        std::string by;
        for (const std::string& c : classes) {
            by += (by.empty() ? "" : ", ") + code(c);
        }
        out << "| " << code(id) << " | " << by << " | " << list(src.spelling(id)) << " |\n";
    }
    out << "\n";
}

void soundTable(std::ostringstream& out, const SourceIndex& src) {
    out << "## Sounds\n\n"
           "Each sound of assets/sounds/ by its id, and the files that play it.\n\n"
           "| sound | played in |\n|---|---|\n";
    for (const char* id : {"bg", "collect", "door", "fix", "change", "puzsound", "tool", "click"}) {
        out << "| " << code(id) << " | " << list(src.spelling(id)) << " |\n";
    }
    out << "\n";
}

} // namespace

std::string namesDoc(const engine::ClipLibrary& library, const fs::path& srcDir) {
    SourceIndex src(srcDir);
    std::ostringstream out;
    out << "# Names: from the art, the library and the scripts to the code\n\n"
           "<!-- Made by lockroom-library (`./dev library`) from the game's tables and its "
           "sources; do not edit by hand. -->\n\n"
           "The pictures, the asset library and the play scripts name things the way the "
           "room's original tables did: clip classes such as `Sym312456bol1_87`, instance names "
           "such as `speedControl` or `m21`, frame labels such as `a3`, flags such as `gg`. The "
           "code keeps those names as data (a row, or a named constant of the class that looks "
           "it up) and gives its own identifiers names that say what they do. These tables lead "
           "from the one to the other. docs/architecture.md says how the pieces fit.\n\n";
    stateTable(out, src);
    classTable(out, library, src);
    instanceTables(out, src);
    pictureTable(out, library, src);
    soundTable(out, src);
    return out.str();
}

} // namespace game
