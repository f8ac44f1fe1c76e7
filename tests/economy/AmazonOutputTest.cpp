/*
 * Pins the Amazon points paid for a level and for a box at chosen values of the stored
 * AmazonCount, against the fixture's limit of 1000. Level points follow a sine curve with a
 * minimum of 1 that no longer holds from 995 on. Box points are a random share of what is left,
 * with fixed steps near the limit.
 */
#include <cmath>

#include "EconomyFixture.h"

namespace {

using AmazonOutput = EconomyFixture;

// At 4000 / 9 the root is 2/3, the angle is pi and the sine 0, which gives 25.
float Curve(float a) {
    return (std::sin(std::sqrt(a / 1000.0f) * 1.5f * 3.1415927f) + 1.0f) * 25.0f;
}

TEST_F(AmazonOutput, LevelPointsFollowTheCurveWithAGuarantee) {
    struct Case {
        float count;
        float expected;
    };
    const Case cases[] = {
        {0, 30},
        {1000.0f / 9.0f, 50},  // peak at a ninth of the target
        {4000.0f / 9.0f, 25},
        {994, 1},  // curve far below 1, guarantee applies
        {995, Curve(995)},
        {999, Curve(999)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        store.SetFloat("AmazonCount", c.count);
        EXPECT_NEAR(data.OutputAmazon(), c.expected, 1e-3f);
    }
    // Shows that case 995 lies under the guarantee, so its match above means the guarantee no
    // longer applies.
    EXPECT_LT(Curve(995), 1.0f);
}

TEST_F(AmazonOutput, AnUnusableCountPaysTheGuarantee) {
    store.SetFloat("AmazonCount", -5);  // only a hand-edited store holds this
    EXPECT_EQ(data.OutputAmazon(), 1.0f);
}

TEST_F(AmazonOutput, BoxPointsStopAtTheFixedThresholds) {
    const std::pair<float, float> cases[] = {{900, 1}, {954.99f, 1}, {955, 0}, {999, 0}};
    for (const auto& [count, expected] : cases) {
        store.SetFloat("AmazonCount", count);
        EXPECT_EQ(data.OutputBoxAmazon(0), expected) << count;
    }
    store.SetFloat("AmazonCount", 850);
    // 850 + 110 = 960 is past the threshold of 955.
    EXPECT_EQ(data.OutputBoxAmazon(110), 0.0f);  // promised points count
    EXPECT_EQ(data.OutputBoxAmazon(60), 1.0f);
}

TEST_F(AmazonOutput, BoxPointsBelowNineHundredAreHalfTheShare) {
    store.SetFloat("AmazonCount", 0);
    for (int i = 0; i < 200; ++i) {
        const float v = data.OutputBoxAmazon(0);
        // 1000 / (15 + [0, 10]) halved: 20 to 33.3.
        EXPECT_GE(v, 20.0f);
        EXPECT_LE(v, 1000.0f / 15.0f * 0.5f + 1e-4f);
    }
    // Shares below 2 are not halved.
    store.SetFloat("AmazonCount", 899);
    // 101 points are left, so 60 + [0, 10] gives 1.44 to 1.68; halving would give less than 0.85.
    manager.SetABSwitch(config::ABLabel::AmazonBase, false);
    manager.SetABLocal(config::ABLabel::AmazonBase, 60);
    const float v = data.OutputBoxAmazon(0);
    EXPECT_GT(v, 101.0f / 70.0f - 1e-4f);
    EXPECT_LT(v, 101.0f / 60.0f + 1e-4f);
}

}  // namespace
