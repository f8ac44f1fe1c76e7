#include "foundation/Vibration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/PrefKeys.h"

Vibration* Vibration::Instance = nullptr;

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Two detuned wobbles so the shake does not look like a straight line; at 60 frames a
// second the horizontal one peaks on the very first frame, so even a 1 ms cue shows.
constexpr float kWobbleX = 15.0f;
constexpr float kWobbleY = 11.0f;

}  // namespace

ShakeVibration::ShakeVibration(engine::TweenManager& tweens, const PrefStore& prefs)
    : tweens_(tweens), prefs_(prefs) {}

ShakeVibration::~ShakeVibration() {
    Stop();
}

float ShakeVibration::Amplitude(long milliseconds) {
    return std::clamp(1.0f + 0.5f * static_cast<float>(milliseconds), 1.5f, 8.0f);
}

float ShakeVibration::Duration(long milliseconds) {
    return std::clamp(0.05f + 0.008f * static_cast<float>(milliseconds), 0.06f, 0.3f);
}

void ShakeVibration::SetTarget(engine::Node* target) {
    Stop();
    target_ = target ? target->Handle() : engine::NodeHandle();
    if (target) base_ = lastSet_ = target->LocalPosition();
}

void ShakeVibration::Vibrate(long milliseconds) {
    if (milliseconds <= 0 || Get(prefs_, PrefKeys::Shake) != 0) return;
    engine::Node* node = target_.Get();
    if (!node) return;
    // A new vibration takes over from the running one, starting from its current offset.
    if (shake_.IsValid()) shake_.Kill(false);
    const float amplitude = Amplitude(milliseconds);
    const float duration = Duration(milliseconds);
    shake_ = tweens_
                 .Virtual(node, 0.0f, 1.0f, duration,
                          [this, amplitude, duration](float p) {
                              const float t = p * duration;
                              const float fade = 1.0f - p;
                              Apply({amplitude * fade * std::sin(kTwoPi * kWobbleX * t),
                                     0.45f * amplitude * fade * std::sin(kTwoPi * kWobbleY * t + 1.1f)});
                          })
                 .SetEase(engine::Ease::Linear)
                 .SetUnscaled(true)
                 .OnComplete([this] { Apply({}); });
}

void ShakeVibration::Apply(engine::Vec2 offset) {
    engine::Node* node = target_.Get();
    if (!node) return;
    // Someone else moved the node since our last step: their position is the new base.
    if (node->LocalPosition() != lastSet_) base_ = node->LocalPosition();
    lastSet_ = base_ + offset;
    node->SetLocalPosition(lastSet_);
}

void ShakeVibration::Stop() {
    if (shake_.IsActive()) {
        shake_.Kill(false);
        Apply({});
    }
    shake_ = {};
}
