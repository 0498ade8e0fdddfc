#pragma once

#include "platform/ports.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace engine::sdl {

// What the mixer's channels are doing, shared between the audio port and the handles it
// gave out so that a handle outliving the port stays harmless. A channel's generation
// moves on whenever its sound ends or another sound takes it over; a handle controls
// the channel only while the generation it was given is still current.
struct MixerChannels {
    static constexpr int kMax = 256;
    std::array<std::atomic<uint64_t>, kMax> generation{};
    // The same for the one stream of music.
    std::atomic<uint64_t> musicGeneration{0};
    std::atomic<bool> deviceOpen{false};

    bool current(int channel, uint64_t gen) const {
        return deviceOpen && channel >= 0 && channel < kMax && generation[channel] == gen;
    }
};

struct SoundVolume {
    // 0 to 1; anything else is the nearest of them, and what is no number is silence.
    static double clamped(double v);
};

class MixerChannel : public SoundChannel {
public:
    static constexpr int kSilent = -1;

    MixerChannel(std::shared_ptr<MixerChannels> channels, int channel, uint64_t gen)
        : channels_(std::move(channels)), channel_(channel), gen_(gen) {}

    void setVolume(double v) override;
    double volume() const override { return volume_; }
    void stop() override;
    bool playing() const override;

    // The mixer channel this sound was started on, or kSilent when it never played.
    int channel() const { return channel_; }

private:
    bool controls() const { return channels_->current(channel_, gen_); }

    std::shared_ptr<MixerChannels> channels_;
    int channel_;
    uint64_t gen_;
    double volume_ = 1;
};

// The music streamed by the mixer (Mix_Music): one at a time, with its own volume.
class MusicChannel : public SoundChannel {
public:
    MusicChannel(std::shared_ptr<MixerChannels> channels, uint64_t gen)
        : channels_(std::move(channels)), gen_(gen) {}

    void setVolume(double v) override;
    double volume() const override { return volume_; }
    void stop() override;
    bool playing() const override;

private:
    bool controls() const { return channels_->deviceOpen && channels_->musicGeneration == gen_; }

    std::shared_ptr<MixerChannels> channels_;
    uint64_t gen_;
    double volume_ = 1;
};

// A sound asked for before the device was opened: it plays from its start once the device is
// open, with the volume last set, unless it was stopped by then. Until then it counts as
// playing; once started it is the sound the mixer plays (startAs), or silence.
class WaitingChannel : public SoundChannel {
public:
    void setVolume(double v) override;
    double volume() const override { return volume_; }
    void stop() override;
    bool playing() const override;

    bool stopped() const { return stopped_; }
    void startAs(std::shared_ptr<SoundChannel> started);

private:
    std::shared_ptr<SoundChannel> started_;
    bool stopped_ = false;
    double volume_ = 1;
};

} // namespace engine::sdl
