#pragma once
// Timed interpolation of node properties or any value, with easing, delays, loops,
// sequences and callbacks. Tweens run once per frame in the World's tween phase.
//
//   auto& tw = world.Tweens();
//   tw.Scale(block, 1.1f, 0.1f).SetEase(engine::Ease::OutQuad).OnComplete([&tw, h = block->Handle()] {
//       if (auto* b = h.Get()) tw.Scale(b, 1.0f, 0.05f).SetEase(engine::Ease::InQuad);
//   });
//   tw.Rotate(light, -360.0f, 5.0f, engine::RotateMode::FastBeyond360)
//       .SetEase(engine::Ease::Linear).SetLoops(-1);
//   engine::Sequence s = tw.CreateSequence();
//   s.Append(tw.Fade(mask, 0.78f, 0.5f)).AppendCallback([] { /* ... */ }).AppendInterval(1.0f);
//   tw.Kill(block, true);  // jump every tween of the block to its end and run OnComplete
//
// Start values are read when the delay has passed, so a tween queued behind another one
// starts from where the first left off. A tween whose owner node is destroyed stops
// silently: no more updates, no OnComplete. Handles stay valid (and inert) after the end.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {

class Clock;
namespace detail {
class TweenCore;
}

enum class LoopType {
    Restart,  // every cycle runs start to end again
    Yoyo,     // every other cycle runs backwards
};

enum class RotateMode {
    Fast,           // the shortest way to the target angle (never more than 180 degrees)
    FastBeyond360,  // literally from the current angle to the target: -360 from 0 is a full turn
};

class Tween {
  public:
    Tween() = default;

    bool IsValid() const { return core_ != nullptr; }
    // Not yet finished or killed, and not paused (waiting out a delay counts as playing).
    bool IsPlaying() const;
    // Not yet finished or killed (paused counts).
    bool IsActive() const;

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& SetDelay(float seconds);
    // count < 0 loops forever; 0 and 1 both mean a single run.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Multiplies the time this tween sees; may change while it runs (the rest runs faster).
    Tween& SetSpeed(float factor);
    float Speed() const;
    // Runs on real time, unaffected by the clock's time scale.
    Tween& SetUnscaled(bool unscaled = true);
    // Identity used by TweenManager::Kill / IsTweening; node tweens use their node.
    Tween& SetTarget(const void* target);
    // After every step in which the value was applied.
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    void Pause();
    void Play();
    // Jumps to the end (of the last loop; of the current one when looping forever), applies
    // the end value, runs OnComplete and finishes.
    void Complete();
    void Kill(bool complete = false);

    float Duration() const;  // one loop, without the delay
    float Elapsed() const;   // seconds of own time since creation, delay included

  protected:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens and callbacks played as one tween (it can loop, be delayed, be
// killed). A tween added to a sequence is driven by it alone and stays active only while
// the sequence is; the sequence's own time runs linearly (its ease is not used). Give a
// tween its delay and loops before adding it: its place on the timeline is fixed then.
class Sequence : public Tween {
  public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(Tween tween);
    // Alongside the last appended or inserted tween (same start).
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  private:
    friend class TweenManager;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

class TweenManager {
  public:
    explicit TweenManager(const Clock& clock);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // ---- node tweens (target = the node; its destruction kills them)
    Tween LocalMove(Node* node, Vec2 to, float duration);
    Tween LocalMoveX(Node* node, float to, float duration);
    Tween LocalMoveY(Node* node, float to, float duration);
    Tween Rotate(Node* node, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
    Tween Scale(Node* node, Vec2 to, float duration);
    Tween Scale(Node* node, float to, float duration) { return Scale(node, Vec2{to, to}, duration); }
    Tween ColorTo(Node* node, Color to, float duration);
    // The node's own colour alpha.
    Tween Fade(Node* node, float toAlpha, float duration);
    // The node's group alpha (the whole subtree).
    Tween FadeGroup(Node* node, float toAlpha, float duration);
    Tween SizeTo(Node* node, Vec2 to, float duration);

    // ---- any value through a getter and a setter. T: float, double, int (rounded), Vec2,
    // Color, Rect. With an owner node the tween dies with it and targets it.
    template <class T>
    Tween To(Node* owner, std::function<T()> getter, std::function<void(T)> setter, T to, float duration);
    // A number from..to handed to onValue at every step (a timer when nothing else moves).
    Tween Virtual(Node* owner, float from, float to, float duration, std::function<void(float)> onValue);
    // An empty tween: its OnComplete runs after the given seconds.
    Tween Delay(Node* owner, float seconds, std::function<void()> onComplete = {});
    Sequence CreateSequence(Node* owner = nullptr);

    // Kills every top-level tween with this target; returns how many.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    size_t ActiveCount() const;

    // One frame: advances every tween by the clock's delta (scaled or real).
    void Update();

  private:
    Tween Add(std::shared_ptr<detail::TweenCore> core);
    void Compact();

    const Clock& clock_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    int busy_ = 0;  // inside Update or Kill: compaction waits
    // What the last compaction saw: whether a tween was added since, and the counters
    // that move when one may have left.
    bool added_ = false;
    std::uint64_t compactedLeaves_ = 0;
    std::uint64_t compactedTree_ = 0;
};

}  // namespace engine

#include "engine/TweenCore.h"

namespace engine {

template <class T>
Tween TweenManager::To(Node* owner, std::function<T()> getter, std::function<void(T)> setter, T to,
                       float duration) {
    return Add(detail::MakeValueTween<T>(owner, std::move(getter), std::move(setter), to, duration));
}

}  // namespace engine
