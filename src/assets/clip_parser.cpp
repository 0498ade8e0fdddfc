/*
 * Turns one library XML file into clip class data, and stops at the first fault by throwing an
 * AssetError. parse() checks the root and hands each clip to parseClip(), which reads labels and
 * layers; parseChild() then reads a child's content, its frames and its keyframes, in that order.
 * Once a clip's children are all read they are sorted and checked for clashing names. The members
 * clip_ and what_ carry the current clip and element into the messages, so they must be set before
 * a step that can fail.
 */
#include "clip_parser.h"

#include "asset_paths.h"
#include "xml_document.h"
#include "xml_values.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

namespace assets {

namespace {

using engine::ClipClassData;
using engine::Span;
using engine::Transform;
using Names = std::vector<std::string_view>;

// Children and their keyframes both draw on this list, so a name added here is accepted on both;
// readTransform() must then read it as well.
const Names& transformAttributes() {
    static const Names names{"x", "y", "sx", "sy", "scale", "rot", "alpha"};
    return names;
}

// What every child takes, and what its kind adds.
Names childAttributes(std::string_view kind) {
    Names names{"name", "frames", "visible", "mouse"};
    names.insert(names.end(), transformAttributes().begin(), transformAttributes().end());
    Names own;
    if (kind == "clip") {
        own = {"class"};
    } else if (kind == "art") {
        own = {"src", "w", "h"};
    } else if (kind == "shape") {
        own = {"kind", "w", "h", "points", "fill"};
    } else {
        // This branch serves text. The kind is one of four by now, because parseLayer() has
        // already refused other elements.
        own = {"w", "h", "size", "color", "align", "bold", "input"};
    }
    names.insert(names.end(), own.begin(), own.end());
    return names;
}

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string framesPhrase(int first, int last) {
    return first == last ? "frame " + std::to_string(first)
                         : "frames " + std::to_string(first) + "-" + std::to_string(last);
}

// A string of nothing but white space gives an empty one, which is how checkContents() tells mere
// indentation from real text.
std::string trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) {
        return "";
    }
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// CDATA sections count as text too, so they are refused or collected just as plain characters are.
bool isTextNode(pugi::xml_node n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// Reads a single file. It holds references to the source and the catalogue, so both must outlive
// it.
class FileParser {
public:
    FileParser(const XmlSource& source, ArtCatalogue& art) : source_(source), art_(art) {}

    std::vector<ClipClassData> parse();

private:
    [[noreturn]] void fail(const std::string& fault) const;
    [[noreturn]] void failAt(pugi::xml_node node, const std::string& fault) const;
    // Faults of one attribute of the element being read, named by `what_`.
    [[noreturn]] void failAttribute(pugi::xml_node node, pugi::xml_attribute a,
                                    std::string_view why) const;
    int lineAt(ptrdiff_t offset) const;

    void checkAttributes(pugi::xml_node node, const Names& allowed) const;
    void checkContents(pugi::xml_node node, Names elements, bool textAllowed) const;
    pugi::xml_attribute required(pugi::xml_node node, const char* name) const;

    double number(pugi::xml_node node, pugi::xml_attribute a) const;
    double size(pugi::xml_node node, pugi::xml_attribute a) const;
    int frame(pugi::xml_node node, pugi::xml_attribute a) const;
    bool flag(pugi::xml_node node, const char* name, bool otherwise) const;
    uint32_t colour(pugi::xml_node node, pugi::xml_attribute a) const;

    ClipClassData parseClip(pugi::xml_node node);
    void parseLabel(pugi::xml_node node, ClipClassData& clip);
    void parseLayer(pugi::xml_node node, int layer, ClipClassData& clip);
    Span parseChild(pugi::xml_node node, int layer, const ClipClassData& clip);
    void readFrames(pugi::xml_node node, const ClipClassData& clip, Span& span);
    void readKeys(pugi::xml_node node, Span& span);
    Transform readTransform(pugi::xml_node node, Transform t) const;
    engine::ClipRef readClipRef(pugi::xml_node node) const;
    engine::ArtRef readArt(pugi::xml_node node);
    engine::ShapeSpec readShape(pugi::xml_node node) const;
    engine::TextSpec readText(pugi::xml_node node) const;
    void checkInstanceNames(const ClipClassData& clip) const;

    const XmlSource& source_;
    ArtCatalogue& art_;
    std::string clip_; // the clip class being read, for messages
    std::string what_; // the element being read, for messages
};

void FileParser::fail(const std::string& fault) const {
    std::string where = source_.fileName + ": ";
    // While no clip is being read, or its name is not yet known, the message names just the file.
    if (!clip_.empty()) {
        where += "clip " + clip_ + ": ";
    }
    throw AssetError(where + fault);
}

void FileParser::failAt(pugi::xml_node node, const std::string& fault) const {
    fail(fault + " (line " + std::to_string(lineAt(node.offset_debug())) + ")");
}

// Shows the value as written in the file, so a number that cannot be parsed still appears in the
// message.
void FileParser::failAttribute(pugi::xml_node node, pugi::xml_attribute a,
                               std::string_view why) const {
    std::string prefix = what_.empty() ? "" : what_ + ": ";
    failAt(node, prefix + a.name() + "=" + inQuotes(a.value()) + " " + std::string(why));
}

int FileParser::lineAt(ptrdiff_t offset) const {
    if (offset < 0) {
        return 0;
    }
    size_t end = std::min(static_cast<size_t>(offset), source_.text.size());
    return 1 + static_cast<int>(std::count(
                   source_.text.begin(), source_.text.begin() + static_cast<ptrdiff_t>(end), '\n'));
}

void FileParser::checkAttributes(pugi::xml_node node, const Names& allowed) const {
    std::set<std::string_view> seen;
    for (pugi::xml_attribute a : node.attributes()) {
        std::string_view name = a.name();
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            failAt(node, "unknown attribute " + inQuotes(name) + " on <" + node.name() + ">");
        }
        // pugixml keeps repeated attributes and looks up the first by name, so without this test a
        // second value would be ignored in silence.
        if (!seen.insert(name).second) {
            failAt(node, "attribute " + inQuotes(name) + " given twice on <" + node.name() + ">");
        }
    }
}

// Looks at direct children only; what lies deeper is checked when the reader of that element runs.
// An empty `elements` list refuses every child element.
void FileParser::checkContents(pugi::xml_node node, Names elements, bool textAllowed) const {
    for (pugi::xml_node c : node.children()) {
        if (c.type() == pugi::node_element) {
            if (std::find(elements.begin(), elements.end(), std::string_view(c.name())) ==
                elements.end()) {
                failAt(c,
                       "unknown element <" + std::string(c.name()) + "> in <" + node.name() + ">");
            }
        } else if (isTextNode(c) && !textAllowed && !trimmed(c.value()).empty()) {
            failAt(node, "unexpected text in <" + std::string(node.name()) + ">");
        }
    }
}

// An attribute that is present but empty counts as missing, so callers get one with at least one
// character in its value.
pugi::xml_attribute FileParser::required(pugi::xml_node node, const char* name) const {
    pugi::xml_attribute a = node.attribute(name);
    if (!a || std::string_view(a.value()).empty()) {
        std::string who = what_.empty() ? "<" + std::string(node.name()) + ">" : what_;
        failAt(node, who + " needs " + inQuotes(name));
    }
    return a;
}

double FileParser::number(pugi::xml_node node, pugi::xml_attribute a) const {
    auto v = values::number(a.value());
    // The fail functions throw and never return, which is why the value can be dereferenced after
    // the test here and in the readers below.
    if (!v) {
        failAttribute(node, a, "is not a number");
    }
    return *v;
}

// Zero is a valid size; only negative values are refused.
double FileParser::size(pugi::xml_node node, pugi::xml_attribute a) const {
    double v = number(node, a);
    if (v < 0) {
        failAttribute(node, a, "is a negative size");
    }
    return v;
}

int FileParser::frame(pugi::xml_node node, pugi::xml_attribute a) const {
    auto v = values::integer(a.value());
    if (!v) {
        failAttribute(node, a, "is not a whole number");
    }
    if (*v < 1) {
        failAttribute(node, a, "is below 1");
    }
    return *v;
}

// `otherwise` applies only when the attribute is absent. A value that does not parse is a fault
// and never falls back on it.
bool FileParser::flag(pugi::xml_node node, const char* name, bool otherwise) const {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        return otherwise;
    }
    auto v = values::boolean(a.value());
    if (!v) {
        failAttribute(node, a, "is not true or false");
    }
    return *v;
}

