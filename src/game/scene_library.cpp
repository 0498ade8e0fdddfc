/*
 * Turns the tables that describe the room into two XML texts, scene.xml and items.xml. Small
 * helpers write one element each as a string, and larger functions join these into clips and
 * layers and append them to a Writer. The scene text first defines the clips and then one large
 * scene clip that places them by class name, so a class name must be spelled alike where it is
 * defined and where it is placed. SceneFrames gives each view a frame of that clip, and an element
 * belongs to a view by carrying its frame. Order matters throughout: what is written later in a
 * clip lies above what came before.
 */
#include "scene_library.h"

#include "room_assembly.h"

#include "puzzles/letter_lock.h"
#include "scene/pickup.h"
#include "scene/scene_clip.h"
#include "scene/scene_layout.h"
#include "scene/views.h"

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace game {

namespace {

using rows::Indicator;
using scene::ViewKind;

// The %g format keeps six significant digits and drops trailing zeros, so 40.0 becomes "40" and
// 0.08 stays "0.08". A number of a million or more would come out with an exponent, as 1234567
// gives "1.23457e+06".
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Copies the view into an owning string, so that it can be joined with + and no longer depends on
// the storage it came from.
std::string str(std::string_view s) {
    return std::string(s);
}

// The default is the origin, which place() leaves unwritten.
struct At {
    double x = 0, y = 0;
};

// The attributes every element of the library writes the same way.
std::string place(At at) {
    // Both coordinates are written as soon as one of them is not zero, so {-4, 0} gives x="-4"
    // y="0". At the origin neither is, so a reader of the XML has to take a missing position as 0,
    // 0.
    return (at.x != 0 || at.y != 0) ? " x=\"" + num(at.x) + "\" y=\"" + num(at.y) + "\"" : "";
}

// An empty name, empty frames or a missing size leaves its attribute out. The size is one number
// used for both w and h, so this helper suits square pictures; item() writes its own tag for
// pictures whose sides differ.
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

// The extra text is pasted in as it stands behind the position, so it must begin with a space and
// hold complete attributes, such as " sx=\"2\"".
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

// The string members are views and own nothing. A style built inside the call to text() may point
// at a temporary such as the result of at.of(), because that lives until the call's full
// expression ends; a style kept in a variable may not.
struct TextStyle {
    double size;
    std::string_view color = "#FFF4DC";
    std::string_view name = "";
    std::string_view frames = "";
};

// Centring and bold type are fixed here. Text that needs another alignment goes through item(),
// which takes it from its row.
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

// The body is finished XML, usually several elements joined without line breaks, and is not
// altered here.
std::string layer(std::string_view name, const std::string& body) {
    return "<layer name=\"" + str(name) + "\">" + body + "</layer>";
}

// Collects lines in the order they are given, which becomes the order in the XML. Opening and
// closing tags go in as separate lines, so each function that opens a layer or clip must also
// close it.
class Writer {
public:
    void line(const std::string& s) { lines_.push_back(s); }
    std::string file() const {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Made by "
                          "lockroom-library from the room's rows; change them there. -->\n"
                          "<library>\n";
        // Line breaks go between the lines but not after the last one, since the closing tag below
        // brings its own.
        for (size_t i = 0; i < lines_.size(); ++i) {
            out += lines_[i] + (i + 1 < lines_.size() ? "\n" : "");
        }
        return out + "\n</library>\n";
    }

private:
    std::vector<std::string> lines_;
};

// The inner cast matters because tolower is undefined for negative values, which a plain char can
// hold for bytes outside ASCII.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Joins wall and object, so wall "a" with object "b" gives "wall_a_b". A two-state object has a
// second picture of the same name with "_on" added.
std::string wallPicture(const rows::WallObject& o) {
    return "wall_" + str(o.wall) + "_" + str(o.object);
}

// A key writes just the values its row has set, so a channel that a key leaves open is absent from
// it, which is not the same as being zero. The keys keep the order of the rows.
std::string keys(const std::vector<rows::Keyframe>& ks) {
    std::string out;
    for (const rows::Keyframe& k : ks) {
        out += "<key frame=\"" + std::to_string(k.frame) + "\"";
        if (k.x) {
            out += " x=\"" + num(*k.x) + "\"";
        }
        if (k.y) {
            out += " y=\"" + num(*k.y) + "\"";
        }
        if (k.scaleX) {
            out += " sx=\"" + num(*k.scaleX) + "\"";
        }
        if (k.scaleY) {
            out += " sy=\"" + num(*k.scaleY) + "\"";
        }
        if (k.alpha) {
            out += " alpha=\"" + num(*k.alpha) + "\"";
        }
        if (k.rotation) {
            out += " rot=\"" + num(*k.rotation) + "\"";
        }
        out += "/>";
    }
    return out;
}

// Gathers the sockets that sit on one clip class. A socket appears on its holder with its own
// class and on the holder's twin with its twin class, under the same instance name and at the same
// place. The result is empty when the class holds none, and callers then write no layer.
std::string socketsOf(std::string_view holderClass, std::string_view frames) {
    std::string body;
    for (const room::Socket& k : room::sockets()) {
        if (k.holder == holderClass) {
            body += clip(k.clipClass, k.instance, frames, {k.at.x, k.at.y});
        } else if (!k.twinHolder.empty() && k.twinHolder == holderClass) {
            body += clip(k.twinClass, k.instance, frames, {k.at.x, k.at.y});
        }
    }
    return body;
}

// A key on the item's own first frame gives its starting values instead.
std::string item(const rows::Item& given) {
    using K = rows::Item::Kind;
    // Works on a copy because the first key may be erased below, while the row itself must stay as
    // it is.
    rows::Item it = given;
    std::string extra;
    // The first frame is the number before the dash: "12-30" gives 12. Without a dash, find
    // returns npos and the whole text is read, so "7" gives 7; with no frames the item starts at
    // frame 1. Text that does not begin with a number makes stoi throw.
    int first = it.frames.empty() ? 1 : std::stoi(str(it.frames.substr(0, it.frames.find('-'))));
    // Looks at the front key alone, so the keys of a row must be in frame order. With frames
    // "12-30", a key at 12 is folded into the starting values, while one at 15 stays a key.
    if (!it.keys.empty() && it.keys.front().frame == first) {
        const rows::Keyframe k = it.keys.front();
        it.keys.erase(it.keys.begin());
        // What the key leaves open keeps the item's own value, so a key that sets x alone still
        // starts at the item's y.
        it.at = {k.x.value_or(it.at.x), k.y.value_or(it.at.y)};
        it.scale = {k.scaleX.value_or(it.scale.x), k.scaleY.value_or(it.scale.y)};
        if (k.alpha) {
            extra += " alpha=\"" + num(*k.alpha) + "\"";
        }
    }
    if (it.scale.x != 1 || it.scale.y != 1) {
        extra += " sx=\"" + num(it.scale.x) + "\" sy=\"" + num(it.scale.y) + "\"";
    }
    if (!it.takesInput) {
        extra += " mouse=\"false\"";
    }
    std::string open;
    switch (it.kind) {
    case K::Art:
        open = "<art src=\"" + str(it.source) + "\"" +
               (it.name.empty() ? "" : " name=\"" + str(it.name) + "\"") +
               (it.frames.empty() ? "" : " frames=\"" + str(it.frames) + "\"") +
               place({it.at.x, it.at.y}) +
               (it.size ? " w=\"" + num(it.size->x) + "\" h=\"" + num(it.size->y) + "\"" : "") +
               extra;
        return it.keys.empty() ? open + "/>" : open + ">" + keys(it.keys) + "</art>";
    case K::Clip:
        // No size is written for a clip; its sx and sy in the extra attributes scale it instead.
        open = "<clip class=\"" + str(it.source) + "\"" +
               (it.name.empty() ? "" : " name=\"" + str(it.name) + "\"") +
               (it.frames.empty() ? "" : " frames=\"" + str(it.frames) + "\"") +
               place({it.at.x, it.at.y}) + extra;
        return it.keys.empty() ? open + "/>" : open + ">" + keys(it.keys) + "</clip>";
    case K::Text: {
        // A text whose row gives no size gets a box 100 wide and 20 high.
        engine::Point box = it.size.value_or(engine::Point{100, 20});
        std::string t = "<text" + (it.name.empty() ? "" : " name=\"" + str(it.name) + "\"") +
                        (it.frames.empty() ? "" : " frames=\"" + str(it.frames) + "\"") + " x=\"" +
                        num(it.at.x) + "\" y=\"" + num(it.at.y) + "\" w=\"" + num(box.x) +
                        "\" h=\"" + num(box.y) + "\" size=\"" + num(it.textSize) + "\" color=\"" +
                        str(it.color) + "\" align=\"" + str(it.align) + "\"" +
                        (it.bold ? " bold=\"true\"" : "") + (it.input ? " input=\"true\"" : "") +
                        extra;
        return it.text.empty() ? t + "/>" : t + ">" + str(it.text) + "</text>";
    }
    }
    return "";
}

// A clip of one frame carries no frame count. Labels come first, then the layers from bottom to
// top, and the sockets last so that they lie over the drawing.
void drawnClip(Writer& w, const rows::DrawnClip& d) {
    std::string frames = d.frames > 1 ? " frames=\"" + std::to_string(d.frames) + "\"" : "";
    w.line("  <clip name=\"" + str(d.clipClass) + "\"" + frames + ">");
    for (const rows::Label& l : d.labels) {
        w.line("    <label name=\"" + str(l.name) + "\" frame=\"" + std::to_string(l.frame) +
               "\"/>");
    }
    for (const rows::Layer& l : d.layers) {
        std::string body;
        for (const rows::Item& it : l.items) {
            body += item(it);
        }
        w.line("    " + layer(l.name, body));
    }
    if (std::string sockets = socketsOf(d.clipClass, ""); !sockets.empty()) {
        w.line("    " + layer("sockets", sockets));
    }
    w.line("  </clip>");
}

std::string placed(const rows::Placement& p, const std::string& frame) {
    // The wrapper's definition, written by drawnClips(), already holds the clip at its position.
    // The wrapper therefore goes in at the origin; giving the position again here would move the
    // clip twice.
    if (!p.wrapper.empty()) {
        return clip(p.wrapper, p.name, frame);
    }
    std::string extra;
    if (p.scale.x != 1 || p.scale.y != 1) {
        extra += " sx=\"" + num(p.scale.x) + "\" sy=\"" + num(p.scale.y) + "\"";
    }
    if (!p.takesInput) {
        extra += " mouse=\"false\"";
    }
    return clip(p.clipClass, p.name, frame, {p.at.x, p.at.y}, extra);
}

// A run of one frame is written as a single number: 5 to 5 gives "5", 2 to 5 gives "2-5".
std::string range(int first, int last) {
    return first == last ? std::to_string(first)
                         : std::to_string(first) + "-" + std::to_string(last);
}

// The leaf of a fixture, closed and open, as the keys of its runs.
rows::Keyframe leafKey(const room::HingedFixture& f, int frame, bool open) {
    // The closed leaf fills the doorway at full scale. Each motion below changes only what differs
    // when open, so a motion that leaves x or y alone keeps that edge in place.
    const engine::Rect& o = f.doorway;
    rows::Keyframe k{frame, 1, 1, o.x, o.y};
    if (!open) {
        return k;
    }
    // An open leaf shrinks to 8 percent instead of to nothing, so that a thin edge of it stays in
    // sight.
    constexpr double kEdgeOn = 0.08;
    switch (f.motion) {
    case room::Motion::SwingLeft:
        k.scaleX = kEdgeOn;
        break;
    case room::Motion::SwingRight:
        // Scaling shrinks the leaf towards its left edge, so x has to move for the right edge to
        // stay on its hinge. A doorway at x 100 and 200 wide gives x 284 and width 16, which still
        // ends at 300.
        k.scaleX = kEdgeOn;
        k.x = o.x + o.w * (1 - kEdgeOn);
        break;
    case room::Motion::LiftUp:
        k.scaleY = kEdgeOn;
        break;
    case room::Motion::SlideDown:
        // The leaf grows by 6 percent and moves left by 3 percent of the width, which keeps it
        // centred: 200 wide becomes 212, reaching 6 past each side. It drops by 95 percent of the
        // doorway's height.
        k.scaleX = 1.06;
        k.scaleY = 1.06;
        k.x = o.x - o.w * 0.03;
        k.y = o.y + o.h * 0.95;
        break;
    }
    return k;
}

// The fixture, or its twin, in the view's space: the inside, the content, the leaf that
// swings over them, the sockets on the closed leaf and the tap targets of each state.
void fixtureClip(Writer& w, const room::HingedFixture& f, bool twin) {
    // Frame 1 is the closed start, a2 to a3 the opening, a3 the open rest, a4 to a5 the closing
    // and a5 closed again. The twin shares a2 but has its own later frames, so the code below must
    // use the local a3, a4 and a5 wherever it also serves the twin.
    const room::HingeFrames& fr = f.frames;
    int a2 = fr.a2;
    int a3 = twin ? room::twinFrame(f, room::HingeFrame::Open) : fr.a3;
    int a4 = twin ? room::twinFrame(f, room::HingeFrame::Closing) : fr.a4;
    int a5 = twin ? room::twinFrame(f, room::HingeFrame::ClosedAgain) : fr.a5;
    const engine::Rect& o = f.doorway;
    std::string n = std::to_string(f.number);
    std::string tag = "d" + n;
    w.line("  <clip name=\"" + str(twin ? f.twinClass : f.clipClass) + "\" frames=\"" +
           std::to_string(a5) + "\">");
    if (f.unlockRelease) {
        w.line("    <label name=\"a6\" frame=\"2\"/>");
    }
    // Both clips carry the same label names on their own frames, so a jump by label reaches the
    // same state in either, though the frame numbers may differ.
    for (auto [label, frame] : {std::pair{"a2", a2}, {"a3", a3}, {"a4", a4}, {"a5", a5}}) {
        w.line("    <label name=\"" + str(label) + "\" frame=\"" + std::to_string(frame) + "\"/>");
    }
    w.line("    " + layer("inside", art("fixture_" + n + "_inside", "", {o.x, o.y})));
    At c{f.contentAt.x, f.contentAt.y};
    // The content lies inside while the leaf moves. At rest in "a3" it lies above the
    // sockets, where the fixture offers it for pickup above its tap targets; a twin shows
    // the same picture in the same order.
    w.line("    " + layer("content inside", clip(f.contentIndicator, "", range(a2, a3 - 1), c) +
                                                clip(f.contentIndicator, "", range(a4, a5), c)));
    // With a2, a3, a4 and a5 at 2, 10, 11 and 20, the indicator covers 2-9 and 11-20 and this
    // layer covers frame 10 alone, so the picture is never drawn twice. The fixture uses the
    // object's own clip here, the twin only the indicator's picture.
    std::string content =
        layer("content", clip(twin ? str(f.contentIndicator) : "Obj_" + str(f.content), f.content,
                              std::to_string(a3), c));
    // Equal poses at a3 and a4 hold the leaf open between the two runs. The art itself starts at
    // the doorway, which is the closed pose, so the frames before a2 need no key.
    std::vector<rows::Keyframe> ks{leafKey(f, a2, false), leafKey(f, a3, true),
                                   leafKey(f, a4, true), leafKey(f, a5, false)};
    std::string leaf = "<art src=\"fixture_" + n + "_leaf\" frames=\"1-" + std::to_string(a5) +
                       "\"" + place({o.x, o.y}) + ">" + keys(ks) + "</art>";
    // The face gets the very same keys as the leaf, so the two move as one; changing the keys of
    // one alone would pull them apart.
    if (f.face) {
        leaf += "<art src=\"fixture_" + n + "_face\" frames=\"1-" + std::to_string(a5) + "\"" +
                place({o.x, o.y}) + ">" + keys(ks) + "</art>";
    }
    w.line("    " + layer("leaf", leaf));
    if (std::vector<rows::Item> controls = fixtureControls(f); !controls.empty() && !twin) {
        std::string body;
        for (const rows::Item& it : controls) {
            body += item(it);
        }
        w.line("    " + layer("controls", body));
    }
    // What was set into the sockets stays there, the fixture open or closed.
    if (std::string sockets = socketsOf(twin ? f.twinClass : f.clipClass, range(1, a5));
        !sockets.empty()) {
        w.line("    " + layer("sockets", sockets));
    }
    // The twin ends here, without controls or tap targets: it shows the state of the fixture but
    // is not worked by touch inside this clip.
    if (twin) {
        w.line("    " + content);
        w.line("  </clip>");
        return;
    }
    // The Hotspot clip is 100 by 100, so dividing by 100 turns a size into a scale: a doorway 240
    // wide needs sx 2.4.
    std::string scale = " sx=\"" + num(o.w / 100) + "\" sy=\"" + num(o.h / 100) + "\"";
    std::string taps;
    // Each target is on one resting frame only, so none of them is there while the leaf moves.
    // Fixture 3 gets d3open on frame 1, d3close on a3 and d3again on a5. The last is needed
    // because a fixture closed again rests on a5, not on frame 1. A fixture with another way of
    // opening gets no d3open.
    if (f.opening == room::Opening::Tap) {
        taps += clip("Hotspot", tag + "open", "1", {o.x, o.y}, scale);
    }
    taps += clip("Hotspot", tag + "close", std::to_string(fr.a3), {o.x, o.y}, scale);
    taps += clip("Hotspot", tag + "again", std::to_string(fr.a5), {o.x, o.y}, scale);
    // A keyhole without width means there is none. Its target comes after the doorway's, so it
    // lies on top where the two overlap.
    if (f.keyhole.w > 0) {
        const engine::Rect& k = f.keyhole;
        taps += clip("Hotspot", "hit", "1", {k.x, k.y},
                     " sx=\"" + num(k.w / 100) + "\" sy=\"" + num(k.h / 100) + "\"");
    }
    w.line("    " + layer("taps", taps));
    w.line("    " + content);
    w.line("  </clip>");
}

// A socket: empty at frame 1, the item dropping in over its placing run, in place at "a3".
void socketClip(Writer& w, const room::Socket& k) {
    // The origin of the clip is the socket's centre. The picture starts at 1.4 times its size and
    // is shifted to match, so it shrinks about that centre: size 64 starts at -44.8 and spans
    // 89.6, then ends at -32 and spans 64. The art begins at frame 2, which leaves frame 1 empty.
    double h = k.size / 2;
    std::string last = std::to_string(room::kSocketRest);
    w.line("  <clip name=\"" + str(k.clipClass) + "\" frames=\"" + last +
           "\"><label name=\"a3\" frame=\"" + last + "\"/>" +
           layer("item", "<art src=\"" + str(k.picture) + "\" frames=\"2-" + last + "\" x=\"" +
                             num(-h * 1.4) + "\" y=\"" + num(-h * 1.4) + "\" w=\"" + num(k.size) +
                             "\" h=\"" + num(k.size) +
                             "\" scale=\"1.4\" alpha=\"0\"><key frame=\"" + last + "\" x=\"" +
                             num(-h) + "\" y=\"" + num(-h) + "\" scale=\"1\" alpha=\"1\"/></art>") +
           "</clip>");
    if (!k.twinClass.empty()) {
        // The twin has no run of its own for the drop: its picture is on the last frame only,
        // already in its resting place.
        std::string a3 = std::to_string(k.twinA3);
        w.line("  <clip name=\"" + str(k.twinClass) + "\" frames=\"" + a3 +
               "\"><label name=\"a3\" frame=\"" + a3 + "\"/>" +
               layer("item", art(k.picture, a3, {-h, -h}, k.size)) + "</clip>");
    }
}

// Keeps the object's name in its own case, whereas itemsXml() lowers a slot's name before adding
// the same prefix.
std::string itemPicture(std::string_view object) {
    return "item_" + str(object);
}

// Where a fixture's twin stands on its wall: its doorway drawn over the wall's.
std::string twinTransform(const room::HingedFixture& f, At& at) {
    // Finds the scale and shift that carry the doorway onto the twin's. A doorway {200, 100, 200,
    // 300} and a twin's {500, 150, 50, 75} give scale 0.25 and position 450, 125, since 200 * 0.25
    // + 450 is 500. The doorway's sides must not be zero. The position comes back through the
    // parameter, so call this in a statement of its own before using it.
    double sx = f.twinDoorway.w / f.doorway.w;
    double sy = f.twinDoorway.h / f.doorway.h;
    at = {f.twinDoorway.x - f.doorway.x * sx, f.twinDoorway.y - f.doorway.y * sy};
    return " sx=\"" + num(sx) + "\" sy=\"" + num(sy) + "\"";
}

// What a view's frame is in the scene: frame 1 starts a game, the views follow in order.
class SceneFrames {
public:
    SceneFrames() {
        // Counting starts at 2 because frame 1 belongs to no view. Three views take frames 2, 3
        // and 4, which agrees with last() as their number plus one.
        int n = 2;
        for (const scene::ViewInfo& v : scene::views()) {
            frame_[v.label] = n++;
        }
    }
    // An unknown label makes at() throw std::out_of_range, so a row that names a view which does
    // not exist stops the making of the library.
    std::string of(std::string_view view) const { return std::to_string(frame_.at(view)); }
    int last() const { return static_cast<int>(scene::views().size()) + 1; }
    // Leaves out frame 1, so what stands in every view is still absent from the frame that starts
    // a game.
    std::string everyView() const { return "2-" + std::to_string(last()); }

private:
    // The keys are views into the labels of scene::views() and not copies, so those labels must
    // outlive this object.
    std::map<std::string_view, int> frame_;
};

// The small clips that many others use: tap areas, arrows, buttons.
void sharedClips(Writer& w) {
    w.line("  <!-- A transparent tap area; instances are scaled to the rectangle they cover. -->");
    w.line("  <clip name=\"Hotspot\"><layer name=\"area\"><shape kind=\"rect\" w=\"100\" "
           "h=\"100\"/></layer></clip>");
    w.line("  <clip name=\"Empty\"/>");
    // Only the first pair names its type; the loop takes the element type from it, and the other
    // braces convert to that.
    for (auto [cls, pic] : {std::pair{"LeftArrow", "ui_arrow_left"},
                            {"RightArrow", "ui_arrow_right"},
                            {"DownArrow", "ui_arrow_down"},
                            {"ReturnButton", "ui_return"},
                            {"ViewCloseButton", "ui_close"}}) {
        w.line("  <clip name=\"" + str(cls) + "\">" + layer("art", art(pic)) + "</clip>");
    }
    // The bar's arrows are narrower to the eye (40 x 60) than to the finger.
    for (auto [cls, pic] :
         {std::pair{"BarLeftArrow", "bar_arrow_left"}, {"BarRightArrow", "bar_arrow_right"}}) {
        // The tap area is 48 by 60 and starts at -4, so it reaches 4 past each side of a picture
        // 40 wide.
        w.line("  <clip name=\"" + str(cls) + "\">" + layer("art", art(pic)) +
               layer("hit", clip("Hotspot", "", "", {-4, 0}, " sx=\"0.48\" sy=\"0.6\"")) +
               "</clip>");
    }
}

// Pictures of the walls that change with the game.
void wallPictures(Writer& w) {
    // Objects without a clip class never change, so they need no clip; wallLayer() puts their
    // picture straight on the wall.
    for (const rows::WallObject& o : rows::wallObjects()) {
        if (o.clipClass.empty()) {
            continue;
        }
        // A two-state object has its plain picture on frame 1 and its "_on" picture on frame 2, so
        // moving the clip to a frame picks the state.
        std::string pics = o.indicator == Indicator::TwoState
                               ? art(wallPicture(o), "1") + art(wallPicture(o) + "_on", "2")
                               : art(wallPicture(o));
        std::string frames = o.indicator == Indicator::TwoState ? " frames=\"2\"" : "";
        w.line("  <clip name=\"" + str(o.clipClass) + "\"" + frames + ">" + layer("art", pics) +
               "</clip>");
    }
}

// Objects lying in the close-ups and their holders.
void looseObjects(Writer& w) {
    for (const rows::LooseObject& l : rows::looseObjects()) {
        // The row is used without a check, here and in contentsLayer(), so each loose object must
        // have a pickup row.
        const scene::PickupRow* p = scene::pickupFor(l.object);
        // Half the size is taken off both ways, which puts the clip's origin in the middle of the
        // picture, the point that the row's centre refers to.
        w.line("  <clip name=\"Obj_" + str(l.object) + "\">" +
               layer("art", art(l.picture, "", {-l.size / 2, -l.size / 2}, l.size)) + "</clip>");
        if (!p->holder.empty()) {
            w.line("  <clip name=\"" + str(p->holder) + "\">" +
                   layer("item",
                         clip("Obj_" + str(l.object), l.object, "", {l.centre.x, l.centre.y})) +
                   "</clip>");
        }
        // A container wraps the holder, which wraps the object, so the object is then two clips
        // deep. A row with a container therefore needs a holder as well.
        if (!l.container.empty()) {
            w.line("  <clip name=\"" + str(l.container) + "\">" +
                   layer("holder", clip(p->holder, "holder")) + "</clip>");
        }
    }
}

// The clips of the room drawn from pictures, and the wrappers they stand in.
void drawnClips(Writer& w) {
    // The namespace must be written out: the function of the same name in this unnamed namespace
    // would otherwise hide the one that returns the rows.
    for (const rows::DrawnClip& d : game::drawnClips()) {
        drawnClip(w, d);
        // One drawn clip can stand in several places, and each placement with a wrapper gets a
        // wrapper clip of its own with that position inside.
        for (const rows::Placement& p : placements()) {
            if (p.clipClass == d.clipClass && !p.wrapper.empty()) {
                w.line("  <clip name=\"" + str(p.wrapper) + "\">" +
                       layer(p.inner, clip(p.clipClass, p.inner, "", {p.at.x, p.at.y})) +
                       "</clip>");
            }
        }
    }
}

// The hinged fixtures, their twins, what they hold and the sockets on them; the clips that
// show a flag.
void fixturesAndSockets(Writer& w) {
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        double h = f.contentSize / 2;
        // This clip and the indicator below draw the same picture at the same size and offset, so
        // the content does not jump when fixtureClip() changes from one to the other at "a3".
        w.line("  <clip name=\"Obj_" + str(f.content) + "\">" +
               layer("art", art(itemPicture(f.content), "", {-h, -h}, f.contentSize)) + "</clip>");
        w.line("  <clip name=\"" + str(f.contentIndicator) + "\">" +
               layer("art", art(itemPicture(f.content), "", {-h, -h}, f.contentSize)) + "</clip>");
        fixtureClip(w, f, false);
        fixtureClip(w, f, true);
        // Inside a wrapper the fixture is named "door" and contentsLayer() names the wrapper
        // "box". A fixture without a wrapper is itself named "door" in the scene, so the path to
        // it depends on this field.
        if (!f.wrapper.empty()) {
            w.line("  <clip name=\"" + str(f.wrapper) + "\">" +
                   layer("fixture", clip(f.clipClass, "door")) + "</clip>");
        }
        // The twin's scale and position go inside the wrapper, which is why wallLayer() places the
        // wrapper itself at the origin.
        if (!f.twinWrapper.empty()) {
            At to;
            std::string scale = twinTransform(f, to);
            w.line("  <clip name=\"" + str(f.twinWrapper) + "\">" +
                   layer("fixture", clip(f.twinClass, "twin", "", to, scale)) + "</clip>");
        }
    }
    for (const room::Socket& k : room::sockets()) {
        socketClip(w, k);
    }
    for (const room::ShownWhen& sw : room::shownWhenFlag()) {
        w.line("  <clip name=\"" + str(sw.clipClass) + "\">" + layer("art", art(sw.picture)) +
               "</clip>");
    }
    for (const room::HiddenWhenTaken& hw : room::hiddenWhenTaken()) {
        double h = hw.size / 2;
        w.line("  <clip name=\"" + str(hw.clipClass) + "\">" +
               layer("art", art(hw.picture, "", {-h, -h}, hw.size)) + "</clip>");
    }
    w.line("  <clip name=\"ClockPlate\">" + layer("plate", art("ui_clock")) + "</clip>");
}

// The walls: their objects, what stands on them, the lit niche and the fixtures' twins.
void wallLayer(Writer& w, const SceneFrames& at) {
    w.line("    <layer name=\"wall objects\">");
    for (const rows::WallObject& o : rows::wallObjects()) {
        // The wall's name is looked up as a view label, so each wall in the rows must be the label
        // of a view.
        w.line("      " + (o.clipClass.empty()
                               ? art(wallPicture(o), at.of(o.wall), {o.area.x, o.area.y})
                               : clip(o.clipClass, "", at.of(o.wall), {o.area.x, o.area.y})));
    }
    for (const rows::Placement& p : placements()) {
        // Placements on walls are written here and the others by contentsLayer(). The two tests
        // are opposites, so each placement is written exactly once.
        if (scene::view(p.view)->kind == ViewKind::Wall) {
            w.line("      " + placed(p, at.of(p.view)));
        }
    }
    // A lit niche lies under the twin that stands in it.
    for (const room::ShownWhen& sw : room::shownWhenFlag()) {
        w.line("      " + clip(sw.clipClass, "", at.of(sw.view), {sw.area.x, sw.area.y}));
    }
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        At to;
        std::string scale = twinTransform(f, to);
        std::string name = "twin" + std::to_string(f.number);
        w.line("      " + (f.twinWrapper.empty() ? clip(f.twinClass, name, at.of(f.wall), to, scale)
                                                 : clip(f.twinWrapper, name, at.of(f.wall))));
    }
    w.line("    </layer>");
}

