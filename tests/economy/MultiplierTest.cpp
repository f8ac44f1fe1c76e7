/*
 * Tests which multiplier index a level lands on: a fixed one on levels 1 to 3, a weighted random
 * one later.
 */
#include <cmath>

#include "EconomyFixture.h"

namespace {

using Multiplier = EconomyFixture;

TEST_F(Multiplier, FirstLevelsLandOnFixedIndices) {
    const std::pair<int, int> cases[] = {{1, 8}, {2, 5}, {3, 7}};
    for (const auto& [lvl, index] : cases) {
        level = lvl;
        EXPECT_EQ(data.MutiIndex(), index) << lvl;
    }
}

TEST_F(Multiplier, LaterLevelsDrawByWeight) {
    // The weights add up to 33, so 66000 draws expect 2000 per unit of weight: index 4 with weight
    // 8 gets about 16000, give or take 550.
    const int weights[9] = {0, 2, 5, 6, 8, 7, 5, 0, 0};
    const int draws = 66000;
    int counts[9] = {};
    level = 10;
    for (int i = 0; i < draws; ++i) {
        const int index = data.MutiIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 9);
        ++counts[index];
    }
    for (int i = 0; i < 9; ++i) {
        const double expected = draws * weights[i] / 33.0;
        if (weights[i] == 0) {
            EXPECT_EQ(counts[i], 0) << i;
        } else {
            // Five standard deviations of a binomial count.
            const double p = weights[i] / 33.0;
            EXPECT_NEAR(counts[i], expected, 5 * std::sqrt(draws * p * (1 - p))) << i;
        }
    }
}

TEST_F(Multiplier, ReturnWeightEdges) {
    // With no weight to draw by, the index is 0.
    EXPECT_EQ(data.ReturnWeight({0, 0, 0}), 0);
    EXPECT_EQ(data.ReturnWeight({}), 0);
    // A single positive weight leaves one possible result.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(data.ReturnWeight({0, 0, 3, 0}), 2);
}

}  // namespace
