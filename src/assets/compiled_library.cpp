/*
 * Turns a clip library into compact bytes and back. Writer and Reader hold the encoding of single
 * values; above them each write overload has a read function that takes the same fields in the
 * same order, so a change to one needs the same change to the other and a new kMagic.
 * compileLibrary puts the format name and the key ahead of the classes, and readCompiledLibrary
 * matches both before it reads on. Reader remembers a failure, so the read functions need not test
 * each value and the caller asks ok() before using the result.
 */
#include "compiled_library.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace assets {

namespace {

// A new layout of the data is a new format: a reader never takes another's.
constexpr std::string_view kMagic = "lockroom library 1\n";

class Writer {
public:
    // Seven bits to a byte, lowest first, with the top bit set on each byte but the last. 300 goes
    // out as 0xAC 0x02: its low seven bits are 0x2C, marked with 0x80, and the 2 left over needs
    // no mark.
    void count(uint64_t v) {
        while (v >= 0x80) {
            out_ += char(uint8_t(v) | 0x80);
            v >>= 7;
        }
        out_ += char(uint8_t(v));
    }
    void integer(int64_t v) { count(zigzag(v)); }
    // Most of the library's numbers are whole or have a few decimals, as the XML gives
    // them: those go as a count of units or of thousandths (i / 1000.0 is the very double
    // that reading the decimal gave), the rest as their eight bytes.
    void number(double v) {
        if (!(v == 0 && std::signbit(v))) { // -0 keeps its sign in the eight bytes
            for (double scale : {1.0, 1000.0}) {
                double units = v * scale;
                // Below 1e15 a double holds whole numbers exactly, and zigzag times 3 stays well
                // inside 64 bits. NaN and infinity fail the first comparison and go out as eight
                // bytes. The division repeats what the reader will do, so a value that would come
                // back different is not written in this form.
                if (std::fabs(units) < 1e15 && units == std::trunc(units) &&
                    double(int64_t(units)) / scale == v) {
                    // The remainder by 3 tells the reader the form: 0 for units, 1 for
                    // thousandths, 2 for the eight bytes. 1.5 is 1500 thousandths, zigzag 3000,
                    // written as 3000 * 3 + 1 = 9001.
                    count(zigzag(int64_t(units)) * 3 + (scale == 1 ? 0 : 1));
                    return;
                }
            }
        }
        count(2);
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits); // emscripten's libc++ has no std::bit_cast
        for (int i = 0; i < 8; ++i) {
            out_ += char(uint8_t(bits >> (8 * i)));
        }
    }
    // Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2 become
    // 0, 1, 2, 3. A plain cast of -1 would take ten bytes in count.
    static uint64_t zigzag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
    void flag(bool v) { out_ += char(v ? 1 : 0); }
    void text(std::string_view s) {
        count(s.size());
        out_ += s;
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Every read is checked against what is left: damaged bytes end the reading, never the
// program.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    bool atEnd() const { return ok_ && at_ == in_.size(); }

    // After a failure the loop is not entered, so at_ stays put and each later count gives 0. Ten
    // bytes are the most that 64 bits need; a tenth with its top bit still set fails, as does
    // input that ends inside a number.
    uint64_t count() {
        uint64_t v = 0;
        for (int shift = 0; ok_ && shift < 64; shift += 7) {
            if (at_ >= in_.size()) {
                break;
            }
            auto b = uint8_t(in_[at_++]);
            v |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                return v;
            }
        }
        ok_ = false;
        return 0;
    }
    // A count of things each at least one byte long: never more than the bytes left, so that
    // no damaged count asks for more memory than the file could fill.
    size_t items() {
        uint64_t n = count();
        if (n > in_.size() - at_) {
            ok_ = false;
            return 0;
        }
        return size_t(n);
    }
    int integer() {
        int64_t n = unzigzag(count());
        if (n < INT32_MIN || n > INT32_MAX) {
            ok_ = false;
            return 0;
        }
        return int(n);
    }
    double number() {
        uint64_t c = count();
        if (c % 3 != 2) {
            int64_t i = unzigzag(c / 3);
            return c % 3 == 0 ? double(i) : double(i) / 1000.0;
        }
        // The writer's one code with remainder 2 is 2 itself, so a 5 or an 8 did not come from it.
        if (c != 2 || !ok_ || in_.size() - at_ < 8) {
            ok_ = false;
            return 0;
        }
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            bits |= uint64_t(uint8_t(in_[at_++])) << (8 * i);
        }
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    static int64_t unzigzag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }
    // Writer::flag puts out a bare 0 or 1, which is also how count encodes those values, so count
    // can read it back.
    bool flag() {
        uint64_t v = count();
        if (v > 1) {
            ok_ = false;
        }
        return v == 1;
    }
    std::string text() {
        size_t n = items();
        if (!ok_) {
            return {};
        }
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }
    // One of `n` values of an enumeration.
    template <class E> E choice(int n) {
        // Refused before the cast, so that damaged bytes cannot make a value outside the range.
        // The callers pass 3 for the values 0 to 2, and must pass more if an enumeration grows.
        uint64_t v = count();
        if (v >= uint64_t(n)) {
            ok_ = false;
            return E{};
        }
        return E(int(v));
    }