uint32_t FileParser::colour(pugi::xml_node node, pugi::xml_attribute a) const {
    auto v = values::colour(a.value());
    if (!v) {
        failAttribute(node, a, "is not a #rrggbb colour");
    }
    return *v;
}

std::vector<ClipClassData> FileParser::parse() {
    pugi::xml_document doc;
    // load_buffer() parses a copy, so source_.text stays as it was and lineAt() can count lines in
    // it.
    pugi::xml_parse_result parsed = doc.load_buffer(source_.text.data(), source_.text.size(),
                                                    pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        fail("malformed XML on line " + std::to_string(lineAt(parsed.offset)) + ": " +
             parsed.description());
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "library") {
        failAt(root, "root element is <" + std::string(root.name()) + ">, not <library>");
    }
    // pugixml does not itself refuse a second top-level element, though XML allows just one. Its
    // clips would otherwise be left out without a word.
    if (pugi::xml_node after = elementAfterRoot(root)) {
        failAt(after, "a second root element <" + std::string(after.name()) + "> after <library>");
    }
    checkAttributes(root, {});
    checkContents(root, {"clip"}, false);
    std::vector<ClipClassData> out;
    for (pugi::xml_node c : root.children("clip")) {
        out.push_back(parseClip(c));
    }
    return out;
}

