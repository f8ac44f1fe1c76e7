/*
 * Checks the random generator by its contract: equal seeds give equal sequences, integer draws
 * leave out the upper bound, and float and double draws stay within both bounds.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/Random.h"

namespace {

TEST(Random, SameSeedReplaysSameSequence) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, IntegerRangeExcludesUpperBoundAndCoversAllValues) {
    engine::Random r(7);
    std::array<int, 5> seen{};
    for (int i = 0; i < 5000; ++i) {
        const int v = r.Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        ++seen[v - 3];
    }
    for (int count : seen) EXPECT_GT(count, 800);  // 1000 expected each
    // An empty or reversed range has nothing to draw from and answers with its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, RealRangeStaysInsideBothBounds) {
    engine::Random r(9);
    for (int i = 0; i < 10000; ++i) {
        const float f = r.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        const double d = r.Range(-2.0, 2.0);
        ASSERT_GE(d, -2.0);
        ASSERT_LE(d, 2.0);
    }
}

}  // namespace
