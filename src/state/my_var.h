#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace state {

// Every flag of the game, listed once; the record, its defaults, resetch() and the access
// by name are all built from these lists.
// clang-format off
#define LOCKROOM_TAKEN_FLAGS(X)                                                                    \
    X(bowl_Taken)                                                                                  \
    X(matchbox_Taken) X(pencilholder_Taken) X(screwdriver_Taken) X(bbox_Taken) X(diomand1_Taken)   \
        X(diomand2_Taken) X(diomand3_Taken) X(cutter_Taken) X(knife_Taken) X(redbox_Taken)         \
            X(feilen_Taken) X(candle_Taken) X(dril_Taken) X(darkbox_Taken) X(light_Taken)          \
                X(key_Taken) X(mkey_Taken) X(mkeyfit_Taken) X(finalkey_Taken) X(jewelbox_Taken)    \
                    X(pinkball_Taken) X(redball_Taken) X(arrowbox_Taken) X(abpaper_Taken)          \
                        X(yellowball_Taken) X(card45_Taken) X(pinkbox_Taken) X(silverkey_Taken)    \
                            X(card15_Taken) X(icon1_Taken) X(icon2_Taken) X(numberbox_Taken)       \
                                X(mainkey_Taken) X(card30_Taken) X(paper2469_Taken) X(icon3_Taken)

#define LOCKROOM_HIT_FLAGS(X)                                                                      \
    X(screwdriver_hit)                                                                             \
    X(diomand1_hit) X(diomand2_hit) X(diomand3_hit) X(diomand_hit) X(knife_hit) X(matchbox_hit)    \
        X(key_hit) X(cutter_hit) X(light_hit) X(mkey_hit) X(mkeyfit_hit) X(feilen_hit)             \
            X(finalkey_hit) X(pink_hit) X(yellow_hit) X(red_hit) X(ball_hit) X(silverkey_hit)      \
                X(icon1_hit) X(icon2_hit) X(icon3_hit) X(icon_hit) X(card15_hit) X(card30_hit)     \
                    X(card45_hit) X(mainkey_hit)

#define LOCKROOM_PROGRESS_FLAGS(X)                                                                 \
    X(matchboxknow)                                                                                \
    X(diomandknow) X(pinkballreach) X(boxopen) X(pink) X(jewel) X(abpaperknow) X(gg) X(candle_hit) \
        X(keyfit) X(mcandlereach) X(mnkey) X(mnkey1) X(beroreach) X(switchon) X(colorknow)         \
            X(necklaceknow) X(arrowknow) X(paper2469know) X(arrowopen) X(arr) X(arr_puzz)          \
                X(arr_puzz1) X(necklaceopen) X(number6257) X(pp) X(coloropen) X(dooropen) X(dio_p) \
                    X(ppp) X(finaldoor) X(f1)

#define LOCKROOM_CYCLE_FLAGS(X)                                                                    \
    X(door1_open)                                                                                  \
    X(door1_close) X(door1_again) X(door2_close) X(door2_again) X(door3_open) X(door3_close)       \
        X(door3_again) X(door4_open) X(door4_close) X(door4_again) X(door5_close) X(door5_again)   \
            X(door6_open) X(door6_close) X(door6_again) X(door7_open) X(door7_close)               \
                X(door7_again) X(door8_close) X(door8_again) X(door9_close) X(door9_again)         \
                    X(door10_open) X(door10_close) X(door10_again) X(door11_close) X(door11_again) \
                        X(door12_close) X(door12_again) X(door13_close) X(door13_again)            \
                            X(door14_close) X(door14_again) X(door15_close) X(door15_again)

#define LOCKROOM_GUARD_FLAGS(X)                                                                    \
    X(two) X(three) X(four) X(five) X(seven) X(eeee) X(splicelight) X(pinkboxgone)

// clang-format on

enum class FieldGroup { Run, Completion, Taken, Hit, Progress, Cycle, Guard };

// The game state registry: one process-wide record that every clip reads when it is shown
// and that every action that matters writes. Nothing is saved between runs.
struct MyVar {
    // Run values.
    static inline int32_t gcount = 0;
    static inline bool IsClick = false;
    static inline std::optional<int> cframe; // no value until first set
    // Completion record.
    static inline bool FinalGameScore = false;
    static inline std::string Minutes;
    static inline std::string Seconds;
    static inline double MilliSeconds = 0;
    // Counter of the card and number lock.
    static inline double correctNum = 0;

#define LOCKROOM_DECLARE_FLAG(name) static inline bool name = false;
    LOCKROOM_TAKEN_FLAGS(LOCKROOM_DECLARE_FLAG)
    LOCKROOM_HIT_FLAGS(LOCKROOM_DECLARE_FLAG)
    LOCKROOM_PROGRESS_FLAGS(LOCKROOM_DECLARE_FLAG)
    LOCKROOM_CYCLE_FLAGS(LOCKROOM_DECLARE_FLAG)
    LOCKROOM_GUARD_FLAGS(LOCKROOM_DECLARE_FLAG)
#undef LOCKROOM_DECLARE_FLAG

    // Clears the game flags for a new game; leaves gcount, cframe and the completion texts.
    static void resetch();
    // Every field back to its default, as at the start of the app.
    static void resetAll();

    using Ref = std::variant<bool*, int32_t*, double*, std::string*, std::optional<int>*>;
    struct Field {
        std::string_view name;
        FieldGroup group;
        Ref ref;
    };
    static const std::vector<Field>& fields();
    static const Field* field(std::string_view name);
    // The value as text ("true", "12", "" for no value), or nullopt for an unknown name.
    static std::optional<std::string> read(std::string_view name);
    // Sets a field from text; false for an unknown name or a value of the wrong kind.
    static bool write(std::string_view name, std::string_view value);
};

} // namespace state
