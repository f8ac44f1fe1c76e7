/*
 * Turns real frame times into game time, keeping scaled and unscaled totals side by side.
 */
#include "engine/Clock.h"

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine {

void Clock::Step(float realDt) {
    if (!std::isfinite(realDt) || realDt < 0.0f) realDt = 0.0f;
    unscaledDelta_ = realDt;
    unscaledTime_ += realDt;
    // The cap comes before the scale: with the defaults and scale 0.5, a 2 s stall advances game
    // time by 1/6 s.
    delta_ = std::fmin(realDt, maxDelta_) * timeScale_;
    time_ += delta_;
    ++frame_;
}

void Clock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("time scale refused: " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

void Clock::SetMaxDelta(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Warning("max frame delta refused: " + std::to_string(seconds));
        return;
    }
    maxDelta_ = seconds;
}

}  // namespace engine
