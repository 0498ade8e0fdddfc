#pragma once

#include "audio_channel.h"
#include "platform/ports.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

// Sound effects through SDL2_mixer. A sound class is the file <class>.ogg or <class>.wav
// in the sounds folder, loaded once on first play. An Ogg played in an endless loop is the
// music: it is streamed (decoded as it plays) instead of read whole, one at a time; a
// second endless Ogg while one streams is played from memory. Only one MixerAudio may
// exist at a time: the mixer is a process-wide device. Without an audio device everything
// still works and nothing is heard.
class MixerAudio : public AudioPort {
public:
    static constexpr int kFirstChannels = 32;

    explicit MixerAudio(std::filesystem::path soundsDir);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::shared_ptr<SoundChannel> play(const std::string& soundClass, double startMs,
                                       int loops) override;
    void stopAll() override;
    bool has(const std::string& soundClass) const override;

    bool deviceOpen() const { return channels_->deviceOpen; }

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* c) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, FreeChunk>;
    struct FreeMusic {
        void operator()(Mix_Music* m) const;
    };
    using MusicPtr = std::unique_ptr<Mix_Music, FreeMusic>;

    std::filesystem::path fileOf(const std::string& soundClass) const;
    Mix_Chunk* chunk(const std::string& soundClass);
    Mix_Chunk* chunkFrom(const std::string& soundClass, double startMs);
    int freeChannel();
    std::shared_ptr<SoundChannel> stream(const std::string& soundClass, double startMs);

    std::filesystem::path dir_;
    std::shared_ptr<MixerChannels> channels_ = std::make_shared<MixerChannels>();
    bool audioInit_ = false;
    std::map<std::string, ChunkPtr> chunks_; // null: the file could not be loaded
    std::map<std::string, MusicPtr> musics_; // null: it could not be opened as a stream
    // Views into a loaded chunk that start later in it; they borrow its samples.
    std::map<std::pair<std::string, uint32_t>, std::unique_ptr<Mix_Chunk>> views_;
};

} // namespace engine::sdl
