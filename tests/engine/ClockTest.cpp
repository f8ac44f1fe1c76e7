/*
 * Steps a fresh clock by chosen deltas and checks game time, real time and the frame count,
 * including after a long stall and unusable input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Clock.h"

namespace {

TEST(Clock, ScaledAndRealTimeAdvanceSeparately) {
    engine::Clock clock;
    clock.Step(0.25f);
    clock.SetTimeScale(0.5f);
    // Real time gains 0.25 twice, while game time gains 0.25 and then 0.25 * 0.5 = 0.125, which
    // makes 0.375.
    clock.Step(0.25f);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.375);
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 0.5);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.25f);
    EXPECT_EQ(clock.FrameCount(), 2u);
    clock.SetTimeScale(0.0f);
    clock.Step(0.25f);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.375);
}

TEST(Clock, StallAdvancesGameTimeByAtMostMaxDelta) {
    engine::Clock clock;
    clock.Step(600.0f);  // back from the background
    EXPECT_FLOAT_EQ(clock.DeltaTime(), clock.MaxDelta());
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 600.0);
}

TEST(Clock, BadInputIsRefused) {
    engine::Clock clock;
    clock.SetTimeScale(-1.0f);
    clock.SetTimeScale(NAN);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1.0f);
    clock.Step(-0.5f);
    clock.Step(NAN);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.0);
    // A refused delta adds no time, yet both calls still count as frames.
    EXPECT_EQ(clock.FrameCount(), 2u);
    clock.SetMaxDelta(0.0f);
    EXPECT_GT(clock.MaxDelta(), 0.0f);
}

}  // namespace
