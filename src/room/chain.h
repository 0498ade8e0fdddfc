#pragma once

#include "platform/clip.h"
#include "services/scene_services.h"
#include "state/game_state.h"

namespace room {

// The chain that turns the candle into a light and ends at the cabinet of the jewel box.
// Each step is the `door` clip of its view; the item use plays it when its item lands, and
// it rebuilds its look from the game state on every showing.

// A step of the chain: it holds input through its runs and gives it back itself.
class ChainStep : public engine::Clip {
protected:
    services::SceneServices* scene();
    state::GameState* gameState();
};

// The candle of "f20": set down, then lit by the matchbox into the light.
class CandleClip : public ChainStep {
public:
    static constexpr const char* kClassName = "Symbol20copy4_806";
    static constexpr int kSetDown = 2; // "a2"
    static constexpr int kSetDownRelease = 7;
    static constexpr int kStanding = 8; // "a3"
    static constexpr int kLighting = 9; // "a4"
    // The lighting run holds input into "a5", where the candle turns into the light: a close
    // in the frame before would leave it a lit candle, which the key box takes for the light.
    static constexpr int kLit = 40; // "a5"
    CandleClip();

private:
    void standing();
    void lit();
};

// The key box of "f21": lit by the light, unlocked by `Key1` in its lock `canKey`, opened
// by the "con" run, and its wire cut to free the small key.
class KeyBoxClip : public ChainStep {
public:
    static constexpr const char* kClassName = "Symbol20copy5_816";
    static constexpr int kLighting = 2; // "a2"
    static constexpr int kLightingRelease = 5;
    static constexpr int kLit = 6;     // "a3"
    static constexpr int kOpening = 9; // "con": its input block begins with it
    static constexpr int kOpeningRelease = 74;
    static constexpr int kOpen = 75;    // "a5"
    static constexpr int kCutting = 76; // "a6"
    static constexpr int kCut = 86;     // "a7"
    KeyBoxClip();

private:
    void firstShowing();
    void lit();
    void opened();
    void cut();
};

// The lock `canKey` of the key box: the key goes in over frames 2 to 6 and rests at "end".
class KeyBoxLock : public ChainStep {
public:
    static constexpr const char* kClassName = "khhgjhgfh_817";
    static constexpr int kTurning = 2;
    static constexpr int kTurned = 6;
    static constexpr int kEnd = 7; // "end"
    KeyBoxLock();

private:
    void turned();
};

// The light target of "f22": a light set in the dark niche lights it.
class LightTarget : public ChainStep {
public:
    static constexpr const char* kClassName = "Symbol92_828";
    static constexpr int kLighting = 2;
    static constexpr int kLit = 46;
    LightTarget();

private:
    void lit();
    bool ran_ = false;
};

// The small-key target of "f23": the small key opens the hatch that holds `mkeyfit`.
class SmallKeyTarget : public ChainStep {
public:
    static constexpr const char* kClassName = "Symbol92copy8_832";
    static constexpr int kOpening = 2;
    static constexpr int kOpeningRelease = 36;
    static constexpr int kOpen = 37; // "a3"
    SmallKeyTarget();
};

// The drill of "f24": `Mkeyfit` set in its chuck, then worked by the file into the final key.
class DrillClip : public ChainStep {
public:
    static constexpr const char* kClassName = "Symbol20copy6_846";
    static constexpr int kFitting = 2;
    static constexpr int kFitted = 44; // "a3"
    static constexpr int kFiling = 45; // "a4"
    static constexpr int kFilingRelease = 99;
    static constexpr int kDone = 100; // "a5"
    DrillClip();

private:
    void fitted();
    bool ran_ = false;
};

// The lock of the cabinet in "f25" (`door1` inside the view's `door`): the final key turns
// it, and the cabinet of "f26" opens.
class CabinetLock : public ChainStep {
public:
    static constexpr const char* kClassName = "Symbol92copy_861";
    static constexpr int kTurning = 2;
    static constexpr int kTurningRelease = 19;
    static constexpr int kTurned = 20;
    CabinetLock();
};

} // namespace room