ClipClassData FileParser::parseClip(pugi::xml_node node) {
    clip_.clear();
    // what_ may still name the last element of the clip before, and a fault in this clip's own
    // attributes must not be blamed on that.
    what_.clear();
    checkAttributes(node, {"name", "frames"});
    ClipClassData clip;
    clip.name = required(node, "name").value();
    clip.sourceFile = source_.fileName;
    clip_ = clip.name;
    // The frame count has to be known before labels and layers are read, since both test their
    // frames against it. Without the attribute, the default in ClipClassData stands.
    if (pugi::xml_attribute frames = node.attribute("frames")) {
        clip.totalFrames = frame(node, frames);
    }
    checkContents(node, {"label", "layer"}, false);
    // Layers are numbered from 0 in file order. Labels between them do not use up a number.
    int layer = 0;
    for (pugi::xml_node c : node.children()) {
        std::string_view name = c.name();
        if (name == "label") {
            parseLabel(c, clip);
        } else if (name == "layer") {
            parseLayer(c, layer++, clip);
        }
    }
    // Orders the children of each layer by first frame. The sort is stable, so those that begin
    // together keep their file order: first frames 5, 1, 5 become 1, 5, 5, with the two fives as
    // they stood in the file.
    std::stable_sort(clip.spans.begin(), clip.spans.end(), [](const Span& a, const Span& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.first < b.first;
    });
    // This waits until all layers are read, because two children can share a name across layers.
    checkInstanceNames(clip);
    clip_.clear();
    return clip;
}

void FileParser::parseLabel(pugi::xml_node node, ClipClassData& clip) {
    // With what_ empty, required() names the element itself, which is all that can be said of a
    // label before its name is read.
    what_.clear();
    checkAttributes(node, {"name", "frame"});
    checkContents(node, {}, false);
    std::string name = required(node, "name").value();
    what_ = "label " + inQuotes(name);
    pugi::xml_attribute at = required(node, "frame");
    auto f = values::integer(at.value());
    if (!f) {
        failAttribute(node, at, "is not a whole number");
    }
    if (*f < 1) {
        failAt(node, what_ + " on frame " + std::to_string(*f) + " is below 1");
    }
    if (*f > clip.totalFrames) {
        failAt(node, what_ + " on frame " + std::to_string(*f) + " lies past the last frame (" +
                         std::to_string(clip.totalFrames) + ")");
    }
    // emplace() leaves the first entry alone and reports false when the name is taken. Two labels
    // may stand on the same frame, but one name cannot stand for two.
    if (!clip.labels.emplace(name, *f).second) {
        failAt(node, what_ + " is used twice");
    }
}

