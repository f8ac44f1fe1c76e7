/*
 * Covers the dollars paid for a level and from a box, from the fixed first levels to the last
 * cents before the target of 300. From level 4 a payout is the remaining distance over a base plus
 * a random spread, then rounded and raised to at least 0.001. The rounding has state: the first
 * payout of a fresh holder is rounded to whole dollars, so several tests call CutOut(0.001) before
 * they check small amounts.
 */
#include <cmath>

#include "EconomyFixture.h"

namespace {

using DollarOutput = EconomyFixture;

TEST_F(DollarOutput, FirstLevelsPayFixedAmountsWhateverTheBalance) {
    const std::pair<int, double> cases[] = {{1, 8}, {2, 5}, {3, 3}, {0, 1}, {-2, 1}};
    for (double balance : {0.0, 150.0, 299.99}) {
        SetBalance(balance);
        for (const auto& [lvl, pay] : cases) {
            level = lvl;
            EXPECT_EQ(data.OutputDollars(), pay) << "level " << lvl << " balance " << balance;
        }
    }
}

TEST_F(DollarOutput, LevelFourPaysTheDistanceOverBasePlusSpread) {
    SetBalance(0);
    bool seen[15] = {};
    for (int i = 0; i < 400; ++i) {
        const double paid = data.OutputDollars();
        const int r = data.Ran();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 15);
        seen[r] = true;
        const float v = 300.0f / (20.0f + static_cast<float>(r));
        // The very first rounding leaves whole dollars; amounts of 8.8 to 15 round to 9 to 15.
        EXPECT_EQ(paid, std::round(static_cast<double>(v))) << "r " << r;
    }
    for (int r = 0; r < 15; ++r) EXPECT_TRUE(seen[r]) << r;
    // The last spread drawn is also kept in the store.
    EXPECT_EQ(store.GetInt("Ran", -1), data.Ran());
}

TEST_F(DollarOutput, NearTheTargetOnlyTheMinimumIsPaid) {
    // A tiny base would make the fraction large; the last-wave rule still pays 0.001.
    manager.SetABSwitch(config::ABLabel::FloatingBase, false);
    manager.SetABLocal(config::ABLabel::FloatingBase, 0.01f);
    data.CutOut(0.001);  // three decimals in use
    for (double balance : {299.951, 299.99, 300.0, 310.0}) {
        SetBalance(balance);
        EXPECT_EQ(data.OutputDollars(), 0.001) << balance;
        EXPECT_EQ(data.OutputBoxDollars(0), 0.001) << balance;
    }
    SetBalance(299.9);
    // 0.1 is left, and even the widest spread pays about 0.1 / 14 = 0.007.
    EXPECT_GT(data.OutputDollars(), 0.001);
    // Promised box dollars count towards the balance.
    EXPECT_EQ(data.OutputBoxDollars(0.06), 0.001);
}

TEST_F(DollarOutput, BelowTheMinimumThePayoutIsRaisedToIt) {
    manager.SetABSwitch(config::ABLabel::FloatingBase, false);
    manager.SetABLocal(config::ABLabel::FloatingBase, 1000000.0f);
    data.CutOut(0.001);
    SetBalance(10);
    // 290 / 1000000 is 0.00029, below the minimum.
    EXPECT_EQ(data.OutputDollars(), 0.001);
}

TEST_F(DollarOutput, AuditModePaysTheTokenAmountAtEveryLevel) {
    SetAudit(true);
    for (int lvl : {1, 2, 3, 4, 50}) {
        level = lvl;
        // The payout is the float 0.001 widened to double, which differs from the double 0.001.
        EXPECT_EQ(data.OutputDollars(), static_cast<double>(0.001f)) << lvl;
        EXPECT_EQ(data.OutputAmazon(), 0.001f) << lvl;
    }
}

TEST_F(DollarOutput, BoxDollarsUseTheBoxFactorAndARealSpread) {
    data.CutOut(0.001);
    SetBalance(100);
    for (int i = 0; i < 200; ++i) {
        const double paid = data.OutputBoxDollars(50);
        // 1.2 * 150 / (20 + [0, 15]) lies in [5.142, 9].
        EXPECT_GE(paid, 5.142);
        EXPECT_LE(paid, 9.0);
    }
}

TEST_F(DollarOutput, TheDeveloperPanelSeesTheValueBeforeItsFloor) {
    std::vector<std::pair<double, double>> seen;
    data.rawOutput = [&](double ret, double multi) { seen.emplace_back(ret, multi); };
    // 0.01 / 20 is at most 0.0005, so the value given to the hook is still under the floor.
    SetBalance(299.99);
    data.OutputDollars();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_GT(seen[0].first, 0.0);
    EXPECT_LT(seen[0].first, 0.001);
    EXPECT_EQ(seen[0].second, 1.0);
}

}  // namespace
