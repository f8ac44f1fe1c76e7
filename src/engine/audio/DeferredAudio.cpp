#include "engine/audio/DeferredAudio.h"

#include "engine/Loom.h"

namespace engine {

DeferredAudio::DeferredAudio(Opener open) : open_(std::move(open)) {}

void DeferredAudio::Start() {
    if (!open_) return;
    worker_ = std::thread([this, open = std::move(open_), alive = std::weak_ptr<bool>(alive_)] {
        std::shared_ptr<Audio> output = open();
        if (!output) return;
        Loom::QueueOnMainThread([this, alive, output] {
            if (alive.lock()) Adopt(output);
        });
    });
    // A moved-from std::function has an unspecified state; the explicit null is what makes a
    // second Start return early.
    open_ = nullptr;
}

DeferredAudio::~DeferredAudio() {
    if (worker_.joinable()) worker_.join();
}

void DeferredAudio::Adopt(std::shared_ptr<Audio> output) {
    // A clip that fails here keeps its slot with kNoClip, so later ids do not shift and PlayClip
    // skips it.
    for (auto& [file, id] : clips_) id = output->LoadClip(file);
    if (!music_.empty() && output->LoadMusic(music_) && standIn_.IsMusicPlaying())
        output->PlayMusic(musicVolume_);
    // Pausing comes after PlayMusic so that music started just above is held too.
    if (paused_) output->Pause();
    output_ = std::move(output);
}

ClipId DeferredAudio::LoadClip(const std::filesystem::path& file) {
    const ClipId id = Current().LoadClip(file);
    if (id == kNoClip) return kNoClip;
    clips_.emplace_back(file, id);
    return static_cast<ClipId>(clips_.size() - 1);
}

void DeferredAudio::PlayClip(ClipId clip, float volume) {
    if (clip < 0 || clip >= static_cast<ClipId>(clips_.size()) || clips_[clip].second == kNoClip) return;
    Current().PlayClip(clips_[clip].second, volume);
}

bool DeferredAudio::LoadMusic(const std::filesystem::path& file) {
    const bool loaded = Current().LoadMusic(file);
    music_ = loaded ? file : std::filesystem::path();
    return loaded;
}

void DeferredAudio::PlayMusic(float volume) {
    musicVolume_ = volume;
    Current().PlayMusic(volume);
}

void DeferredAudio::StopMusic() {
    Current().StopMusic();
}

bool DeferredAudio::IsMusicPlaying() const {
    return output_ ? output_->IsMusicPlaying() : standIn_.IsMusicPlaying();
}

void DeferredAudio::Pause() {
    paused_ = true;
    Current().Pause();
}

void DeferredAudio::Resume() {
    paused_ = false;
    Current().Resume();
}

}  // namespace engine
