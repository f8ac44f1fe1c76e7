#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk* chunk : clips_) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio subsystem: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("audio: cannot open the audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

ClipId SdlAudio::LoadClip(const std::filesystem::path& file) {
    if (!open_) return kNoClip;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log::Warning("audio: cannot load clip " + file.string() + ": " + Mix_GetError());
        return kNoClip;
    }
    clips_.push_back(chunk);
    return static_cast<ClipId>(clips_.size() - 1);
}

void SdlAudio::PlayClip(ClipId clip, float volume) {
    if (!open_ || clip < 0 || clip >= static_cast<ClipId>(clips_.size())) return;
    int channel = Mix_PlayChannel(-1, clips_[clip], 0);
    if (channel < 0) {
        // Every channel busy (a fast drag): the oldest effect gives way to the newest.
        int oldest = Mix_GroupOldest(-1);
        if (oldest < 0) return;
        Mix_HaltChannel(oldest);
        channel = Mix_PlayChannel(oldest, clips_[clip], 0);
        if (channel < 0) return;
    }
    Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudio::LoadMusic(const std::filesystem::path& file) {
    if (!open_) return false;
    StopMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(file.string().c_str());
    if (!music_) {
        Log::Warning("audio: cannot load music " + file.string() + ": " + Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudio::PlayMusic(float volume) {
    if (!open_ || !music_) return;
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music_, -1) != 0) Log::Warning(std::string("audio: music: ") + Mix_GetError());
}

void SdlAudio::StopMusic() {
    if (open_) Mix_HaltMusic();
}

bool SdlAudio::IsMusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

void SdlAudio::Pause() {
    if (!open_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudio::Resume() {
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

int SdlAudio::PlayingChannels() const {
    return open_ ? Mix_Playing(-1) : 0;
}

}  // namespace engine
