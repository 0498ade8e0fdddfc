#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::sdl {

// The functions of SDL_mixer that the audio port calls. On the desktop the program is not
// linked against SDL_mixer: loading it and its decoders at start would cost a twentieth of the
// time to the first frame, for sounds wanted only afterwards. It is loaded by its runtime
// name when the port first opens the device. The web build links it, as it does everything.
struct MixerFunctions {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_ChannelFinished) channelFinished = nullptr;
    decltype(&Mix_HookMusicFinished) hookMusicFinished = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&Mix_GroupOldest) groupOldest = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_Playing) playingChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_SetMusicPosition) setMusicPosition = nullptr;
};

// SDL_mixer's functions, loaded at the first call; null, with the reason in `error`, when the
// library cannot be loaded. Calls after the first only look.
const MixerFunctions* mixer(std::string* error = nullptr);

} // namespace engine::sdl
