#include "engine/audio/NullAudio.h"

#include <fstream>

#include "engine/Log.h"

namespace engine {
namespace {

// Only a RIFF/WAVE header is accepted, as the mixer would.
bool LooksLikeWave(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[12] = {};
    if (!in.read(header, sizeof header)) return false;
    return std::string_view(header, 4) == "RIFF" && std::string_view(header + 8, 4) == "WAVE";
}

}  // namespace

ClipId NullAudio::LoadClip(const std::filesystem::path& file) {
    if (!LooksLikeWave(file)) {
        Log::Warning("audio: cannot load clip " + file.string());
        return kNoClip;
    }
    return nextClip_++;
}

void NullAudio::PlayClip(ClipId clip, float) {
    if (clip < 0 || clip >= nextClip_) return;
    ++playCount_;
    // Forget the older half at twice the window: amortised constant time per clip.
    if (played_.size() >= 2 * kRecentClips)
        played_.erase(played_.begin(), played_.end() - static_cast<std::ptrdiff_t>(kRecentClips));
    played_.push_back(clip);
}

bool NullAudio::LoadMusic(const std::filesystem::path& file) {
    StopMusic();
    hasMusic_ = LooksLikeWave(file);
    if (!hasMusic_) Log::Warning("audio: cannot load music " + file.string());
    return hasMusic_;
}

void NullAudio::PlayMusic(float) {
    if (!hasMusic_) return;
    musicPlaying_ = true;
    ++musicStarts_;
}

void NullAudio::StopMusic() {
    musicPlaying_ = false;
}

}  // namespace engine