// What the close-ups hold: the loose objects, the placed clips, the fixtures.
void contentsLayer(Writer& w, const SceneFrames& at) {
    w.line("    <layer name=\"contents\">");
    for (const rows::LooseObject& l : rows::looseObjects()) {
        const scene::PickupRow* p = scene::pickupFor(l.object);
        // A free object is placed at its centre. One with a holder has that centre inside the
        // holder's clip already, so the outermost wrapper goes in at the origin.
        if (p->holder.empty()) {
            w.line("      " + clip("Obj_" + str(l.object), l.object, at.of(p->view),
                                   {l.centre.x, l.centre.y}));
        } else {
            w.line("      " +
                   clip(l.container.empty() ? p->holder : l.container, "", at.of(p->view)));
        }
    }
    for (const rows::Placement& p : placements()) {
        if (scene::view(p.view)->kind != ViewKind::Wall) {
            w.line("      " + placed(p, at.of(p.view)));
        }
    }
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        w.line("      " + clip(f.wrapper.empty() ? f.clipClass : f.wrapper,
                               f.wrapper.empty() ? "door" : "box", at.of(f.view)));
    }
    w.line("    </layer>");
}

// The necklace of the picture spells the letter lock's word, one letter per bead.
void cluesLayer(Writer& w, const SceneFrames& at) {
    w.line("    <layer name=\"clues\">");
    w.line("      <!-- The necklace of the picture spells its word, one letter per bead. -->");
    const engine::Point beads[] = {{190, 110}, {250, 173}, {310, 214}, {370, 235},
                                   {430, 235}, {490, 214}, {550, 173}, {610, 110}};
    const std::string_view word = puzzles::LetterLock::kWord;
    // Ties the beads to the word at compile time: a word of another length does not build until
    // the list has one bead per letter.
    static_assert(std::size(beads) == puzzles::LetterLock::kWord.size());
    for (size_t i = 0; i < word.size(); ++i) {
        // Each letter gets a box of 40 by 40 about its bead, so the bead at 190, 110 has its box
        // at 170, 90 and centred text lands on it.
        w.line("      " + text(word.substr(i, 1), {beads[i].x - 20, beads[i].y - 20, 40, 40},
                               {30, "#5E3A1A", "", at.of("f11")}));
    }
    w.line("    </layer>");
}

