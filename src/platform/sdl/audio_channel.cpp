#include "audio_channel.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

void MixerChannel::setVolume(double v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
    if (controls()) {
        Mix_Volume(channel_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    }
}

void MixerChannel::stop() {
    if (controls()) {
        Mix_HaltChannel(channel_);
    }
}

bool MixerChannel::playing() const {
    return controls() && Mix_Playing(channel_) != 0;
}

void MusicChannel::setVolume(double v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
    if (controls()) {
        Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    }
}

void MusicChannel::stop() {
    if (controls()) {
        Mix_HaltMusic();
    }
}

bool MusicChannel::playing() const {
    return controls() && Mix_PlayingMusic() != 0;
}

} // namespace engine::sdl
