/*
 * Fills one table of SDL_mixer function pointers, once per process, and hands it out through
 * mixer(). The web build takes the addresses of the linked functions; other builds open the
 * library at run time and look each function up by name. Both define a Loaded type with the same
 * three fields, so mixer() is the same code for either. A failed load gives callers a null
 * pointer, not a table with gaps.
 */
#include "mixer_library.h"

#if !defined(__EMSCRIPTEN__)
#include "platform/run_time_library.h"
#endif

namespace engine::sdl {

namespace {

#if defined(__EMSCRIPTEN__)

// A function added to MixerFunctions must be set here and also looked up in the other build's
// Loaded, or its pointer stays null.
MixerFunctions linked() {
    MixerFunctions f;
    f.init = &Mix_Init;
    f.quit = &Mix_Quit;
    f.openAudio = &Mix_OpenAudio;
    f.closeAudio = &Mix_CloseAudio;
    f.querySpec = &Mix_QuerySpec;
    f.allocateChannels = &Mix_AllocateChannels;
    f.channelFinished = &Mix_ChannelFinished;
    f.hookMusicFinished = &Mix_HookMusicFinished;
    f.loadWav = &Mix_LoadWAV;
    f.freeChunk = &Mix_FreeChunk;
    f.loadMusic = &Mix_LoadMUS;
    f.freeMusic = &Mix_FreeMusic;
    f.groupAvailable = &Mix_GroupAvailable;
    f.groupOldest = &Mix_GroupOldest;
    f.playChannel = &Mix_PlayChannel;
    f.playingChannel = &Mix_Playing;
    f.volume = &Mix_Volume;
    f.haltChannel = &Mix_HaltChannel;
    f.playMusic = &Mix_PlayMusic;
    f.playingMusic = &Mix_PlayingMusic;
    f.volumeMusic = &Mix_VolumeMusic;
    f.haltMusic = &Mix_HaltMusic;
    f.setMusicPosition = &Mix_SetMusicPosition;
    return f;
}

struct Loaded {
    MixerFunctions functions = linked();
    bool ok = true;
    std::string error;
};

#else

constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    MixerFunctions functions;
    bool ok = false;
    std::string error;

    Loaded() {
        // The handle is not kept and nothing here closes it: the pointers in the table are good
        // only while the library stays loaded.
        void* library = openRunTimeLibrary(kMixerLibrary, error);
        if (!library) {
            return;
        }
        MixerFunctions& f = functions;
        // Stops at the first name not found, which leaves the later pointers null and ok false.
        ok = lookUp(library, "Mix_Init", f.init) && lookUp(library, "Mix_Quit", f.quit) &&
             lookUp(library, "Mix_OpenAudio", f.openAudio) &&
             lookUp(library, "Mix_CloseAudio", f.closeAudio) &&
             lookUp(library, "Mix_QuerySpec", f.querySpec) &&
             lookUp(library, "Mix_AllocateChannels", f.allocateChannels) &&
             lookUp(library, "Mix_ChannelFinished", f.channelFinished) &&
             lookUp(library, "Mix_HookMusicFinished", f.hookMusicFinished) &&
             lookUp(library, "Mix_LoadWAV", f.loadWav) &&
             lookUp(library, "Mix_FreeChunk", f.freeChunk) &&
             lookUp(library, "Mix_LoadMUS", f.loadMusic) &&
             lookUp(library, "Mix_FreeMusic", f.freeMusic) &&
             lookUp(library, "Mix_GroupAvailable", f.groupAvailable) &&
             lookUp(library, "Mix_GroupOldest", f.groupOldest) &&
             lookUp(library, "Mix_PlayChannel", f.playChannel) &&
             lookUp(library, "Mix_Playing", f.playingChannel) &&
             lookUp(library, "Mix_Volume", f.volume) &&
             lookUp(library, "Mix_HaltChannel", f.haltChannel) &&
             lookUp(library, "Mix_PlayMusic", f.playMusic) &&
             lookUp(library, "Mix_PlayingMusic", f.playingMusic) &&
             lookUp(library, "Mix_VolumeMusic", f.volumeMusic) &&
             lookUp(library, "Mix_HaltMusic", f.haltMusic) &&
             lookUp(library, "Mix_SetMusicPosition", f.setMusicPosition);
        if (!ok) {
            error = std::string(kMixerLibrary) + " lacks a function the game calls";
        }
    }
};

#endif

} // namespace

const MixerFunctions* mixer(std::string* error) {
    // Built at the first call, and once even if threads call together, as C++ promises for local
    // statics. A failure is kept too: later calls report the same reason without trying again.
    static const Loaded loaded;
    if (!loaded.ok && error) {
        *error = loaded.error;
    }
    return loaded.ok ? &loaded.functions : nullptr;
}

} // namespace engine::sdl