void FileParser::parseLayer(pugi::xml_node node, int layer, ClipClassData& clip) {
    what_.clear();
    checkAttributes(node, {"name"});
    checkContents(node, {"clip", "art", "shape", "text"}, false);
    for (pugi::xml_node c : node.children()) {
        // White space in a CDATA section gets past checkContents(), so nodes that are not elements
        // are skipped here.
        if (c.type() == pugi::node_element) {
            clip.spans.push_back(parseChild(c, layer, clip));
        }
    }
}

Span FileParser::parseChild(pugi::xml_node node, int layer, const ClipClassData& clip) {
    std::string_view kind = node.name();
    Span span;
    span.instance = node.attribute("name").value();
    span.layer = layer;
    // The name is read ahead of the attribute check so that even a fault found there can say which
    // child it is in.
    what_ = span.instance.empty() ? "unnamed <" + std::string(kind) + ">"
                                  : "child " + inQuotes(span.instance);
    checkAttributes(node, childAttributes(kind));
    // Each kind of child may hold keyframes, but only text may hold characters.
    checkContents(node, {"key"}, kind == "text");
    if (kind == "clip") {
        span.content = readClipRef(node);
    } else if (kind == "art") {
        span.content = readArt(node);
    } else if (kind == "shape") {
        span.content = readShape(node);
    } else {
        span.content = readText(node);
    }
    // This must come before the keyframes: the first one sits on span.first, and readKeys() tests
    // the rest against the span.
    readFrames(node, clip, span);
    span.visible = flag(node, "visible", true);
    span.mouseEnabled = flag(node, "mouse", true);
    // The child's own transform becomes the keyframe on its first frame, so `keys` is never empty
    // and readKeys() can rely on back().
    span.keys.push_back({span.first, readTransform(node, Transform{})});
    readKeys(node, span);
    return span;
}

// Without the attribute a child stands through the whole clip. A given range includes both ends:
// in a clip of 10 frames, 3-10 is accepted and 3-11 is refused.
void FileParser::readFrames(pugi::xml_node node, const ClipClassData& clip, Span& span) {
    pugi::xml_attribute a = node.attribute("frames");
    if (!a) {
        span.first = 1;
        span.last = clip.totalFrames;
        return;
    }
    auto range = values::frameRange(a.value());
    if (!range) {
        failAttribute(node, a, "is not N or N-M");
    }
    if (range->first < 1) {
        failAttribute(node, a, "starts below 1");
    }
    if (range->first > range->last) {
        failAttribute(node, a, "is reversed");
    }
    // Testing the last frame is enough, since the first is already known not to come after it.
    if (range->last > clip.totalFrames) {
        failAttribute(node, a,
                      "ends past the last frame (" + std::to_string(clip.totalFrames) + ")");
    }
    span.first = range->first;
    span.last = range->last;
}

void FileParser::readKeys(pugi::xml_node node, Span& span) {
    // what_ changes with each keyframe, so the child's own phrase is kept here to build the
    // messages from and is put back at the end.
    std::string child = what_;
    for (pugi::xml_node key : node.children("key")) {
        what_ = "keyframe of " + child;
        checkAttributes(key, [] {
            Names names{"frame"};
            names.insert(names.end(), transformAttributes().begin(), transformAttributes().end());
            return names;
        }());
        checkContents(key, {}, false);
        int f = frame(key, required(key, "frame"));
        // This refers into span.keys and holds only until the push_back below, which may move the
        // elements. The new keyframe is complete before that happens.
        const engine::Keyframe& previous = span.keys.back();
        if (!span.covers(f)) {
            failAt(key, child + ": keyframe on frame " + std::to_string(f) + " lies outside its " +
                            framesPhrase(span.first, span.last));
        }
        // Frames must strictly rise. For a child on frames 5-9 a keyframe on 5 is refused, because
        // the child's own transform is already there; 6 and then 9 are accepted, but 6 twice is
        // not.
        if (f <= previous.frame) {
            failAt(key, child + ": keyframe on frame " + std::to_string(f) +
                            " does not come after frame " + std::to_string(previous.frame));
        }
        span.keys.push_back({f, readTransform(key, previous.t)});
    }
    what_ = child;
}

