/*
 * Each handle remembers its own volume but reaches the mixer only while its generation is current,
 * so a stale one does nothing to the sound that took its place. A waiting handle records volume
 * and stop until startAs gives it a real sound to forward to.
 */
#include "audio_channel.h"

#include "mixer_library.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// A channel controls the mixer only while the device is open, so SDL_mixer is loaded.
const MixerFunctions& mix() {
    return *mixer();
}

// Rounds to the nearest mixer step: with a maximum of 128, 0.3 gives 38.
int mixerVolume(double v) {
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

} // namespace

// Infinity gives 0 as NaN does, not 1.
double SoundVolume::clamped(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

void MixerChannel::setVolume(double v) {
    volume_ = SoundVolume::clamped(v);
    if (controls()) {
        mix().volume(channel_, mixerVolume(volume_));
    }
}

void MixerChannel::stop() {
    if (controls()) {
        mix().haltChannel(channel_);
    }
}

bool MixerChannel::playing() const {
    return controls() && mix().playingChannel(channel_) != 0;
}

void MusicChannel::setVolume(double v) {
    volume_ = SoundVolume::clamped(v);
    if (controls()) {
        mix().volumeMusic(mixerVolume(volume_));
    }
}

void MusicChannel::stop() {
    if (controls()) {
        mix().haltMusic();
    }
}

bool MusicChannel::playing() const {
    return controls() && mix().playingMusic() != 0;
}

void WaitingChannel::setVolume(double v) {
    volume_ = SoundVolume::clamped(v);
    if (started_) {
        started_->setVolume(volume_);
    }
}

void WaitingChannel::stop() {
    stopped_ = true;
    if (started_) {
        started_->stop();
    }
}

bool WaitingChannel::playing() const {
    return started_ ? started_->playing() : !stopped_;
}

// Needs a non-null sound. Only the volume is carried over, not an earlier stop, so the caller has
// to check stopped() first.
void WaitingChannel::startAs(std::shared_ptr<SoundChannel> started) {
    started_ = std::move(started);
    started_->setVolume(volume_);
}

} // namespace engine::sdl
