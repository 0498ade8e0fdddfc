/*
 * Gives access by name to the static fields of MyVar, and resets them. One table, built on first
 * use, pairs each name with a group and a typed pointer to the field itself, so a write through
 * the table is at once seen by code that uses the field directly. Reading and writing find the
 * entry by name and let std::visit pick the conversion that fits the pointer's type, while the
 * new-game reset walks the same table by group.
 */
#include "my_var.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace state {

// Filled once and never changed afterwards, so the Field pointers that field() hands out stay
// valid while the program runs.
const std::vector<MyVar::Field>& MyVar::fields() {
    static const std::vector<Field> all = [] {
        std::vector<Field> f{
            {"gcount", FieldGroup::Run, &gcount},
            {"IsClick", FieldGroup::Run, &IsClick},
            {"cframe", FieldGroup::Run, &cframe},
            {"FinalGameScore", FieldGroup::Completion, &FinalGameScore},
            {"Minutes", FieldGroup::Completion, &Minutes},
            {"Seconds", FieldGroup::Completion, &Seconds},
            {"MilliSeconds", FieldGroup::Completion, &MilliSeconds},
            {"correctNum", FieldGroup::Progress, &correctNum},
        };
#define LOCKROOM_FIELD(group) [&](std::string_view n, bool* p) { f.push_back({n, group, p}); }
        auto taken = LOCKROOM_FIELD(FieldGroup::Taken);
        auto hit = LOCKROOM_FIELD(FieldGroup::Hit);
        auto progress = LOCKROOM_FIELD(FieldGroup::Progress);
        auto cycle = LOCKROOM_FIELD(FieldGroup::Cycle);
        auto guard = LOCKROOM_FIELD(FieldGroup::Guard);
#undef LOCKROOM_FIELD
// For bowl_Taken this expands to taken("bowl_Taken", &bowl_Taken). The text is a string literal,
// so the string_view kept in Field does not dangle.
#define LOCKROOM_ADD_TAKEN(n) taken(#n, &n);
#define LOCKROOM_ADD_HIT(n) hit(#n, &n);
#define LOCKROOM_ADD_PROGRESS(n) progress(#n, &n);
#define LOCKROOM_ADD_CYCLE(n) cycle(#n, &n);
#define LOCKROOM_ADD_GUARD(n) guard(#n, &n);
        LOCKROOM_TAKEN_FLAGS(LOCKROOM_ADD_TAKEN)
        LOCKROOM_HIT_FLAGS(LOCKROOM_ADD_HIT)
        LOCKROOM_PROGRESS_FLAGS(LOCKROOM_ADD_PROGRESS)
        LOCKROOM_CYCLE_FLAGS(LOCKROOM_ADD_CYCLE)
        LOCKROOM_GUARD_FLAGS(LOCKROOM_ADD_GUARD)
#undef LOCKROOM_ADD_TAKEN
#undef LOCKROOM_ADD_HIT
#undef LOCKROOM_ADD_PROGRESS
#undef LOCKROOM_ADD_CYCLE
#undef LOCKROOM_ADD_GUARD
        return f;
    }();
    return all;
}

const MyVar::Field* MyVar::field(std::string_view name) {
    for (const Field& f : fields()) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

void MyVar::resetch() {
    // The loop below misses these three: it skips the groups of IsClick and FinalGameScore, and
    // correctNum, though in Progress, is a double, for which get_if<bool*> gives null.
    IsClick = false;
    FinalGameScore = false;
    correctNum = 0;
    for (const Field& f : fields()) {
        switch (f.group) {
        case FieldGroup::Guard:
        case FieldGroup::Progress:
        case FieldGroup::Cycle:
        case FieldGroup::Hit:
        case FieldGroup::Taken:
            if (auto* b = std::get_if<bool*>(&f.ref)) {
                **b = false;
            }
            break;
        case FieldGroup::Run:
        case FieldGroup::Completion:
            break;
        }
    }
}

void MyVar::resetAll() {
    gcount = 0;
    cframe.reset();
    Minutes.clear();
    Seconds.clear();
    MilliSeconds = 0;
    resetch();
}

namespace {
std::string numberText(double v) {
    // Whole values keep all their digits: 1234567 gives "1234567", where the stream's default
    // precision would give "1.23457e+06". Below 1e15 the cast to long long is exact; NaN and
    // infinities go to the stream.
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    std::ostringstream s;
    s << v;
    return s.str();
}
} // namespace

std::optional<std::string> MyVar::read(std::string_view name) {
    const Field* f = field(name);
    if (!f) {
        return std::nullopt;
    }
    struct Visitor {
        std::string operator()(bool* b) const { return *b ? "true" : "false"; }
        std::string operator()(int32_t* i) const { return std::to_string(*i); }
        std::string operator()(double* d) const { return numberText(*d); }
        std::string operator()(std::string* s) const { return *s; }
        std::string operator()(std::optional<int>* o) const {
            // Tests whether a number is held, not its value: 0 reads as "0", an unset field as "".
            return *o ? std::to_string(**o) : std::string();
        }
    };
    return std::visit(Visitor{}, f->ref);
}

// Each refusal returns before the assignment, so a failed write leaves the old value in place.
bool MyVar::write(std::string_view name, std::string_view value) {
    const Field* f = field(name);
    if (!f) {
        return false;
    }
    auto asInt = [&](long long& out) {
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
        // The whole text must be used up: "12x" parses as 12 but stops short of the end and is
        // refused.
        return ec == std::errc() && p == value.data() + value.size();
    };
    struct Visitor {
        std::string_view value;
        decltype(asInt)& toInt;
        bool operator()(bool* b) const {
            if (value == "true" || value == "1") {
                *b = true;
            } else if (value == "false" || value == "0") {
                *b = false;
            } else {
                return false;
            }
            return true;
        }
        bool operator()(int32_t* i) const {
            long long v = 0;
            if (!toInt(v) || v < INT32_MIN || v > INT32_MAX) {
                return false;
            }
            *i = static_cast<int32_t>(v);
            return true;
        }
        bool operator()(double* d) const {
            std::string s(value);
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            // For empty text strtod leaves end at the start, which is also the end of s, so only
            // the explicit test refuses it.
            if (s.empty() || end != s.c_str() + s.size()) {
                return false;
            }
            *d = v;
            return true;
        }
        bool operator()(std::string* s) const {
            *s = std::string(value);
            return true;
        }
        bool operator()(std::optional<int>* o) const {
            // Empty text means no value, matching what read() returns for an unset field.
            if (value.empty()) {
                o->reset();
                return true;
            }
            long long v = 0;
            if (!toInt(v)) {
                return false;
            }
            *o = static_cast<int>(v);
            return true;
        }
    };
    return std::visit(Visitor{value, asInt}, f->ref);
}

} // namespace state
