#pragma once
#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL_mixer, linked in when a sound device is about to open instead of when the game starts.
// The mixer brings 14 codec and synthesiser libraries, a quarter of those the game would
// link at exec: linking them costs every start time, holding them costs memory, and a
// machine without sound never needs them.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_GroupOldest) GroupOldest;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_ResumeMusic) ResumeMusic;

    // The library, linked in on the first call (from any thread) and kept; null with the
    // reason when it or one of its functions is missing.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
