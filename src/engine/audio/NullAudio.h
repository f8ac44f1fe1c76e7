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

    // Newest clips played, in order (for tests and automation checks): at least the last
    // kRecentClips; older ones are forgotten, so a long headless run does not grow.
    static constexpr size_t kRecentClips = 256;
    const std::vector<ClipId>& Played() const { return played_; }
    // Every clip played so far.
    long long PlayCount() const { return playCount_; }
    int MusicStarts() const { return musicStarts_; }

  private:
    ClipId nextClip_ = 0;
    bool hasMusic_ = false;
    bool musicPlaying_ = false;
    int musicStarts_ = 0;
    long long playCount_ = 0;
    std::vector<ClipId> played_;
};

}  // namespace engine
