#include "engine/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/Tween.h"

namespace engine::detail {

double TweenCore::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

bool TweenCore::Active() const {
    if (finished || OwnerGone()) return false;
    if (!nested) return true;
    const auto parent = sequence.lock();
    return parent && parent->Active();
}

void TweenCore::Advance(double dt) {
    if (finished || paused) return;
    Goto(elapsed + dt * speed);
}

void TweenCore::Goto(double time, bool fireComplete) {
    if (finished) return;
    if (OwnerGone()) {
        Finish();
        return;
    }
    const double total = TotalDuration();
    bool atEnd = time >= total;
    elapsed = atEnd ? total : std::max(time, 0.0);
    if (elapsed < delay && !atEnd) return;
    if (!started) {
        started = true;
        Startup();
    }
    const double t = elapsed - delay;
    int loop = 0;
    double inLoop = 0.0;
    if (duration <= 0.0f) {
        // Nothing to interpolate: the end value at once (a forever loop would never end).
        atEnd = true;
        loop = std::max(loops, 1) - 1;
    } else if (atEnd) {
        loop = std::max(loops, 1) - 1;
        inLoop = duration;
    } else {
        // Short of one cycle the quotient is below 1 (division rounds correctly), so a single
        // run, the usual tween, needs no division.
        loop = t < duration ? 0 : static_cast<int>(std::floor(t / duration));
        inLoop = t - loop * static_cast<double>(duration);
    }
    const bool reversed = loopType == LoopType::Yoyo && loop % 2 == 1;
    Apply(reversed ? duration - inLoop : inLoop, loop, reversed);
    if (finished || OwnerGone()) return;  // killed from inside a nested callback
    if (onUpdate) onUpdate();
    if (atEnd && !finished) {
        Finish();
        if (fireComplete && onComplete && !OwnerGone()) onComplete();
    }
}

void TweenCore::ForceComplete() {
    if (finished) return;
    if (OwnerGone()) {
        Finish();
        return;
    }
    if (loops >= 0) {
        Goto(TotalDuration());
        return;
    }
    if (!started) {
        started = true;
        Startup();
    }
    // Looping forever: end of the current cycle.
    const double t = std::max(elapsed - delay, 0.0);
    const int loop = duration > 0.0f ? static_cast<int>(std::floor(t / duration)) : 0;
    const bool reversed = loopType == LoopType::Yoyo && loop % 2 == 1;
    Apply(reversed ? 0.0 : duration, loop, reversed);
    if (finished || OwnerGone()) return;
    Finish();
    if (onUpdate) onUpdate();
    if (onComplete) onComplete();
}

}  // namespace engine::detail
