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

    SoundPanel();

    // Volume in percent as the handles show it: halves round up.
    static std::string percentText(double volume);

private:
    struct Slider {
        const char* track;         // "track_mc" or "sound_mc"
        const char* dragHandler;   // dragSlider / dragSlider1
        const char* stopHandler;   // stopSlider / stopSlider1
        const char* updateHandler; // setVolume / setVolume1
        double travel = 0;
        engine::Rect dragRect;
    };

    void create();
    void setUp(Slider& s);
    void startDrag(Slider& s);
    void stopDragging(Slider& s);
    void update(Slider& s);
    void setCurVolume();
    void setCurVolume1();
    DisplayObject* handle(const Slider& s) const;
    GameShell* shell() const;
    bool isMusic(const Slider& s) const { return &s == &music_; }

    Slider music_{"track_mc", "dragSlider", "stopSlider", "setVolume"};
    Slider effects_{"sound_mc", "dragSlider1", "stopSlider1", "setVolume1"};
};

} // namespace shell
