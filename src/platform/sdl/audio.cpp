#include "audio.h"

#include "platform/asset_limits.h"

#include <SDL.h>
#include <SDL_mixer.h>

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
    if (loops >= kEndless) {
        return -1;
    }
    return std::max(loops, 0);
}

bool safeClassName(const std::string& name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

} // namespace

void MixerAudio::FreeChunk::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}

void MixerAudio::FreeMusic::operator()(Mix_Music* m) const {
    Mix_FreeMusic(m);
}

MixerAudio::MixerAudio(std::filesystem::path soundsDir) : dir_(std::move(soundsDir)) {
    audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioInit_) {
        SDL_Log("No audio: %s", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_Log("No audio device: %s", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kFirstChannels);
    finishedTarget = channels_.get();
    Mix_ChannelFinished(onChannelFinished);
    Mix_HookMusicFinished(onMusicFinished);
    channels_->deviceOpen = true;
}

MixerAudio::~MixerAudio() {
    if (channels_->deviceOpen) {
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        finishedTarget = nullptr;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        channels_->deviceOpen = false;
        views_.clear();
        chunks_.clear();
        musics_.clear();
        Mix_CloseAudio();
    }
    if (audioInit_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

namespace {

// What a refusal says of a file past its limit, or "" when it is within it.
std::string tooLarge(const std::filesystem::path& file, std::uintmax_t most) {
    std::error_code ec;
    std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    return !ec && bytes > most ? AssetLimits::tooLarge(bytes, most, "a sound") : std::string();
}

} // namespace

std::filesystem::path MixerAudio::fileOf(const std::string& soundClass) const {
    if (!safeClassName(soundClass)) {
        return {};
    }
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
        loaded.reset(Mix_LoadWAV(path.string().c_str()));
        if (!loaded) {
            std::cerr << "sound " << soundClass << ": cannot read " << path.string() << ": "
                      << Mix_GetError() << "; playing without it\n";
        }
    }
    return chunks_.emplace(soundClass, std::move(loaded)).first->second.get();
}

Mix_Chunk* MixerAudio::chunkFrom(const std::string& soundClass, double startMs) {
    Mix_Chunk* whole = chunk(soundClass);
    if (!whole || !(startMs > 0)) {
        return whole;
    }
    int frequency = 0;
    Uint16 format = 0;
    int outputs = 0;
    if (Mix_QuerySpec(&frequency, &format, &outputs) == 0) {
        return whole;
    }
    const double frameBytes = double(SDL_AUDIO_BITSIZE(format) / 8 * outputs);
    const double frames = std::floor(startMs * frequency / 1000.0);
    if (frames * frameBytes >= whole->alen) {
        return nullptr;
    }
    const auto offset = static_cast<uint32_t>(frames * frameBytes);
    auto& view = views_[{soundClass, offset}];
    if (!view) {
        view = std::make_unique<Mix_Chunk>();
        view->allocated = 0;
        view->abuf = whole->abuf + offset;
        view->alen = whole->alen - offset;
        view->volume = whole->volume;
    }
    return view.get();
}

int MixerAudio::freeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) {
        return channel;
    }
    int count = Mix_AllocateChannels(-1);
    if (count < MixerChannels::kMax) {
        Mix_AllocateChannels(std::min(count * 2, MixerChannels::kMax));
        return count;
    }
    // Every channel is busy: the sound playing longest makes way.
    channel = std::max(Mix_GroupOldest(-1), 0);
    Mix_HaltChannel(channel);
    return channel;
}

std::shared_ptr<SoundChannel> MixerAudio::play(const std::string& soundClass, double startMs,
                                               int loops) {
    auto silent = [this] {
        return std::make_shared<MixerChannel>(channels_, MixerChannel::kSilent, 0);
    };
    if (!channels_->deviceOpen) {
        return silent();
    }
    if (loops >= kEndless && Mix_PlayingMusic() == 0 && fileOf(soundClass).extension() == ".ogg") {
        if (auto music = stream(soundClass, startMs)) {
            return music;
        }
    }
    Mix_Chunk* sound = chunkFrom(soundClass, startMs);
    if (!sound) {
        return silent();
    }
    int channel = freeChannel();
    Mix_Volume(channel, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(channel, sound, mixerLoops(loops)) < 0) {
        SDL_Log("Sound %s: %s", soundClass.c_str(), Mix_GetError());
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
        MusicPtr opened(Mix_LoadMUS(path.string().c_str()));
        if (!opened) {
            std::cerr << "sound " << soundClass << ": cannot stream it: " << Mix_GetError()
                      << "; reading it whole\n";
        }
        found = musics_.emplace(soundClass, std::move(opened)).first;
    }
    if (!found->second) {
        return nullptr;
    }
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    if (Mix_PlayMusic(found->second.get(), -1) != 0) {
        return nullptr;
    }
    if (startMs > 0) {
        Mix_SetMusicPosition(startMs / 1000.0);
    }
    // As with a channel: moved on once the music before it has been reported ended.
    uint64_t gen = channels_->musicGeneration.fetch_add(1) + 1;
    return std::make_shared<MusicChannel>(channels_, gen);
}

void MixerAudio::stopAll() {
    if (channels_->deviceOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
}

} // namespace engine::sdl
