#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"

namespace engine {

// The sound output while the device opens on a worker thread, so start-up never waits for it
// (a machine without a sound device takes about 100 ms to say so). The worker starts at Start,
// which the game calls once its first frame is shown: opening the device loads and searches
// sound libraries that would otherwise compete with the first frame. Until the opened output
// arrives through the main-thread queue, a silent stand-in checks and tracks the clips and the
// music; the output then gets them all, so the clip ids handed out stay valid. Effects played
// before it arrives are not heard.
class DeferredAudio final : public Audio {
  public:
    // Runs on the worker; null when there is no device (the stand-in then stays for good).
    using Opener = std::function<std::unique_ptr<Audio>()>;

    explicit DeferredAudio(Opener open);
    // Waits for the worker.
    ~DeferredAudio() override;
    DeferredAudio(const DeferredAudio&) = delete;
    DeferredAudio& operator=(const DeferredAudio&) = delete;

    // True once the opened output has taken over.
    bool HasOutput() const { return output_ != nullptr; }

    ClipId LoadClip(const std::filesystem::path& file) override;
    void PlayClip(ClipId clip, float volume) override;
    bool LoadMusic(const std::filesystem::path& file) override;
    void PlayMusic(float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void Pause() override;
    void Resume() override;
    // Starts the worker (the first call only).
    void Start() override;

  private:
    Audio& Current() { return output_ ? *output_ : standIn_; }
    void Adopt(std::shared_ptr<Audio> output);

    Opener open_;
    NullAudio standIn_;
    std::shared_ptr<Audio> output_;
    // By the id handed out: the clip's file and its id in the current output.
    std::vector<std::pair<std::filesystem::path, ClipId>> clips_;
    std::filesystem::path music_;
    float musicVolume_ = 1.0f;
    bool paused_ = false;
    // Expires with this object, so an output arriving after it is dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::thread worker_;
};

}  // namespace engine
