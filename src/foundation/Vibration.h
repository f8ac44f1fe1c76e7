#pragma once
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Tween.h"

class PrefStore;

// The device vibrator. QUtil::Vibrate forwards here; the composition root installs the
// implementation of the platform (the phone's vibrator service there, a board shake here).
class Vibration {
  public:
    static Vibration* Instance;

    // The length of a vibration asked for without one.
    static constexpr long kDefaultMilliseconds = 400;

    virtual ~Vibration() = default;
    // One vibration of the platform's usual length.
    virtual void Vibrate() = 0;
    // One vibration of about the given length.
    virtual void Vibrate(long milliseconds) = 0;
    // A pattern of alternating off and on lengths in milliseconds, starting with an off
    // length; from the end it goes on at index `repeat` until cancelled (-1: once).
    virtual void Vibrate(std::span<const long> pattern, int repeat) = 0;
    // Stops a running vibration or pattern at once.
    virtual void Cancel() = 0;
};

// Desktop stand-in for the vibrator: a short, fading shake of a target node (the board),
// wider and longer for longer vibrations; a pattern shakes during its on lengths. It moves
// the node by an offset on top of its position, so a tween moving the node at the same
// time keeps its course. Nothing shakes while the player's "Shake" switch is off.
class ShakeVibration final : public Vibration {
  public:
    ShakeVibration(engine::TweenManager& tweens, const PrefStore& prefs);
    ~ShakeVibration() override;

    // The node to shake; null for none. A shake in progress on the old target ends at once.
    void SetTarget(engine::Node* target);
    void Vibrate() override;
    void Vibrate(long milliseconds) override;
    void Vibrate(std::span<const long> pattern, int repeat) override;
    void Cancel() override;

    // Peak offset in design pixels and length in seconds of the shake for a vibration.
    static float Amplitude(long milliseconds);
    static float Duration(long milliseconds);

  private:
    bool Enabled() const;
    void Apply(engine::Vec2 offset);
    void Stop();
    // Plays pattern_ from index `from` to its end, then again from repeat_ if it repeats.
    void PlayPattern(size_t from);
    // The shake offset at `ms` into the pattern pass that started at index `from`.
    engine::Vec2 PatternOffset(size_t from, float ms) const;

    engine::TweenManager& tweens_;
    const PrefStore& prefs_;
    engine::NodeHandle target_;
    engine::Tween shake_;
    engine::Vec2 base_;     // the target's position without the shake
    engine::Vec2 lastSet_;  // the position the shake last gave the target
    std::vector<long> pattern_;
    int repeat_ = -1;
};
