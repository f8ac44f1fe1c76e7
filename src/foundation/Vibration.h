#pragma once
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Tween.h"

class PrefStore;

// The device vibrator. QUtil::Vibrate forwards here; the composition root installs the
// implementation of the platform (the phone's vibrator service there, a board shake here).
class Vibration {
  public:
    static Vibration* Instance;

    virtual ~Vibration() = default;
    // One vibration of about the given length; nothing while the player's "Shake" switch is off.
    virtual void Vibrate(long milliseconds) = 0;
};

// Desktop stand-in for the vibrator: a short, fading shake of a target node (the board),
// wider and longer for longer vibrations. It moves the node by an offset on top of its
// position, so a tween moving the node at the same time keeps its course.
class ShakeVibration final : public Vibration {
  public:
    ShakeVibration(engine::TweenManager& tweens, const PrefStore& prefs);
    ~ShakeVibration() override;

    // The node to shake; null for none. A shake in progress on the old target ends at once.
    void SetTarget(engine::Node* target);
    void Vibrate(long milliseconds) override;

    // Peak offset in design pixels and length in seconds of the shake for a vibration.
    static float Amplitude(long milliseconds);
    static float Duration(long milliseconds);

  private:
    void Apply(engine::Vec2 offset);
    void Stop();

    engine::TweenManager& tweens_;
    const PrefStore& prefs_;
    engine::NodeHandle target_;
    engine::Tween shake_;
    engine::Vec2 base_;     // the target's position without the shake
    engine::Vec2 lastSet_;  // the position the shake last gave the target
};
