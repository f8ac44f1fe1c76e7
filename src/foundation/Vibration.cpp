#include "foundation/Vibration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "foundation/PrefKeys.h"

Vibration* Vibration::Instance = nullptr;

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Two detuned wobbles so the shake does not look like a straight line; at 60 frames a
// second the horizontal one peaks on the very first frame, so even a 1 ms cue shows.
constexpr float kWobbleX = 15.0f;
constexpr float kWobbleY = 11.0f;

// The shake's offset t seconds into a shake of the given peak, faded by `fade` (1 to 0).
engine::Vec2 Wobble(float amplitude, float fade, float t) {
    return {amplitude * fade * std::sin(kTwoPi * kWobbleX * t),
            0.45f * amplitude * fade * std::sin(kTwoPi * kWobbleY * t + 1.1f)};
}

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

bool ShakeVibration::Enabled() const {
    return Get(prefs_, PrefKeys::Shake) == 0 && target_.Get();
}

void ShakeVibration::Vibrate() {
    Vibrate(kDefaultMilliseconds);
}

void ShakeVibration::Vibrate(long milliseconds) {
    if (milliseconds <= 0 || !Enabled()) return;
    pattern_.clear();
    engine::Node* node = target_.Get();
    if (!node) return;
    // A new vibration takes over from the running one, starting from its current offset.
    if (shake_.IsValid()) shake_.Kill(false);
    const float amplitude = Amplitude(milliseconds);
    const float duration = Duration(milliseconds);
    shake_ = tweens_
                 .Virtual(node, 0.0f, 1.0f, duration,
                          [this, amplitude, duration](float p) {
                              Apply(Wobble(amplitude, 1.0f - p, p * duration));
                          })
                 .SetEase(engine::Ease::Linear)
                 .SetUnscaled(true)
                 .OnComplete([this] { Apply({}); });
}

void ShakeVibration::Vibrate(std::span<const long> pattern, int repeat) {
    if (!Enabled()) return;
    long total = 0;
    for (long ms : pattern) {
        if (ms < 0) {
            engine::Log::Warning("vibration: a pattern with a negative length is ignored");
            return;
        }
        total += ms;
    }
    if (pattern.empty() || total == 0) return;
    if (repeat >= static_cast<int>(pattern.size())) {
        engine::Log::Warning("vibration: the repeat index " + std::to_string(repeat) +
                             " is beyond the pattern");
        return;
    }
    if (shake_.IsValid()) shake_.Kill(false);
    pattern_.assign(pattern.begin(), pattern.end());
    repeat_ = repeat;
    PlayPattern(0);
}

void ShakeVibration::Cancel() {
    pattern_.clear();
    Stop();
}

void ShakeVibration::PlayPattern(size_t from) {
    long total = 0;
    for (size_t i = from; i < pattern_.size(); ++i) total += pattern_[i];
    if (total == 0) {  // a repeated part of only zeros would spin without end
        Apply({});
        return;
    }
    engine::Node* node = target_.Get();
    if (!node) return;
    const float seconds = static_cast<float>(total) / 1000.0f;
    shake_ = tweens_
                 .Virtual(node, 0.0f, seconds, seconds,
                          [this, from](float t) { Apply(PatternOffset(from, t * 1000.0f)); })
                 .SetEase(engine::Ease::Linear)
                 .SetUnscaled(true)
                 .OnComplete([this] {
                     Apply({});
                     if (repeat_ >= 0 && !pattern_.empty()) PlayPattern(static_cast<size_t>(repeat_));
                 });
}

engine::Vec2 ShakeVibration::PatternOffset(size_t from, float ms) const {
    // Odd indices are on lengths; each shakes like a single vibration of its length.
    float start = 0.0f;
    for (size_t i = from; i < pattern_.size(); ++i) {
        const float length = static_cast<float>(pattern_[i]);
        if (ms < start + length) {
            if (i % 2 == 0 || length <= 0.0f) return {};
            return Wobble(Amplitude(pattern_[i]), 1.0f - (ms - start) / length, (ms - start) / 1000.0f);
        }
        start += length;
    }
    return {};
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
