/*
 * Feeds amounts to CutOut through the shared economy fixture and checks both the rounded value and
 * the digit formats it keeps in the store. A small amount widens the format for the amounts after
 * it, so the order of calls within a test matters.
 */
#include "EconomyFixture.h"

namespace {

using Rounding = EconomyFixture;

TEST_F(Rounding, DecimalsOnlyGrowDuringARun) {
    struct Step {
        double value, rounded;
        const char* digits;
        const char* digitsV;
    };
    const Step steps[] = {
        {2.37, 2, "0.", "0."},         {0.037, 0.04, "0.##", "0.00"},     {2.37, 2.37, "0.##", "0.00"},
        {0.0004, 0, "0.###", "0.000"}, {0.0015, 0.002, "0.###", "0.000"}, {12.3456, 12.346, "0.###", "0.000"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        EXPECT_EQ(data.CutOut(s.value), s.rounded);
        EXPECT_EQ(store.GetString("DigitMoney6", ""), s.digits);
        EXPECT_EQ(store.GetString("DigitMoney0", ""), s.digitsV);
        EXPECT_EQ(data.Digits(), s.digits);
        EXPECT_EQ(data.DigitsV(), s.digitsV);
    }
    EXPECT_EQ(data.m_count, 3);
}

TEST_F(Rounding, HalfRoundsAwayFromZero) {
    EXPECT_EQ(data.CutOut(2.5), 3);
    EXPECT_EQ(data.CutOut(0.05), 0.05);
    EXPECT_EQ(data.CutOut(0.125), 0.13);
    // In binary 1.005 is slightly below the half, so a plain round to two decimals would give
    // 1.00.
    EXPECT_EQ(data.CutOut(1.005), 1.01);
}

TEST_F(Rounding, ResetGoesBackToWholeDollars) {
    data.CutOut(0.037);
    data.ResetRounding();
    EXPECT_EQ(data.Digits(), "0.");
    EXPECT_EQ(data.DigitsV(), "0.");
    EXPECT_EQ(data.CutOut(2.37), 2);
}

TEST_F(Rounding, ZeroAndNegativeAmountsEndTheWalk) {
    EXPECT_EQ(data.CutOut(0), 0);
    EXPECT_EQ(data.CutOut(-0.25), -0.25);
    EXPECT_EQ(data.m_count, 3);
}

}  // namespace
