#include "scene_library.h"

#include "room/room_data.h"
#include "scene/pickup.h"
#include "scene/views.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string_view>

namespace game {

namespace {

using room::Indicator;
using scene::ViewKind;

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string str(std::string_view s) {
    return std::string(s);
}

struct At {
    double x = 0, y = 0;
};

// The attributes every element of the library writes the same way.
std::string place(At at) {
    return (at.x != 0 || at.y != 0) ? " x=\"" + num(at.x) + "\" y=\"" + num(at.y) + "\"" : "";
}

std::string art(std::string_view src, std::string_view frames = "", At at = {},
                std::optional<double> size = {}, std::string_view name = "") {
    std::string a = "<art src=\"" + str(src) + "\"";
    if (!name.empty()) {
        a += " name=\"" + str(name) + "\"";
    }
    if (!frames.empty()) {
        a += " frames=\"" + str(frames) + "\"";
    }
    a += place(at);
    if (size) {
        a += " w=\"" + num(*size) + "\" h=\"" + num(*size) + "\"";
    }
    return a + "/>";
}

std::string clip(std::string_view cls, std::string_view name = "", std::string_view frames = "",
                 At at = {}, std::string_view extra = "") {
    std::string c = "<clip class=\"" + str(cls) + "\"";
    if (!name.empty()) {
        c += " name=\"" + str(name) + "\"";
    }
    if (!frames.empty()) {
        c += " frames=\"" + str(frames) + "\"";
    }
    return c + place(at) + str(extra) + "/>";
}

struct TextStyle {
    double size;
    std::string_view color = "#FFF4DC";
    std::string_view name = "";
    std::string_view frames = "";
};

std::string text(std::string_view body, engine::Rect r, const TextStyle& st) {
    std::string t = "<text";
    if (!st.name.empty()) {
        t += " name=\"" + str(st.name) + "\"";
    }
    if (!st.frames.empty()) {
        t += " frames=\"" + str(st.frames) + "\"";
    }
    t += " x=\"" + num(r.x) + "\" y=\"" + num(r.y) + "\" w=\"" + num(r.w) + "\" h=\"" + num(r.h) +
         "\" size=\"" + num(st.size) + "\" color=\"" + str(st.color) +
         "\" align=\"center\" bold=\"true\"";
    return body.empty() ? t + "/>" : t + ">" + str(body) + "</text>";
}

std::string layer(std::string_view name, const std::string& body) {
    return "<layer name=\"" + str(name) + "\">" + body + "</layer>";
}

class Writer {
public:
    void line(const std::string& s) { lines_.push_back(s); }
    std::string file() const {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Made by "
                          "lockroom-library from the room's rows; change them there. -->\n"
                          "<library>\n";
        for (size_t i = 0; i < lines_.size(); ++i) {
            out += lines_[i] + (i + 1 < lines_.size() ? "\n" : "");
        }
        return out + "\n</library>\n";
    }

private:
    std::vector<std::string> lines_;
};

std::map<std::string_view, int> frameOfView() {
    std::map<std::string_view, int> f;
    int n = 2;
    for (const scene::ViewInfo& v : scene::views()) {
        f[v.label] = n++;
    }
    return f;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string wallPicture(const room::WallObject& o) {
    return "wall_" + str(o.wall) + "_" + str(o.object);
}

void drawnClip(Writer& w, const room::DrawnClip& d) {
    std::string frames = d.frames > 1 ? " frames=\"" + std::to_string(d.frames) + "\"" : "";
    w.line("  <clip name=\"" + str(d.clipClass) + "\"" + frames + ">");
    for (const room::PictureLayer& l : d.layers) {
        std::string body;
        for (const room::Picture& p : l.pictures) {
            if (p.keys.empty()) {
                body += art(p.src, p.frames);
                continue;
            }
            body += "<art src=\"" + str(p.src) + "\" frames=\"" + str(p.frames) + "\">";
            for (const room::Keyframe& k : p.keys) {
                body += "<key frame=\"" + std::to_string(k.frame) + "\"" +
                        (k.scaleX != 1 ? " sx=\"" + num(k.scaleX) + "\"" : "") + "/>";
            }
            body += "</art>";
        }
        w.line("    " + layer(l.name, body));
    }
    if (!d.tapAreas.empty()) {
        std::string body;
        for (const room::TapArea& t : d.tapAreas) {
            body += clip("Hotspot", t.name, t.frames, {},
                         " sx=\"" + num(t.scaleX) + "\" sy=\"" + num(t.scaleY) + "\"");
        }
        w.line("    " + layer("button", body));
    }
    w.line("  </clip>");
}

std::string sceneXml() {
    const auto frame = frameOfView();
    auto at = [&](std::string_view view) { return std::to_string(frame.at(view)); };
    const int last = static_cast<int>(scene::views().size()) + 1;
    const std::string everyView = "2-" + std::to_string(last);
    Writer w;
    w.line("  <!-- A transparent tap area; instances are scaled to the rectangle they cover. -->");
    w.line("  <clip name=\"Hotspot\"><layer name=\"area\"><shape kind=\"rect\" w=\"100\" "
           "h=\"100\"/></layer></clip>");
    w.line("  <clip name=\"Empty\"/>");
    for (auto [cls, pic] : {std::pair{"LeftArrow", "ui_arrow_left"},
                            {"RightArrow", "ui_arrow_right"},
                            {"DownArrow", "ui_arrow_down"},
                            {"ReturnButton", "ui_return"},
                            {"ViewCloseButton", "ui_close"},
                            {"BarLeftArrow", "bar_arrow_left"},
                            {"BarRightArrow", "bar_arrow_right"}}) {
        w.line("  <clip name=\"" + str(cls) + "\">" + layer("art", art(pic)) + "</clip>");
    }
    // Pictures of the walls that change with the game.
    for (const room::WallObject& o : room::wallObjects()) {
        if (o.clipClass.empty()) {
            continue;
        }
        std::string pics = o.indicator == Indicator::TwoState
                               ? art(wallPicture(o), "1") + art(wallPicture(o) + "_on", "2")
                               : art(wallPicture(o));
        std::string frames = o.indicator == Indicator::TwoState ? " frames=\"2\"" : "";
        w.line("  <clip name=\"" + str(o.clipClass) + "\"" + frames + ">" + layer("art", pics) +
               "</clip>");
    }
    // Objects lying in the close-ups and their holders.
    for (const room::LooseObject& l : room::looseObjects()) {
        const scene::PickupRow* p = scene::pickupFor(l.object);
        w.line("  <clip name=\"Obj_" + str(l.object) + "\">" +
               layer("art", art(l.picture, "", {-l.size / 2, -l.size / 2}, l.size)) + "</clip>");
        if (!p->holder.empty()) {
            w.line("  <clip name=\"" + str(p->holder) + "\">" +
                   layer("item",
                         clip("Obj_" + str(l.object), l.object, "", {l.centre.x, l.centre.y})) +
                   "</clip>");
        }
        if (!l.container.empty()) {
            w.line("  <clip name=\"" + str(l.container) + "\">" +
                   layer("holder", clip(p->holder, "holder")) + "</clip>");
        }
    }
    // The clips of the room drawn from pictures, and the wrappers they stand in.
    for (const room::DrawnClip& d : room::drawnClips()) {
        drawnClip(w, d);
        for (const room::Placement& p : room::placements()) {
            if (p.clipClass == d.clipClass && !p.wrapper.empty()) {
                w.line("  <clip name=\"" + str(p.wrapper) + "\">" +
                       layer(p.inner, clip(p.clipClass, p.inner, "", {p.at.x, p.at.y})) +
                       "</clip>");
            }
        }
    }
    w.line("  <clip name=\"ClockPlate\">" + layer("plate", art("ui_clock")) + "</clip>");

    w.line("");
    w.line("  <!-- The game scene: frame 1 starts a game; every other frame is one view of the "
           "room. -->");
    w.line("  <clip name=\"Sym312456bol1_87\" frames=\"" + std::to_string(last) + "\">");
    for (const scene::ViewInfo& v : scene::views()) {
        w.line("    <label name=\"" + str(v.label) + "\" frame=\"" + at(v.label) + "\"/>");
    }
    w.line("    <layer name=\"views\">");
    for (const scene::ViewInfo& v : scene::views()) {
        w.line("      " + art(v.backdrop, at(v.label)));
    }
    w.line("    </layer>");
    w.line("    <layer name=\"wall objects\">");
    for (const room::WallObject& o : room::wallObjects()) {
        w.line("      " + (o.clipClass.empty()
                               ? art(wallPicture(o), at(o.wall), {o.area.x, o.area.y})
                               : clip(o.clipClass, "", at(o.wall), {o.area.x, o.area.y})));
    }
    for (const room::Placement& p : room::placements()) {
        if (scene::view(p.view)->kind == ViewKind::Wall) {
            w.line("      " + (p.wrapper.empty()
                                   ? clip(p.clipClass, p.name, at(p.view), {p.at.x, p.at.y})
                                   : clip(p.wrapper, p.name, at(p.view))));
        }
    }
    w.line("    </layer>");
    w.line("    <layer name=\"contents\">");
    for (const room::LooseObject& l : room::looseObjects()) {
        const scene::PickupRow* p = scene::pickupFor(l.object);
        if (p->holder.empty()) {
            w.line("      " +
                   clip("Obj_" + str(l.object), l.object, at(p->view), {l.centre.x, l.centre.y}));
        } else {
            w.line("      " + clip(l.container.empty() ? p->holder : l.container, "", at(p->view)));
        }
    }
    for (const room::Placement& p : room::placements()) {
        if (scene::view(p.view)->kind != ViewKind::Wall) {
            w.line("      " + (p.wrapper.empty()
                                   ? clip(p.clipClass, p.name, at(p.view), {p.at.x, p.at.y})
                                   : clip(p.wrapper, p.name, at(p.view))));
        }
    }
    w.line("    </layer>");
    w.line("    <layer name=\"clues\">");
    w.line("      <!-- The necklace of the picture spells its word, one letter per bead. -->");
    const engine::Point beads[] = {{190, 110}, {250, 173}, {310, 214}, {370, 235},
                                   {430, 235}, {490, 214}, {550, 173}, {610, 110}};
    const std::string_view word = "NECKLACE";
    for (size_t i = 0; i < word.size(); ++i) {
        w.line("      " + text(word.substr(i, 1), {beads[i].x - 20, beads[i].y - 20, 40, 40},
                               {30, "#5E3A1A", "", at("f11")}));
    }
    w.line("    </layer>");
    w.line("    <layer name=\"hotspots\">");
    for (const room::WallObject& o : room::wallObjects()) {
        if (!o.hotspot.empty()) {
            w.line("      " +
                   clip("Hotspot", o.hotspot, at(o.wall), {o.area.x, o.area.y},
                        " sx=\"" + num(o.area.w / 100) + "\" sy=\"" + num(o.area.h / 100) + "\""));
        }
    }
    w.line("    </layer>");
    w.line("    <layer name=\"navigation\">");
    w.line("      " + clip("LeftArrow", "leftbtn", everyView, {8, 160}));
    w.line("      " + clip("RightArrow", "rightbtn", everyView, {736, 160}));
    w.line("      " + clip("DownArrow", "downbtn", everyView, {360, 334}));
    for (const scene::ViewInfo& v : scene::views()) {
        if (v.kind == ViewKind::Returning) {
            w.line("      " + clip("ReturnButton", v.returnButton, at(v.label), {360, 334}));
        }
    }
    for (const scene::ViewInfo& v : scene::views()) {
        if (v.kind == ViewKind::Inspection) {
            w.line("      " + clip("ViewCloseButton", "closebtn", at(v.label), {730, 14}));
        }
    }
    w.line("    </layer>");
    w.line("    <layer name=\"clock\">");
    w.line("      " + clip("ClockPlate", "", "", {330, 4}, " mouse=\"false\""));
    w.line("      " + text("00:00", {340, 8, 120, 32}, {22, "#FFF4DC", "times"}));
    w.line("    </layer>");
    w.line("    <layer name=\"bar\">");
    w.line("      " + clip("RefMarker", "refInvMc", "", {150, 400}, " visible=\"false\""));
    w.line("      " + clip("Empty", "invmc", "", {}, " visible=\"false\""));
    w.line("      " + clip("InventoryBar", "speedControl", "", {150, 400}));
    w.line("      " + clip("BarLeftArrow", "Larrow", "", {160, 410}));
    w.line("      " + clip("BarRightArrow", "Rarrow", "", {600, 410}));
    w.line("      " + clip("HelpButton", "helpBut", "", {28, 401}, " visible=\"false\""));
    w.line("    </layer>");
    w.line("    <layer name=\"help\">");
    w.line("      " + clip("HelpMenu", "HelpMc"));
    w.line("      " + clip("InstructionsPanel", "instMc", "", {0, -470}));
    w.line("      " + clip("CategoryChooser", "catMc", "", {0, 600}));
    w.line("      " + clip("xxxxxxxxxxxx4_265", "moreMc", "", {0, -600}));
    w.line("      " + clip("jillaale219copy2_238", "wthrough1"));
    w.line("      " + clip("Empty", "vidLoader"));
    w.line("    </layer>");
    w.line("  </clip>");
    return w.file();
}

std::string itemsXml() {
    Writer w;
    w.line("  <!-- The inventory bar: its picture, the help button and one slot clip per item. "
           "-->");
    w.line("  <clip name=\"InventoryBar\">");
    w.line("    " + layer("background", art("bar_bg", "", {-150, 0}, {}, "invBg")));
    w.line("    " + layer("help", clip("HelpButton", "helpBut", "", {-122, 1})));
    w.line("    <layer name=\"slots\">");
    for (const room::SlotRow& s : room::slots()) {
        w.line("      " + clip("Slot" + str(s.name), s.name));
    }
    w.line("    </layer>");
    w.line("  </clip>");
    w.line("  <clip name=\"HelpButton\">" +
           layer("art", art("btn_round") + art("icon_help", "", {8, 8})) + "</clip>");
    for (const room::SlotRow& s : room::slots()) {
        std::vector<std::string> pics;
        for (std::string_view p : s.pictures) {
            pics.push_back(str(p));
        }
        if (pics.empty()) {
            pics.push_back("item_" + lower(s.name));
        }
        std::string body;
        for (size_t i = 0; i < pics.size(); ++i) {
            body += art(pics[i], pics.size() > 1 ? std::to_string(i + 1) : "", {-32, -32});
        }
        std::string parts;
        for (const room::SlotPart& p : s.parts) {
            parts += art(p.picture, p.frame ? std::to_string(p.frame) : "", {p.at.x, p.at.y},
                         p.size, p.name);
        }
        std::string frames =
            pics.size() > 1 ? " frames=\"" + std::to_string(pics.size()) + "\"" : "";
        w.line("  <clip name=\"Slot" + str(s.name) + "\"" + frames + ">" + layer("art", body) +
               (parts.empty() ? "" : layer("parts", parts)) + "</clip>");
    }
    return w.file();
}

} // namespace

std::vector<LibraryFile> sceneLibrary() {
    return {{"scene.xml", sceneXml()}, {"items.xml", itemsXml()}};
}

} // namespace game