// `t` arrives as a copy and supplies what the element leaves out: the defaults for a child, the
// keyframe before for a keyframe. If that one has x 10 and scale 2, a keyframe giving only sx 3
// ends with x 10, scaleX 3 and scaleY 2.
Transform FileParser::readTransform(pugi::xml_node node, Transform t) const {
    // Both forms write the same fields, so if they were mixed, sx or sy would overwrite part of
    // scale without notice.
    if (node.attribute("scale") && (node.attribute("sx") || node.attribute("sy"))) {
        failAt(node, what_ + ": give scale or sx/sy, not both");
    }
    if (auto a = node.attribute("x")) {
        t.x = number(node, a);
    }
    if (auto a = node.attribute("y")) {
        t.y = number(node, a);
    }
    if (auto a = node.attribute("scale")) {
        t.scaleX = t.scaleY = number(node, a);
    }
    if (auto a = node.attribute("sx")) {
        t.scaleX = number(node, a);
    }
    if (auto a = node.attribute("sy")) {
        t.scaleY = number(node, a);
    }
    if (auto a = node.attribute("rot")) {
        t.rotation = number(node, a);
    }
    if (auto a = node.attribute("alpha")) {
        t.alpha = number(node, a);
        if (t.alpha < 0 || t.alpha > 1) {
            failAttribute(node, a, "lies outside 0..1");
        }
    }
    return t;
}

// The class name is kept as written and not looked up, so a clip can place one that comes later in
// the file.
engine::ClipRef FileParser::readClipRef(pugi::xml_node node) const {
    return {required(node, "class").value()};
}

engine::ArtRef FileParser::readArt(pugi::xml_node node) {
    pugi::xml_attribute src = required(node, "src");
    std::string id = src.value();
    // The id has to pass before the catalogue sees it, because size() and fileOf() build a file
    // path from it.
    if (!isSafeAssetId(id)) {
        failAttribute(node, src, "is not a plain art id");
    }
    const SvgSize& natural = art_.size(id);
    std::string file = art_.fileOf(id).string();
    if (natural.status == SvgSize::Status::Missing) {
        failAt(node, what_ + ": art " + inQuotes(id) + " is missing (no file " + file + ")");
    }
    if (natural.status == SvgSize::Status::Unreadable) {
        failAt(node, what_ + ": art " + inQuotes(id) + " cannot be read (" + file +
                         "): " + natural.detail);
    }
    engine::ArtRef art{id};
    pugi::xml_attribute w = node.attribute("w");
    pugi::xml_attribute h = node.attribute("h");
    // Each side may come from the element or from the picture. This test guarantees one source for
    // both, so the dereferences below are valid.
    if ((!w && !natural.w) || (!h && !natural.h)) {
        failAt(node, what_ + ": art " + inQuotes(id) + " has no size of its own: give w and h");
    }
    // The sides fall back separately and proportions are not kept: a picture of 40 by 20 given
    // only w 80 becomes 80 by 20.
    art.w = w ? size(node, w) : *natural.w;
    art.h = h ? size(node, h) : *natural.h;
    return art;
}

engine::ShapeSpec FileParser::readShape(pugi::xml_node node) const {
    engine::ShapeSpec shape;
    pugi::xml_attribute kind = required(node, "kind");
    std::string_view k = kind.value();
    if (k == "rect" || k == "ellipse") {
        shape.kind = k == "rect" ? engine::ShapeKind::Rect : engine::ShapeKind::Ellipse;
        // checkAttributes() allows the attributes of all shapes on each, so a mixture that does
        // not suit the kind has to be refused here and in the polygon branch.
        if (node.attribute("points")) {
            failAt(node,
                   what_ + ": points belong to polygons, a " + std::string(k) + " takes w and h");
        }
        // A rectangle or ellipse starts at the child's own origin; only its size is given.
        shape.box = {0, 0, size(node, required(node, "w")), size(node, required(node, "h"))};
    } else if (k == "polygon") {
        shape.kind = engine::ShapeKind::Polygon;
        if (node.attribute("w") || node.attribute("h")) {
            failAt(node, what_ + ": a polygon takes points, not w and h");
        }
        pugi::xml_attribute pts = required(node, "points");
        auto points = values::points(pts.value());
        // The null test comes first, as the size can only be asked of a list that parsed. Fewer
        // than three points enclose no area.
        if (!points || points->size() < 3) {
            failAttribute(node, pts, "is not a list of at least three x,y points");
        }
        shape.points = *points;
        // The box is the extent of the points and need not start at the origin: 10,5 and 30,5 and
        // 20,25 give x 10, y 5, width 20, height 20. Starting from the first point, not from zero,
        // keeps the origin out of it.
        double l = points->front().x, t = points->front().y, r = l, b = t;
        for (const engine::Point& p : *points) {
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            r = std::max(r, p.x);
            b = std::max(b, p.y);
        }
        shape.box = {l, t, r - l, b - t};
    } else {
        failAttribute(node, kind, "is not rect, ellipse or polygon");
    }
    if (pugi::xml_attribute fill = node.attribute("fill")) {
        shape.fill = colour(node, fill);
    }
    return shape;
}

