#pragma once

#include "audio_channel.h"
#include "platform/ports.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;
// As SDL_mixer declares it, which this header does not include (the library is loaded at run
// time); the declarations must match.
typedef struct _Mix_Music Mix_Music; // NOLINT(modernize-use-using,bugprone-reserved-identifier)

namespace engine::sdl {

// Sound effects through SDL2_mixer. A sound class is the file <class>.ogg or <class>.wav
// in the sounds folder, loaded once on first play. An Ogg played in an endless loop is the
// music: it is streamed (decoded as it plays) instead of read whole, one at a time; a
// second endless Ogg while one streams is played from memory. Only one MixerAudio may
// exist at a time: the mixer is a process-wide device. Without an audio device everything
// still works and nothing is heard.
// The device is opened, SDL_mixer loaded first, when the port is made or, for a program that
// shows its first frame before anything else, when open() is called: sounds played before
// that wait for it and start then.
class MixerAudio final : public AudioPort {
public:
    static constexpr int kFirstChannels = 32;

    enum class Opening { Now, WhenAsked };

    explicit MixerAudio(std::filesystem::path soundsDir, Opening opening = Opening::Now);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::shared_ptr<SoundChannel> play(const std::string& soundClass, double startMs,
                                       int loops) override;
    void stopAll() override;
    bool has(const std::string& soundClass) const override;

    // Opens the device and starts the sounds waiting for it; once, later calls do nothing.
    void open();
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

    struct Waiting {
        std::shared_ptr<WaitingChannel> handle;
        std::string soundClass;
        double startMs = 0;
        int loops = 0;
    };

    std::filesystem::path dir_;
    std::shared_ptr<MixerChannels> channels_ = std::make_shared<MixerChannels>();
    bool opened_ = false;
    bool audioInit_ = false;
    // Sounds played before open(), in the order they were asked for.
    std::vector<Waiting> waiting_;
    std::map<std::string, ChunkPtr> chunks_; // null: the file could not be loaded
    std::map<std::string, MusicPtr> musics_; // null: it could not be opened as a stream
    // Views into a loaded chunk that start later in it; they borrow its samples.
    std::map<std::pair<std::string, uint32_t>, std::unique_ptr<Mix_Chunk>> views_;
};

} // namespace engine::sdl
