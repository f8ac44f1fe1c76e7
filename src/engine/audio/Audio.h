#pragma once
#include <filesystem>
#include <memory>

namespace engine {

// Handle of a loaded sound clip; kNoClip when loading failed.
using ClipId = int;
inline constexpr ClipId kNoClip = -1;

// Sound output: short effects mixed on channels and one looping music track.
// Everything runs on the main thread.
class Audio {
  public:
    virtual ~Audio() = default;

    // Loads a clip into memory; a missing or unreadable file is logged and gives kNoClip.
    virtual ClipId LoadClip(const std::filesystem::path& file) = 0;
    // Plays a clip once on a free channel; volume 0..1. kNoClip plays nothing.
    virtual void PlayClip(ClipId clip, float volume) = 0;

    // Replaces the music track; false (logged) when the file cannot be read.
    virtual bool LoadMusic(const std::filesystem::path& file) = 0;
    // Starts the track from its beginning, looping forever; restarts it when already playing.
    virtual void PlayMusic(float volume) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;

    // Application background and foreground: everything holds and continues where it was.
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    // Begins opening the sound device, for an output that opens it on a worker; until it is
    // open, nothing is heard. Outputs that need no opening ignore it.
    virtual void Start() {}
};

// The silent output when headless; otherwise the SDL_mixer output, opened off the calling
// thread once Start is called (silent until it opens, and for good when no audio device opens).
std::unique_ptr<Audio> CreateAudio(bool headless);

}  // namespace engine
