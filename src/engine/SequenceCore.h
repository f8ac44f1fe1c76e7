#pragma once
// Internals of Sequence (Tween.h): a timeline of child tweens and callbacks.
#include <functional>
#include <memory>
#include <vector>

#include "engine/TweenCore.h"

namespace engine::detail {

class SequenceCore : public TweenCore {
  public:
    // Places a child tween (or, with a null tween, a callback) at `start` seconds.
    void Add(double start, std::shared_ptr<TweenCore> tween, std::function<void()> callback);
    void Extend(double seconds) { duration = static_cast<float>(duration + seconds); }

    double lastStart = 0.0;

  protected:
    void Apply(double localTime, int loop, bool reversed) override;

  private:
    struct Item {
        double start = 0.0;
        double span = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool done = false;     // reached its end (or fired) in this cycle
        bool touched = false;  // started at least once
    };

    void Play(double time, bool reversed);
    void BeginCycle(int loop, bool reversed);

    std::vector<Item> items_;
    int cycle_ = 0;
    bool cycleReversed_ = false;
};

}  // namespace engine::detail