// What a finger taps of a wall object: its area, at least a fingertip each way about its
// middle, cut back where it would reach under the arrows to the walls beside.
bool meet(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not meet. hotspotArea()
    // relies on this, as it moves areas until they just touch.
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// What a finger taps of a wall object: its area, at least a fingertip each way about its
// middle (moved off a neighbour's area where that growth would reach it), cut back where it
// would reach under the arrows to the walls beside.
engine::Rect hotspotArea(const rows::WallObject& o) {
    engine::Rect r = o.area;
    // Width is settled before height, and at and size refer into r, so each later test sees the
    // area as already grown and moved.
    for (bool across : {true, false}) {
        double& at = across ? r.x : r.y;
        double& size = across ? r.w : r.h;
        // With a fingertip of 50, a width of 30 grows by 20 and the start moves back by 10, which
        // keeps the middle. A side already long enough has a growth of 0 and stays as its row
        // gives it.
        double grow = std::max(0.0, rows::kFingertip - size);
        at -= grow / 2;
        size += grow;
        for (const rows::WallObject& other : rows::wallObjects()) {
            const engine::Rect& n = other.area;
            // Skips the object itself, objects on other walls and those without a tap area. A side
            // that did not grow is not moved, so an overlap that the rows themselves contain is
            // left alone.
            if (grow == 0 || &other == &o || other.wall != o.wall || other.hotspot.empty() ||
                !meet(r, n)) {
                continue;
            }
            double start = across ? n.x : n.y, end = across ? n.right() : n.bottom();
            // The area moves and keeps its size. For an area from 90 to 140, a neighbour starting
            // at 130 pushes it back to 80, so it ends at 130; a neighbour from 60 to 100 pushes it
            // on to start at 100.
            at = start > at ? std::min(at, start - size) : std::max(at, end);
        }
    }
    // Here the area is cut and not moved, so it can end up narrower than a fingertip; the arrows
    // come first.
    for (const engine::Rect& arrow : {scene::kLeftArrowArea, scene::kRightArrowArea}) {
        if (!meet(r, arrow)) {
            continue;
        }
        if (arrow.center().x < r.center().x) {
            // The width must be set before x, because right() depends on both. An area from 20 to
            // 80 and an arrow ending at 40 give width 40 and then x 40; the other order would
            // leave the right edge at 100.
            r.w = r.right() - arrow.right();
            r.x = arrow.right();
        } else {
            r.w = arrow.x - r.x;
        }
    }
    return r;
}

void hotspotLayer(Writer& w, const SceneFrames& at) {
    w.line("    <layer name=\"hotspots\">");
    for (const rows::WallObject& o : rows::wallObjects()) {
        // An object whose row names no hotspot gets no tap area. For the others that name becomes
        // the instance name.
        if (!o.hotspot.empty()) {
            engine::Rect r = hotspotArea(o);
            w.line("      " + clip("Hotspot", o.hotspot, at.of(o.wall), {r.x, r.y},
                                   " sx=\"" + num(r.w / 100) + "\" sy=\"" + num(r.h / 100) + "\""));
        }
    }
    w.line("    </layer>");
}

// A clip of the scene's own layout, as its row places it.
std::string fixed(const scene::FixedClip& c, const SceneFrames& at) {
    // Only departures from the defaults are written: a clip that is visible and takes input gets
    // neither attribute.
    std::string extra;
    if (!c.visible) {
        extra += " visible=\"false\"";
    }
    if (!c.takesInput) {
        extra += " mouse=\"false\"";
    }
    return clip(c.clipClass, c.name, c.everyView ? at.everyView() : "", {c.at.x, c.at.y}, extra);
}

// The scene's own clips: the arrows and buttons of the views, the clock, the bar, the help
// menu and its panels.
void ownLayers(Writer& w, const SceneFrames& at) {
    // Writes the rows of one layer in table order and then lets the caller add clips above them.
    // The test before the call is needed because calling an empty std::function throws.
    auto fixedLayer = [&](std::string_view name, const std::function<void()>& more = {}) {
        w.line("    <layer name=\"" + str(name) + "\">");
        for (const scene::FixedClip& c : scene::fixedLayout()) {
            if (c.layer == name) {
                w.line("      " + fixed(c, at));
            }
        }
        if (more) {
            more();
        }
        w.line("    </layer>");
    };
    fixedLayer("navigation", [&] {
        // Views of these two kinds get a way out, and the rest get no button here. Return buttons
        // are named by their view's row, while the close buttons all share one name, each on the
        // frame of its own view.
        const scene::ViewKind kinds[] = {ViewKind::Returning, ViewKind::Inspection};
        for (ViewKind kind : kinds) {
            for (const scene::ViewInfo& v : scene::views()) {
                if (v.kind != kind) {
                    continue;
                }
                w.line("      " +
                       (kind == ViewKind::Returning
                            ? clip("ReturnButton", v.returnButton, at.of(v.label),
                                   {scene::kReturnButtonAt.x, scene::kReturnButtonAt.y})
                            : clip("ViewCloseButton", scene::Navigation::kCloseInspection,
                                   at.of(v.label),
                                   {scene::kCloseInspectionAt.x, scene::kCloseInspectionAt.y})));
            }
        }
    });
    fixedLayer("clock", [&] {
        w.line("      " +
               text("00:00", scene::kClockText, {22, "#FFF4DC", scene::GameClock::kText}));
    });
    fixedLayer("bar");
    w.line("    <layer name=\"help\">");
    for (const scene::PanelPlace& p : scene::panelPlaces()) {
        // The panels start at their away position, not where they are shown.
        w.line("      " + clip(p.clipClass, p.name, "", {p.away.x, p.away.y}));
    }
    w.line("    </layer>");
}

std::string sceneXml() {
    // The clips are defined before the scene that places them. Within the scene the layers run
    // from the backdrops through walls, contents, clues and hotspots to the arrows, clock, bar and
    // help, so the tap areas lie over the pictures and the scene's own clips over both.
    const SceneFrames at;
    Writer w;
    sharedClips(w);
    wallPictures(w);
    looseObjects(w);
    drawnClips(w);
    fixturesAndSockets(w);
    w.line("");
    w.line("  <!-- The game scene: frame 1 starts a game; every other frame is one view of the "
           "room. -->");
    w.line("  <clip name=\"" + str(scene::SceneClip::kClassName) + "\" frames=\"" +
           std::to_string(at.last()) + "\">");
    for (const scene::ViewInfo& v : scene::views()) {
        w.line("    <label name=\"" + str(v.label) + "\" frame=\"" + at.of(v.label) + "\"/>");
    }
    w.line("    <layer name=\"views\">");
    for (const scene::ViewInfo& v : scene::views()) {
        // Each backdrop is on its own view's frame alone, so just one of them shows at a time and
        // frame 1 has none.
        w.line("      " + art(v.backdrop, at.of(v.label)));
    }
    w.line("    </layer>");
    wallLayer(w, at);
    contentsLayer(w, at);
    cluesLayer(w, at);
    hotspotLayer(w, at);
    ownLayers(w, at);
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
    for (const rows::SlotRow& s : rows::slots()) {
        // The class is "Slot" and the name, the instance is the name alone; the loop below defines
        // a clip for each of these classes from the same rows.
        w.line("      " + clip("Slot" + str(s.name), s.name));
    }
    w.line("    </layer>");
    w.line("  </clip>");
    w.line("  <clip name=\"HelpButton\">" +
           layer("art", art("btn_round") + art("icon_help", "", {8, 8})) + "</clip>");
    for (const rows::SlotRow& s : rows::slots()) {
        std::vector<std::string> pics;
        for (std::string_view p : s.pictures) {
            pics.push_back(str(p));
        }
        // A slot that lists no pictures takes the one named after it in lower case, so "Key" uses
        // "item_key".
        if (pics.empty()) {
            pics.push_back("item_" + lower(s.name));
        }
        std::string body;
        for (size_t i = 0; i < pics.size(); ++i) {
            // Several pictures become one frame each, counted from 1, as three pictures give
            // frames 1, 2 and 3. A single picture needs no frame, and the clip then has no frame
            // count.
            body += art(pics[i], pics.size() > 1 ? std::to_string(i + 1) : "", {-32, -32});
        }
        std::string parts;
        for (const rows::SlotPart& p : s.parts) {
            // A part with frame 0 is tied to no frame and is written without one. The parts form a
            // layer of their own above the slot's picture.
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
    // Builds both texts afresh from the rows on every call and pairs each with its file name;
    // saving them is left to the caller.
    return {{"scene.xml", sceneXml()}, {"items.xml", itemsXml()}};
}

} // namespace game
