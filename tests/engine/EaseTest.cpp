/*
 * Checks the easing curves at sample points against values worked out beforehand, then at both
 * ends, and fixes which curve is the default.
 */
#include <gtest/gtest.h>

#include "engine/Ease.h"

namespace {

using engine::Ease;

struct Sample {
    Ease ease;
    float t;
    float expected;
    // Rows that leave this out use the engine's default. InBack with 1.0 at t = 0.5 gives 0.25 *
    // (2 * 0.5 - 1) = 0, the point where the curve comes back from below zero.
    float overshoot = engine::kDefaultOvershoot;
};

// Values worked out by hand from Penner's definitions.
TEST(Ease, PennerCurvesAtSamplePoints) {
    const Sample samples[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InQuad, 0.2f, 0.04f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.2f, 0.36f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::OutQuart, 0.2f, 0.5904f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InBack, 0.5f, 0.0f, 1.0f},
        {Ease::InBack, 0.25f, -0.03125f, 1.0f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.75f, 0.25f * 0.25f * ((2.70158f) * -0.25f + 1.70158f) + 1.0f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
    };
    for (const auto& s : samples) {
        EXPECT_NEAR(engine::Evaluate(s.ease, s.t, s.overshoot), s.expected, 1e-5f)
            << "ease " << static_cast<int>(s.ease) << " at " << s.t << " overshoot " << s.overshoot;
    }
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::OutQuart, Ease::InBack, Ease::OutBack,
                   Ease::OutElastic, Ease::OutBounce}) {
        // The ends get a tighter tolerance than the samples, 1e-6 instead of 1e-5, since an error
        // there would show as a jump where an animation starts or lands.
        EXPECT_NEAR(engine::Evaluate(e, 0.0f), 0.0f, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(engine::Evaluate(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
    }
}

TEST(Ease, TheDefaultIsOutQuad) {
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

}  // namespace
