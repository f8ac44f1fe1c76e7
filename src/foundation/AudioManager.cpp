/*
 * Keeps a table from clip names to loaded clips and passes playback on to the engine's audio.
 * LoadPackaged fills the table through AddClip and then sets the music, and PlaySFX looks names up
 * in it.
 */
#include "foundation/AudioManager.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "foundation/PrefKeys.h"

AudioManager* AudioManager::Instance = nullptr;

AudioManager::AudioManager(engine::Audio& audio, const PrefStore& prefs) : audio_(audio), prefs_(prefs) {}

void AudioManager::LoadPackaged(const std::filesystem::path& dataDir) {
    const std::filesystem::path folder = dataDir / kEffectsDir;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception, and the
    // music is still set below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".wav") files.push_back(entry.path());
    }
    if (ec) engine::Log::Error("audio: no sound effects in " + folder.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());  // the same clip order on every run and platform
    for (const auto& file : files) AddClip(file.stem().string(), file);
    SetMusic(dataDir / kMusicFile);
}

void AudioManager::AddClip(std::string name, const std::filesystem::path& file) {
    if (HasClip(name)) return;
    const engine::ClipId clip = audio_.LoadClip(file);
    // A clip that fails to load leaves its name free, so a later AddClip can try again.
    if (clip != engine::kNoClip) Dic_Audio.emplace(std::move(name), clip);
}

void AudioManager::SetMusic(const std::filesystem::path& file) {
    audio_.LoadMusic(file);
}

void AudioManager::PlaySFX(std::string_view AudioName, float) {
    engine::Log::Debug("65Audio" + std::string(AudioName));
    // Any stored value other than 0 silences effects.
    if (Get(prefs_, PrefKeys::Sound) != 0) return;
    const auto it = Dic_Audio.find(AudioName);
    if (it != Dic_Audio.end()) audio_.PlayClip(it->second, 1.0f);
}

void AudioManager::PlayBGM() {
    audio_.PlayMusic(1.0f);
}

void AudioManager::StopBGM() {
    audio_.StopMusic();
}
