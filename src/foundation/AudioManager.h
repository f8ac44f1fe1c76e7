#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"

class PrefStore;

// The game's sound: short effects addressed by clip name and one looping background
// track. Effects honour the player's "Sound" switch; callers start and stop the music by
// the "Music" switch.
class AudioManager {
  public:
    static AudioManager* Instance;

    // Where the packaged clips live inside the data directory.
    static constexpr std::string_view kEffectsDir = "Sound/Effects";
    static constexpr std::string_view kMusicFile = "Sound/Music/BGM.wav";

    AudioManager(engine::Audio& audio, const PrefStore& prefs);

    // Every .wav of the effects folder under its file name (without extension), and the music.
    void LoadPackaged(const std::filesystem::path& dataDir);
    // One effect clip; a name already present keeps its first clip.
    void AddClip(std::string name, const std::filesystem::path& file);
    void SetMusic(const std::filesystem::path& file);
    bool HasClip(std::string_view name) const { return Dic_Audio.find(name) != Dic_Audio.end(); }

    // Plays the named effect once at full volume (the volume argument is kept for callers
    // and ignored); nothing while "Sound" is off or for a name without a clip.
    void PlaySFX(std::string_view AudioName, float voluem = 1.0f);
    // Starts the music from the beginning, looping.
    void PlayBGM();
    void StopBGM();
    bool IsMusicPlaying() const { return audio_.IsMusicPlaying(); }

    // Application background and foreground.
    void Pause() { audio_.Pause(); }
    void Resume() { audio_.Resume(); }

  private:
    engine::Audio& audio_;
    const PrefStore& prefs_;
    std::map<std::string, engine::ClipId, std::less<>> Dic_Audio;
};