private:
    std::string_view in_;
    size_t at_ = 0;
    bool ok_ = true;
};

void write(Writer& w, const engine::Transform& t) {
    for (double v : {t.x, t.y, t.scaleX, t.scaleY, t.rotation, t.alpha}) {
        w.number(v);
    }
}

engine::Transform readTransform(Reader& r) {
    engine::Transform t;
    for (double* v : {&t.x, &t.y, &t.scaleX, &t.scaleY, &t.rotation, &t.alpha}) {
        *v = r.number();
    }
    return t;
}

void write(Writer& w, const engine::ChildContent& content) {
    // The variant's index is the tag that readContent switches on, so its cases 0 to 3 depend on
    // the order of the alternatives in ChildContent. Moving one there changes the format.
    w.count(content.index());
    if (const auto* clip = std::get_if<engine::ClipRef>(&content)) {
        w.text(clip->className);
    } else if (const auto* art = std::get_if<engine::ArtRef>(&content)) {
        w.text(art->artId);
        w.number(art->w);
        w.number(art->h);
    } else if (const auto* shape = std::get_if<engine::ShapeSpec>(&content)) {
        w.count(uint64_t(shape->kind));
        for (double v : {shape->box.x, shape->box.y, shape->box.w, shape->box.h}) {
            w.number(v);
        }
        w.count(shape->points.size());
        for (const engine::Point& p : shape->points) {
            w.number(p.x);
            w.number(p.y);
        }
        // Flag and colour are both written even without a fill, with 0 as the colour, so the
        // reader takes both before it decides whether to keep the colour.
        w.flag(shape->fill.has_value());
        w.count(shape->fill.value_or(0));
        w.number(shape->fillAlpha);
    } else if (const auto* text = std::get_if<engine::TextSpec>(&content)) {
        w.number(text->w);
        w.number(text->h);
        w.number(text->style.size);
        w.count(text->style.color);
        w.count(uint64_t(text->style.align));
        w.flag(text->style.bold);
        w.text(text->text);
        w.flag(text->input);
    }
}

engine::ChildContent readContent(Reader& r) {
    switch (r.count()) {
    case 0:
        return engine::ClipRef{r.text()};
    case 1: {
        engine::ArtRef art;
        art.artId = r.text();
        art.w = r.number();
        art.h = r.number();
        return art;
    }
    case 2: {
        engine::ShapeSpec shape;
        shape.kind = r.choice<engine::ShapeKind>(3);
        for (double* v : {&shape.box.x, &shape.box.y, &shape.box.w, &shape.box.h}) {
            *v = r.number();
        }
        for (size_t n = r.items(); r.ok() && n > 0; --n) {
            double x = r.number();
            shape.points.push_back({x, r.number()});
        }
        bool filled = r.flag();
        uint64_t fill = r.count();
        if (filled) {
            shape.fill = uint32_t(fill);
        }
        shape.fillAlpha = r.number();
        return shape;
    }
    case 3: {
        engine::TextSpec text;
        text.w = r.number();
        text.h = r.number();
        text.style.size = r.number();
        text.style.color = uint32_t(r.count());
        text.style.align = r.choice<engine::TextAlign>(3);
        text.style.bold = r.flag();
        text.text = r.text();
        text.input = r.flag();
        return text;
    }
    default:
        r.fail();
        return engine::ClipRef{};
    }
}

