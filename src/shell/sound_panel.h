#pragma once

#include "platform/clip.h"
#include "platform/leaves.h"

#include <string>

namespace shell {

class GameShell;

// The sound panel `dgr15dcopy_17` (instance `soundMc`): two sliders, music and effects.
// A handle's place on its track is the volume: left end 0, right end 1.
class SoundPanel : public engine::Clip {
public:
    static constexpr const char* kClassName = "dgr15dcopy_17";
    static constexpr const char* kMusicTrack = "track_mc";
    static constexpr const char* kEffectsTrack = "sound_mc";
    static constexpr const char* kHandle = "slider_mc";
    static constexpr const char* kPercent = "txt";

    SoundPanel();

    // Volume in percent as the handles show it: halves round up.
    static std::string percentText(double volume);

private:
    struct Slider {
        const char* track; // the music's or the effects' track
        const char* pressHandler;
        const char* releaseHandler;
        const char* followHandler; // the volume follows the handle while it is dragged
        double travel = 0;
        engine::Rect dragRect;
    };

    void create();
    void setUp(Slider& s);
    void startDrag(Slider& s);
    void stopDragging(Slider& s);
    void update(Slider& s);
    DisplayObject* handle(const Slider& s) const;
    GameShell* shell() const;
    bool isMusic(const Slider& s) const { return &s == &music_; }

    Slider music_{kMusicTrack, "dragMusic", "dropMusic", "followMusic"};
    Slider effects_{kEffectsTrack, "dragEffects", "dropEffects", "followEffects"};
};

} // namespace shell
