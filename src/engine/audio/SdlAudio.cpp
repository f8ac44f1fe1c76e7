/*
 * Plays effects and music through the function table that MixerLibrary supplies. Open must succeed
 * before anything else has an effect: it sets open_, which the other methods check before they
 * touch the mixer. Clip ids are indexes into clips_, which only grows, so an id stays valid until
 * the destructor frees the chunks.
 */
#include "engine/audio/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/audio/MixerLibrary.h"

namespace engine {
namespace {

// Maps 0..1 to the mixer's integer scale, clamping first: 0.5 gives 64 of 128, and 1.7 gives 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Playback halts before the chunks and the music are freed, as the mixer may still be reading
    // them; the device closes after that, and the subsystem reference taken in Open goes last.
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    for (Mix_Chunk* chunk : clips_) mix_->FreeChunk(chunk);
    if (music_) mix_->FreeMusic(music_);
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio subsystem: ") + SDL_GetError());
        return false;
    }
    // Gives back the subsystem reference on each failure after SDL_InitSubSystem, since the
    // destructor does nothing while open_ is false.
    auto fail = [](const std::string& why) {
        Log::Warning("audio: " + why);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    // SDL alone tells whether a device opens; without one the mixer is never linked in.
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = MIX_DEFAULT_FORMAT;
    want.channels = 2;
    want.samples = kSamples;
    const SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (probe == 0) return fail(std::string("cannot open the audio device: ") + SDL_GetError());
    // The probe is closed first so that it does not hold the device when the mixer opens it.
    SDL_CloseAudioDevice(probe);
    std::string error;
    mix_ = MixerLibrary::Get(error);
    if (!mix_) return fail(error);
    if (mix_->OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kSamples) != 0)
        return fail(std::string("cannot open the audio device: ") + SDL_GetError());
    mix_->AllocateChannels(kChannels);
    open_ = true;
    return true;
}

ClipId SdlAudio::LoadClip(const std::filesystem::path& file) {
    if (!open_) return kNoClip;
    // The final 1 makes the mixer close the file stream itself; a file that cannot be opened gives
    // a null stream and so a null chunk.
    Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
    if (!chunk) {
        Log::Warning("audio: cannot load clip " + file.string() + ": " + SDL_GetError());
        return kNoClip;
    }
    clips_.push_back(chunk);
    return static_cast<ClipId>(clips_.size() - 1);
}

void SdlAudio::PlayClip(ClipId clip, float volume) {
    if (!open_ || clip < 0 || clip >= static_cast<ClipId>(clips_.size())) return;
    // Arguments are any free channel, no repeats and no time limit.
    int channel = mix_->PlayChannelTimed(-1, clips_[clip], 0, -1);
    if (channel < 0) {
        // Every channel busy (a fast drag): the oldest effect gives way to the newest.
        int oldest = mix_->GroupOldest(-1);
        if (oldest < 0) return;
        mix_->HaltChannel(oldest);
        channel = mix_->PlayChannelTimed(oldest, clips_[clip], 0, -1);
        if (channel < 0) return;
    }
    // A channel keeps its volume from the effect before, so it is set for each play, once the
    // channel is known.
    mix_->Volume(channel, MixVolume(volume));
}

bool SdlAudio::LoadMusic(const std::filesystem::path& file) {
    if (!open_) return false;
    StopMusic();
    if (music_) mix_->FreeMusic(music_);
    music_ = mix_->LoadMUS(file.string().c_str());
    // The old track is already freed here; music_ is null after a failure, and PlayMusic then does
    // nothing.
    if (!music_) {
        Log::Warning("audio: cannot load music " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void SdlAudio::PlayMusic(float volume) {
    if (!open_ || !music_) return;
    mix_->VolumeMusic(MixVolume(volume));
    if (mix_->PlayMusic(music_, -1) != 0) Log::Warning(std::string("audio: music: ") + SDL_GetError());
}

void SdlAudio::StopMusic() {
    if (open_) mix_->HaltMusic();
}

bool SdlAudio::IsMusicPlaying() const {
    return open_ && mix_->PlayingMusic() != 0;
}

void SdlAudio::Pause() {
    if (!open_) return;
    mix_->Pause(-1);
    mix_->PauseMusic();
}

void SdlAudio::Resume() {
    if (!open_) return;
    mix_->Resume(-1);
    mix_->ResumeMusic();
}

int SdlAudio::PlayingChannels() const {
    return open_ ? mix_->Playing(-1) : 0;
}

}  // namespace engine
