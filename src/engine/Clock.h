#pragma once
// Game time for one world, stepped once per frame by whoever runs the loop.
//
//   engine::Clock clock;
//   clock.SetTimeScale(0.5f);        // slow motion: game time runs at half speed
//   clock.Step(1.0f / 60.0f);        // one frame of real time
//   clock.DeltaTime();               // 1/120 s of game time
//   clock.UnscaledDeltaTime();       // 1/60 s, unaffected by the scale
//
// A long stall (the app in the background) would otherwise throw every timer forward
// at once, so game time advances by at most MaxDelta() per step; real time is not capped.
#include <cstdint>

namespace engine {

// The last wall-clock instant the game handles, in ms since 1970-01-01 UTC: the end of the
// year 9999. Later dates have no calendar day, and sums near the 64-bit limit overflow.
inline constexpr int64_t kLatestWallClockMs = 253402300799999;

class Clock {
  public:
    void Step(float realDt);

    double Time() const { return time_; }
    float DeltaTime() const { return delta_; }
    double UnscaledTime() const { return unscaledTime_; }
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    uint64_t FrameCount() const { return frame_; }

    float TimeScale() const { return timeScale_; }
    // Negative or non-finite scales are refused (logged) and leave the scale unchanged.
    void SetTimeScale(float scale);

    float MaxDelta() const { return maxDelta_; }
    void SetMaxDelta(float seconds);

  private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float timeScale_ = 1.0f;
    float maxDelta_ = 1.0f / 3.0f;
    uint64_t frame_ = 0;
};

}  // namespace engine
