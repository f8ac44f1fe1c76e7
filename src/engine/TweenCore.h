#pragma once
// Internals of Tween.h: the timeline every tween shares and the typed value tween.
// Included by Tween.h; game code uses the handles there.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {
enum class LoopType;
}

namespace engine::detail {

class TweenCore : public std::enable_shared_from_this<TweenCore> {
  public:
    virtual ~TweenCore() = default;

    // Advances own time by dt seconds of the clock, times the speed factor.
    void Advance(double dt);
    // Moves to `time` seconds of own time (delay and loops included): reads the start values
    // once the delay is over, applies the value, runs OnUpdate and, at the end, OnComplete
    // (only when fireComplete: a sequence playing backwards does not complete its children).
    void Goto(double time, bool fireComplete = true);
    void ForceComplete();
    // Delay plus every loop; infinite when looping forever.
    double TotalDuration() const;
    bool OwnerGone() const { return hasOwner && !owner.Alive(); }
    // A tween inside a sequence is active only while the sequence is.
    bool Active() const;
    // Ends it for good, as killing does.
    void Finish() {
        finished = true;
        ++leaves_;
    }
    // Moves on whenever a tween finishes or joins a sequence: while it and Node::TreeVersion
    // (which moves when an owner is destroyed) stand still, no tween has left a manager's list.
    static std::uint64_t Leaves() { return leaves_; }

    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    int loops = 1;
    LoopType loopType{};
    float speed = 1.0f;
    bool unscaled = false;
    const void* target = nullptr;
    NodeHandle owner;
    bool hasOwner = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    double elapsed = 0.0;
    bool started = false;
    bool finished = false;
    bool paused = false;
    bool nested = false;  // driven by a sequence, not by the manager
    std::weak_ptr<TweenCore> sequence;

  protected:
    // One main thread runs every tween.
    static inline std::uint64_t leaves_ = 0;

    virtual void Startup() {}
    // localTime in [0, duration], already mirrored on the backward cycles of a yoyo.
    virtual void Apply(double localTime, int loop, bool reversed) = 0;
    float Progress(double localTime) const {
        if (duration <= 0.0f) return Evaluate(ease, 1.0f, overshoot);
        const float t = static_cast<float>(std::clamp(localTime / duration, 0.0, 1.0));
        return ease == Ease::Linear ? t : Evaluate(ease, t, overshoot);
    }
};

inline float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline double LerpValue(double a, double b, float t) {
    return a + (b - a) * static_cast<double>(t);
}
inline int LerpValue(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
inline Color LerpValue(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
inline Rect LerpValue(Rect a, Rect b, float t) {
    return Rect::Lerp(a, b, t);
}

template <class T>
class ValueTween : public TweenCore {
  public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T to)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

  protected:
    void Startup() override {
        if (getter_) from_ = getter_();
    }
    void Apply(double localTime, int, bool) override {
        if (setter_) setter_(LerpValue(from_, to_, Progress(localTime)));
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T from_{};
    T to_{};
};

template <class T>
std::shared_ptr<TweenCore> MakeValueTween(Node* owner, std::function<T()> getter,
                                          std::function<void(T)> setter, T to, float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to);
    core->duration = duration;
    if (owner) {
        core->owner = owner->Handle();
        core->hasOwner = true;
        core->target = owner;
    }
    return core;
}

}  // namespace engine::detail
