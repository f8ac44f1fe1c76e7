/*
 * Small null-tolerant steps for pop-up code: a missing node, component or audio manager turns a
 * call into a no-op, and a flight that cannot start still reports its arrival.
 */
#include "rewards/RewardKit.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Text.h"
#include "foundation/AudioManager.h"

namespace rewards {

void Sound(std::string_view name) {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX(name);
}

void SetLabel(engine::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* label = node->GetComponent<engine::Text>()) label->SetText(text);
}

void PlayEffect(engine::Node* node) {
    if (!node) return;
    if (auto* fx = node->GetComponent<engine::ParticleSystem>()) fx->Play();
}

void FlyTo(engine::Node* node, engine::Node* target, float seconds, engine::Ease ease,
           std::function<void()> onArrive) {
    // Calling onArrive here keeps a caller that continues from it from waiting for a flight that
    // never starts.
    if (!node || !target || !node->GetWorld()) {
        if (onArrive) onArrive();
        return;
    }
    // Read once at take-off, so a target that moves later is not followed.
    const engine::Vec2 destination = target->WorldPosition();
    node->GetWorld()
        ->Tweens()
        .To<engine::Vec2>(
            node, [node] { return node->WorldPosition(); },
            [node](engine::Vec2 p) { node->SetWorldPosition(p); }, destination, seconds)
        .SetEase(ease)
        .OnComplete(std::move(onArrive));
}

}  // namespace rewards