void write(Writer& w, const engine::ClipClassData& clip) {
    w.text(clip.name);
    w.integer(clip.totalFrames);
    w.text(clip.sourceFile);
    w.count(clip.labels.size());
    for (const auto& [label, frame] : clip.labels) {
        w.text(label);
        w.integer(frame);
    }
    w.count(clip.spans.size());
    for (const engine::Span& s : clip.spans) {
        w.text(s.instance);
        w.integer(s.layer);
        w.integer(s.first);
        w.integer(s.last);
        w.flag(s.visible);
        w.flag(s.mouseEnabled);
        write(w, s.content);
        w.count(s.keys.size());
        for (const engine::Keyframe& k : s.keys) {
            w.integer(k.frame);
            write(w, k.t);
        }
    }
}

engine::ClipClassData readClass(Reader& r) {
    engine::ClipClassData clip;
    clip.name = r.text();
    clip.totalFrames = r.integer();
    clip.sourceFile = r.text();
    for (size_t n = r.items(); r.ok() && n > 0; --n) {
        // Read in a statement of its own: an assignment evaluates its right side first, so calling
        // text() inside the brackets would read the frame before the label.
        std::string label = r.text();
        clip.labels[std::move(label)] = r.integer();
    }
    // Grown as read, never sized by a count that damaged bytes could make huge.
    for (size_t spans = r.items(); r.ok() && spans > 0; --spans) {
        engine::Span& s = clip.spans.emplace_back();
        s.instance = r.text();
        s.layer = r.integer();
        s.first = r.integer();
        s.last = r.integer();
        s.visible = r.flag();
        s.mouseEnabled = r.flag();
        s.content = readContent(r);
        for (size_t keys = r.items(); r.ok() && keys > 0; --keys) {
            engine::Keyframe& k = s.keys.emplace_back();
            k.frame = r.integer();
            k.t = readTransform(r);
        }
    }
    return clip;
}

} // namespace

std::string libraryKey(const std::vector<XmlSource>& sources) {
    // FNV-1a, 64 bits: the key tells one set of files from another, it guards no secret.
    uint64_t h = 0xcbf29ce484222325ull;
    // Each string is closed by a step of its own; without it a file named "ab" with text "c" would
    // give the same key as one named "a" with text "bc".
    auto mix = [&h](std::string_view bytes) {
        for (char c : bytes) {
            h = (h ^ uint8_t(c)) * 0x100000001b3ull;
        }
        h = (h ^ 0xff) * 0x100000001b3ull; // an end that no byte of a name or text is
    };
    for (const XmlSource& source : sources) {
        mix(source.fileName);
        mix(source.text);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key(16, '0');
    // Filled from the last digit back, four bits a turn, so 16 turns use up the 64 bits and a
    // small hash keeps its leading zeros.
    for (int i = 15; i >= 0; --i, h >>= 4) {
        key[size_t(i)] = kHex[h & 0xf];
    }
    return key;
}

std::string compileLibrary(const engine::ClipLibrary& library, std::string_view key) {
    Writer w;
    w.text(kMagic);
    w.text(key);
    const std::vector<std::string> names = library.classNames();
    w.count(names.size());
    for (const std::string& name : names) {
        write(w, *library.classData(name));
    }
    return w.take();
}

std::optional<engine::ClipLibrary> readCompiledLibrary(std::string_view bytes,
                                                       std::string_view key) {
    Reader r(bytes);
    // Each text() moves the reader on, so the format name must be compared before the key. A
    // failed read gives an empty string, which would equal an empty key, hence the test of ok as
    // well.
    if (r.text() != kMagic || r.text() != key || !r.ok()) {
        return std::nullopt;
    }
    engine::ClipLibrary library;
    for (size_t n = r.items(); r.ok() && n > 0; --n) {
        engine::ClipClassData clip = readClass(r);
        if (!r.ok() || library.hasClass(clip.name)) {
            return std::nullopt;
        }
        library.addClass(std::move(clip));
    }
    // Bytes left over after the last class refuse the library just as missing ones do. A class
    // count that failed to read also ends here, since the loop is then never entered.
    if (!r.atEnd()) {
        return std::nullopt;
    }
    return library;
}

} // namespace assets
