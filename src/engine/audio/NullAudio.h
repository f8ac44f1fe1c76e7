#pragma once
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// Silent output for headless runs: clips and music are checked and tracked like the real
// output, so callers behave (and log) the same, but no device is opened.
class NullAudio final : public Audio {
  public:
    ClipId LoadClip(const std::filesystem::path& file) override;
    void PlayClip(ClipId clip, float volume) override;
    bool LoadMusic(const std::filesystem::path& file) override;
    void PlayMusic(float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return musicPlaying_; }
    void Pause() override {}
    void Resume() override {}

    // Clips played so far, in order (for tests and automation checks).
    const std::vector<ClipId>& Played() const { return played_; }
    int MusicStarts() const { return musicStarts_; }

  private:
    ClipId nextClip_ = 0;
    bool hasMusic_ = false;
    bool musicPlaying_ = false;
    int musicStarts_ = 0;
    std::vector<ClipId> played_;
};

}  // namespace engine
