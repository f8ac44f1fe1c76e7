#pragma once
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

// SDL_mixer output: effects on a pool of channels, one music stream.
class SdlAudio final : public Audio {
  public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the audio device; false (logged) when there is none.
    bool Open();

    ClipId LoadClip(const std::filesystem::path& file) override;
    void PlayClip(ClipId clip, float volume) override;
    bool LoadMusic(const std::filesystem::path& file) override;
    void PlayMusic(float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void Pause() override;
    void Resume() override;

    // Effects sounding right now.
    int PlayingChannels() const;

  private:
    static constexpr int kChannels = 16;
    static constexpr int kRate = 44100;
    static constexpr int kSamples = 1024;

    bool open_ = false;
    const MixerLibrary* mix_ = nullptr;  // set once open
    std::vector<Mix_Chunk*> clips_;
    Mix_Music* music_ = nullptr;
};

}  // namespace engine
