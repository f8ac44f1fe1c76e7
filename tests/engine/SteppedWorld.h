#pragma once
#include <gtest/gtest.h>

#include "engine/World.h"

// A world with its own queue, advanced in steps of 1/8 s so that every sum of times is exact.
class SteppedWorldTest : public ::testing::Test {
  protected:
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += kStep) world.Frame(kStep);
    }

    static constexpr float kStep = 0.125f;
    engine::Loom loom;
    engine::World world{loom};
};