engine::TextSpec FileParser::readText(pugi::xml_node node) const {
    engine::TextSpec text;
    text.w = size(node, required(node, "w"));
    text.h = size(node, required(node, "h"));
    if (pugi::xml_attribute a = node.attribute("size")) {
        // number() is used and not size(), because a letter size of zero is refused as well as a
        // negative one.
        text.style.size = number(node, a);
        if (text.style.size <= 0) {
            failAttribute(node, a, "is not a size above 0");
        }
    }
    if (pugi::xml_attribute a = node.attribute("color")) {
        text.style.color = colour(node, a);
    }
    if (pugi::xml_attribute a = node.attribute("align")) {
        std::string_view v = a.value();
        if (v == "left") {
            text.style.align = engine::TextAlign::Left;
        } else if (v == "center") {
            text.style.align = engine::TextAlign::Center;
        } else if (v == "right") {
            text.style.align = engine::TextAlign::Right;
        } else {
            failAttribute(node, a, "is not left, center or right");
        }
    }
    text.style.bold = flag(node, "bold", false);
    text.input = flag(node, "input", false);
    std::string content;
    // Keyframes and CDATA sections split the text into several nodes, so the pieces are joined
    // first. Only the outer white space is then trimmed; line breaks and spaces inside stay.
    for (pugi::xml_node c : node.children()) {
        if (isTextNode(c)) {
            content += c.value();
        }
    }
    text.text = trimmed(content);
    return text;
}

// The views and pointers gathered here refer into clip.spans, so the spans must not change while
// this runs.
void FileParser::checkInstanceNames(const ClipClassData& clip) const {
    // The children of each name, in their order; a clip may have tens of thousands.
    std::unordered_map<std::string_view, std::vector<const Span*>> byName;
    std::vector<std::string_view> names; // in the order each first comes
    for (const Span& span : clip.spans) {
        // Children without a name cannot clash and may overlap freely.
        if (span.instance.empty()) {
            continue;
        }
        auto& group = byName[span.instance];
        if (group.empty()) {
            names.push_back(span.instance);
        }
        group.push_back(&span);
    }
    // Going through `names` and not the map makes the fault reported first follow the order of the
    // children, not that of the hash table.
    for (std::string_view name : names) {
        std::vector<const Span*>& group = byName[name];
        if (group.size() < 2) {
            continue;
        }
        // By first frame: the first child that begins while one before it still stands
        // gives the first frame two share.
        std::stable_sort(group.begin(), group.end(),
                         [](const Span* a, const Span* b) { return a->first < b->first; });
        // The last frame covered so far by this name. Both ends count, so children on 1-5 and 6-9
        // may share a name, while 1-5 and 5-9 clash on frame 5.
        int standsUntil = group.front()->last;
        for (size_t i = 1; i < group.size(); ++i) {
            if (group[i]->first <= standsUntil) {
                fail("child " + inQuotes(std::string(name)) + " on frame " +
                     std::to_string(group[i]->first) +
                     " shares its instance name with another child");
            }
            standsUntil = std::max(standsUntil, group[i]->last);
        }
    }
}

} // namespace

// Each file gets a new parser, so no clip or element name carries over into another file's
// messages. Sizes read on the way stay in `art` for the caller's next file.
std::vector<ClipClassData> parseLibraryFile(const XmlSource& source, ArtCatalogue& art) {
    return FileParser(source, art).parse();
}

} // namespace assets
