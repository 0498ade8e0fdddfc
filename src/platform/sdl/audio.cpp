/*
 * Plays sounds through SDL_mixer, either read whole as chunks on mixer channels or, for one
 * endless Ogg file at a time, streamed as music. Until open has run, play only queues requests;
 * open then starts those not stopped by passing them through play again. The ends of sounds arrive
 * through callbacks that move a generation number on, so the number a handle was given stops
 * matching once its sound is over. Sounds that cannot play get a silent handle, so play returns a
 * handle in every case.
 */
#include "audio.h"

#include "mixer_library.h"

#include "platform/asset_limits.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>

namespace engine::sdl {

namespace {

// Mix_ChannelFinished takes a plain function, called on the audio thread or inside
// Mix_HaltChannel; it only moves the finished channel's generation on.
std::atomic<MixerChannels*> finishedTarget{nullptr};

void SDLCALL onChannelFinished(int channel) {
    // Read once, so the test and the use see the same pointer even if the destructor clears it in
    // between.
    MixerChannels* target = finishedTarget.load();
    if (target && channel >= 0 && channel < MixerChannels::kMax) {
        target->generation[channel].fetch_add(1);
    }
}

void SDLCALL onMusicFinished() {
    if (MixerChannels* target = finishedTarget.load()) {
        target->musicGeneration.fetch_add(1);
    }
}

constexpr int kEndless = 1000000;

// The game asks for endless loops with a huge count.
int mixerLoops(int loops) {
    // -1 is SDL_mixer's own sign for endless. Negative counts become 0 below, so they cannot turn
    // into endless play by accident.
    if (loops >= kEndless) {
        return -1;
    }
    return std::max(loops, 0);
}

// The name becomes part of a file path, so it may hold no separators and not start with a dot:
// "../x" fails on its first character and "a/b" on the slash.
bool safeClassName(const std::string& name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

} // namespace

// Chunks and music exist only once the device was opened, so SDL_mixer is loaded.
void MixerAudio::FreeChunk::operator()(Mix_Chunk* c) const {
    mixer()->freeChunk(c);
}

void MixerAudio::FreeMusic::operator()(Mix_Music* m) const {
    mixer()->freeMusic(m);
}

MixerAudio::MixerAudio(std::filesystem::path soundsDir, Opening opening)
    : dir_(std::move(soundsDir)) {
    if (opening == Opening::Now) {
        open();
    }
}

void MixerAudio::open() {
    if (opened_) {
        return;
    }
    // Set before anything can fail, so the device is tried once; it also makes the calls to play
    // below start sounds and not queue them again.
    opened_ = true;
    std::vector<Waiting> waiting = std::move(waiting_);
    waiting_.clear();
    std::string why;
    const MixerFunctions* mix = mixer(&why);
    if (!mix) {
        SDL_Log("No audio: SDL_mixer: %s", why.c_str());
    } else if (!(audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)) {
        SDL_Log("No audio: %s", SDL_GetError());
    } else {
        mix->init(MIX_INIT_OGG);
        if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_Log("No audio device: %s", SDL_GetError());
        } else {
            mix->allocateChannels(kFirstChannels);
            // Set before the callbacks are hooked up, so the first one already finds its target.
            finishedTarget = channels_.get();
            mix->channelFinished(onChannelFinished);
            mix->hookMusicFinished(onMusicFinished);
            channels_->deviceOpen = true;
        }
    }
    // Runs even when the device failed: play then returns a silent handle, and the waiting handle
    // is not left waiting.
    for (Waiting& w : waiting) {
        if (!w.handle->stopped()) {
            // Not virtual: the device also opens inside the constructor.
            w.handle->startAs(MixerAudio::play(w.soundClass, w.startMs, w.loops));
        }
    }
}

MixerAudio::~MixerAudio() {
    // Sounds still waiting never play: their handles say so from now on.
    for (Waiting& w : waiting_) {
        w.handle->stop();
    }
    if (channels_->deviceOpen) {
        const MixerFunctions& mix = *mixer();
        // Callbacks are unhooked before the halts, so these no longer report into the channel
        // record.
        mix.channelFinished(nullptr);
        mix.hookMusicFinished(nullptr);
        finishedTarget = nullptr;
        mix.haltChannel(-1);
        mix.haltMusic();
        channels_->deviceOpen = false;
        // Views point into the samples of chunks, so they go first. All of it is freed after the
        // halts, when nothing plays it, and before the mixer closes.
        views_.clear();
        chunks_.clear();
        musics_.clear();
        mix.closeAudio();
    }
    // audioInit_ is true only if the mixer library was loaded first, so mixer() can be used here
    // even when no device opened.
    if (audioInit_) {
        mixer()->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

namespace {

// What a refusal says of a file past its limit, or "" when it is within it.
std::string tooLarge(const std::filesystem::path& file, std::uintmax_t most) {
    std::error_code ec;
    std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    // A size that cannot be read counts as within the limit, which leaves the error to the loader.
    return !ec && bytes > most ? AssetLimits::tooLarge(bytes, most, "a sound") : std::string();
}

} // namespace

std::filesystem::path MixerAudio::fileOf(const std::string& soundClass) const {
    if (!safeClassName(soundClass)) {
        return {};
    }
    // With both files present, the .ogg wins. An empty path means a refused name or no file.
    for (const char* ext : {".ogg", ".wav"}) {
        auto path = dir_ / (soundClass + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            return path;
        }
    }
    return {};
}

bool MixerAudio::has(const std::string& soundClass) const {
    return !fileOf(soundClass).empty();
}

Mix_Chunk* MixerAudio::chunk(const std::string& soundClass) {
    // A null entry counts as found too: that sound failed before and is not tried again. The
    // returned pointer stays owned by chunks_.
    auto found = chunks_.find(soundClass);
    if (found != chunks_.end()) {
        return found->second.get();
    }
    // A sound that fails is remembered as none, so it is said once and the game goes on
    // without it.
    ChunkPtr loaded;
    auto path = fileOf(soundClass);
    if (path.empty()) {
        std::cerr << "sound " << soundClass << ": no file " << soundClass << ".ogg or "
                  << soundClass << ".wav in " << dir_.string() << "; playing without it\n";
    } else if (std::string big = tooLarge(path, AssetLimits::kSoundReadWhole); !big.empty()) {
        std::cerr << "sound " << soundClass << ": " << path.string() << " is " << big
                  << " read whole; playing without it\n";
    } else {
        loaded.reset(mixer()->loadWav(path.string().c_str()));
        if (!loaded) {
            std::cerr << "sound " << soundClass << ": cannot read " << path.string() << ": "
                      << SDL_GetError() << "; playing without it\n";
        }
    }
    return chunks_.emplace(soundClass, std::move(loaded)).first->second.get();
}

Mix_Chunk* MixerAudio::chunkFrom(const std::string& soundClass, double startMs) {
    Mix_Chunk* whole = chunk(soundClass);
    // Written as a negation so that a NaN start also plays the whole sound.
    if (!whole || !(startMs > 0)) {
        return whole;
    }
    int frequency = 0;
    Uint16 format = 0;
    int outputs = 0;
    if (mixer()->querySpec(&frequency, &format, &outputs) == 0) {
        return whole;
    }
    // A frame is one sample for each output. In 16-bit stereo it takes 4 bytes, so at 44100 Hz a
    // start of 500 ms is frame 22050, byte 88200. Cutting at whole frames keeps left and right
    // from changing places.
    const auto frameBytes = double(SDL_AUDIO_BITSIZE(format) / 8 * outputs);
    const double frames = std::floor(startMs * frequency / 1000.0);
    // Compared as doubles before the cast, so a huge start cannot overflow the offset. A start at
    // or past the end gives null, which play turns into silence.
    if (frames * frameBytes >= whole->alen) {
        return nullptr;
    }
    const auto offset = static_cast<uint32_t>(frames * frameBytes);
    // Kept by class and offset, so the same start is cut only once and the view outlives the call
    // that plays it.
    auto& view = views_[{soundClass, offset}];
    if (!view) {
        view = std::make_unique<Mix_Chunk>();
        // Says that the chunk does not own its samples; they belong to `whole`.
        view->allocated = 0;
        view->abuf = whole->abuf + offset;
        view->alen = whole->alen - offset;
        view->volume = whole->volume;
    }
    return view.get();
}

int MixerAudio::freeChannel() {
    const MixerFunctions& mix = *mixer();
    int channel = mix.groupAvailable(-1);
    if (channel >= 0) {
        return channel;
    }
    // -1 changes nothing and only asks for the count.
    int count = mix.allocateChannels(-1);
    if (count < MixerChannels::kMax) {
        mix.allocateChannels(std::min(count * 2, MixerChannels::kMax));
        // The old count is the index of the first new channel: with 16 busy, channels 16 and up
        // are new, and 16 is returned.
        return count;
    }
    // Every channel is busy: the sound playing longest makes way.
    channel = std::max(mix.groupOldest(-1), 0);
    // The halt reports the old sound's end, so the handle of that sound no longer matches the
    // channel.
    mix.haltChannel(channel);
    return channel;
}

std::shared_ptr<SoundChannel> MixerAudio::play(const std::string& soundClass, double startMs,
                                               int loops) {
    auto silent = [this] {
        return std::make_shared<MixerChannel>(channels_, MixerChannel::kSilent, 0);
    };
    if (!opened_) {
        auto waiting = std::make_shared<WaitingChannel>();
        waiting_.push_back({waiting, soundClass, startMs, loops});
        return waiting;
    }
    if (!channels_->deviceOpen) {
        return silent();
    }
    const MixerFunctions& mix = *mixer();
    // The mixer plays one piece of music at a time, so a second endless sound is played as a
    // chunk. So is one that stream cannot start.
    if (loops >= kEndless && mix.playingMusic() == 0 && fileOf(soundClass).extension() == ".ogg") {
        if (auto music = stream(soundClass, startMs)) {
            return music;
        }
    }
    Mix_Chunk* sound = chunkFrom(soundClass, startMs);
    if (!sound) {
        return silent();
    }
    int channel = freeChannel();
    // A channel keeps the volume set for its last sound, so each new sound starts at full.
    mix.volume(channel, MIX_MAX_VOLUME);
    if (mix.playChannel(channel, sound, mixerLoops(loops)) < 0) {
        SDL_Log("Sound %s: %s", soundClass.c_str(), SDL_GetError());
        return silent();
    }
    // Moved on only now: any end of the sound the channel played before has been
    // reported by the time Mix_PlayChannel returns.
    uint64_t gen = channels_->generation[channel].fetch_add(1) + 1;
    return std::make_shared<MixerChannel>(channels_, channel, gen);
}

std::shared_ptr<SoundChannel> MixerAudio::stream(const std::string& soundClass, double startMs) {
    auto found = musics_.find(soundClass);
    if (found == musics_.end()) {
        auto path = fileOf(soundClass);
        if (std::string big = tooLarge(path, AssetLimits::kMusicStreamed); !big.empty()) {
            std::cerr << "sound " << soundClass << ": " << path.string() << " is " << big
                      << " streamed; playing without it\n";
            musics_.emplace(soundClass, nullptr);
            chunks_.emplace(soundClass, nullptr); // and not read whole either
            return nullptr;
        }
        MusicPtr opened(mixer()->loadMusic(path.string().c_str()));
        if (!opened) {
            std::cerr << "sound " << soundClass << ": cannot stream it: " << SDL_GetError()
                      << "; reading it whole\n";
        }
        // A failed load is stored as null, so later calls go straight to the chunk.
        found = musics_.emplace(soundClass, std::move(opened)).first;
    }
    if (!found->second) {
        return nullptr;
    }
    const MixerFunctions& mix = *mixer();
    mix.volumeMusic(MIX_MAX_VOLUME);
    if (mix.playMusic(found->second.get(), -1) != 0) {
        return nullptr;
    }
    if (startMs > 0) {
        // Takes seconds, so 1500 ms becomes 1.5, and acts on the music now playing, so it has to
        // follow playMusic.
        mix.setMusicPosition(startMs / 1000.0);
    }
    // As with a channel: moved on once the music before it has been reported ended.
    uint64_t gen = channels_->musicGeneration.fetch_add(1) + 1;
    return std::make_shared<MusicChannel>(channels_, gen);
}

void MixerAudio::stopAll() {
    // Sounds still queued are stopped as well, or open would start them later.
    for (Waiting& w : waiting_) {
        w.handle->stop();
    }
    waiting_.clear();
    if (channels_->deviceOpen) {
        mixer()->haltChannel(-1);
        mixer()->haltMusic();
    }
}

} // namespace engine::sdl
