/*
 * Checks which analytics events BuryPoint sends, in which order, and what it stores to remember
 * them. The "Funnel" preference holds the number of the step that is due: a step is sent only
 * while the counter stands at it, and the counter then moves on by one. Tests write such counters
 * straight into the store to begin midway. Events travel through the manager and the bridge to the
 * FakeNative, and LayerRig::Names cuts its records down to the event names.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "sdk/SdkRig.h"

using sdk::testing::LayerRig;
using Names = std::vector<std::string>;

TEST(Funnel, FreshInstallReportsLoadAgreementAndStartInOrder) {
    LayerRig rig;
    rig.bury.SLoad();
    rig.bury.FunnelFlow(2);
    rig.bury.GameStart(1);
    rig.bury.GameStart(2);  // a later level: the step is behind us
    EXPECT_EQ(rig.Names(),
              (Names{"s_load", "gb01_alluser", "gb02_aduser", "game_start", "gb03_gamestart", "game_start"}));
    // Steps 1 to 3 are sent, so the counter names step 4 as the next one.
    EXPECT_EQ(rig.store.GetInt("Funnel", 0), 4);
}

TEST(Funnel, OneCreditAdvancesOneStepEvenAtTheLimit) {
    LayerRig rig;
    rig.store.SetInt("Funnel", 4);
    // A balance of 300 already meets the conditions of later steps too, yet one credit may send
    // only the step that is due.
    rig.bury.GetDollar(300.0, 9, {300, 50, 0.001});
    Names names = rig.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "gb04_get1"), 1);
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("gb", 0) == 0; }),
        1);
    EXPECT_EQ(rig.store.GetInt("Funnel", 0), 5);
    rig.bury.GetDollar(300.0, 10, {300, 50, 0.001});  // step 5 is unconditional
    rig.bury.GetDollar(300.0, 11, {300, 50, 0.001});  // step 6: balance + 50 x 0.001 >= 300
    rig.bury.GetDollar(300.0, 12, {300, 50, 0.001});  // step 7: balance >= limit
    rig.bury.GetDollar(300.0, 13, {300, 50, 0.001});  // step 8 waits for the order screen
    EXPECT_EQ(rig.store.GetInt("Funnel", 0), 8);
}

TEST(Funnel, LastWaveStepWaitsForItsCondition) {
    LayerRig rig;
    rig.store.SetInt("Funnel", 6);
    // 100 + 50 x 0.001 = 100.05 stays below 300, so step 6 remains due.
    rig.bury.GetDollar(100.0, 3, {300, 50, 0.001});
    EXPECT_EQ(rig.store.GetInt("Funnel", 0), 6);
    // 299.96 + 0.05 = 300.01 reaches the limit, and step 6 is sent.
    rig.bury.GetDollar(299.96, 3, {300, 50, 0.001});
    EXPECT_EQ(rig.store.GetInt("Funnel", 0), 7);
}

TEST(Funnel, StepsAreSkippedNotQueuedWhileOffline) {
    LayerRig rig;
    rig.sdk.fake->networkOk = false;
    rig.bury.SLoad();
    EXPECT_EQ(rig.Names(), (Names{"s_load"}));
    // Offline, the counter is not even written, so the first step is still due when the network
    // returns.
    EXPECT_FALSE(rig.store.HasKey("Funnel"));
    rig.sdk.fake->networkOk = true;
    rig.bury.GameStart(1);  // step 3 cannot fire while the counter stands at 1
    rig.bury.SLoad();
    EXPECT_EQ(rig.Names(), (Names{"s_load", "game_start", "s_load", "gb01_alluser"}));
}

TEST(Funnel, OrderScreenReportsCashStepsAndTheNumberedEvent) {
    LayerRig rig;
    rig.store.SetInt("Funnel", 8);
    rig.store.SetInt("CashOutTimer", 3);
    rig.bury.SRedeemSus();
    EXPECT_EQ(rig.Names(), (Names{"gb08_cash11", "s_redeem_sus", "get_cash03"}));
    // The 0 in the event name is a fixed prefix and not padding: 3 gives get_cash03 and 10 gives
    // get_cash010.
    rig.store.SetInt("CashOutTimer", 10);
    rig.bury.SRedeemSus();
    EXPECT_EQ(rig.Names().back(), "get_cash010");
}

TEST(Funnel, ParallelStepsNeedTheMainFunnelPastTheTrigger) {
    LayerRig rig;
    rig.store.SetInt("Funnel", 8);
    // The counter must be beyond the trigger: at 8 step 8 itself is still due, so nothing is sent
    // until it reads 9.
    rig.bury.ParallelFlow(8, 1);
    EXPECT_TRUE(rig.Names().empty());
    rig.store.SetInt("Funnel", 9);
    rig.bury.ParallelFlow(8, 2);  // out of turn
    rig.bury.ParallelFlow(8, 1);
    // The "Paralle" counter has moved on to 2, so repeating step 1 sends nothing.
    rig.bury.ParallelFlow(8, 1);
    rig.bury.ParallelFlow(8, 2);
    EXPECT_EQ(rig.Names(), (Names{"gb08_cash12", "gb08_cash13"}));
    EXPECT_EQ(rig.store.GetInt("Paralle", 0), 3);
}

// diamondBefore and diamondAfter are the stored index of the last threshold reported, with -1 for
// a fresh install that has none stored.
struct ProgressCase {
    int diamondBefore;
    int cashOuts;
    double amount;
    Names sent;
    int diamondAfter;
};

class ProgressThresholds : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressThresholds, ReportEveryCrossedThresholdLowestFirst) {
    LayerRig rig;
    const auto& c = GetParam();
    // Leaving the key out differs from storing 0: without it get_0 is still to be reported, with 0
    // it already has been.
    if (c.diamondBefore != -1) rig.store.SetInt("DiamondProgress", c.diamondBefore);
    rig.store.SetInt("CashOutTimer", c.cashOuts);
    rig.bury.Progress(c.amount, 300.0);
    EXPECT_EQ(rig.Names(), c.sent);
    EXPECT_EQ(rig.store.GetInt("DiamondProgress", -1), c.diamondAfter);
}

// Indexes 0 to 9 run from get_0 to get_99.9. An amount of 299.75 out of 300 is 99.917 %, so
// starting at 3 it sends the six thresholds from get_80 on and ends at 9. Beyond that cash-outs
// matter: one with an amount of 0 gives get_100, two with a full 300 give get_200 and get_300.
// Index 12 is the last.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgressThresholds,
    ::testing::Values(ProgressCase{-1, 0, 225.0, {"get_0", "get_50", "get_60", "get_70"}, 3},  // 0 % to 75 %
                      ProgressCase{-1, 0, 0.0, {"get_0"}, 0}, ProgressCase{0, 0, 0.0, {}, 0},
                      ProgressCase{
                          3, 0, 299.75, {"get_80", "get_90", "get_95", "get_98", "get_99", "get_99.9"}, 9},
                      ProgressCase{9, 0, 299.6, {}, 9}, ProgressCase{9, 1, 0.0, {"get_100"}, 10},
                      ProgressCase{10, 2, 300.0, {"get_200", "get_300"}, 12},
                      ProgressCase{12, 5, 0.0, {}, 12}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) {
        const ProgressCase& c = info.param;
        std::string amount = std::to_string(c.amount);
        // GoogleTest names may hold only letters, digits and underscores. 299.750000 becomes
        // 299.75 and then 299_75; 225.000000 is first cut to "225." and then loses its point.
        amount.erase(amount.find_last_not_of('0') + 1);
        if (amount.back() == '.') amount.pop_back();
        std::replace(amount.begin(), amount.end(), '.', '_');
        return (c.diamondBefore < 0 ? std::string("fresh") : "diamond" + std::to_string(c.diamondBefore)) +
               "_cashOuts" + std::to_string(c.cashOuts) + "_amount" + amount;
    });

TEST(Progress, CreditRunsThresholdsBeforeFunnelSteps) {
    LayerRig rig;
    rig.store.SetInt("Funnel", 4);
    rig.bury.GetDollar(0.5, 2, {300, 50, 0.001});
    EXPECT_EQ(rig.sdk.fake->tracked.front(), "512 get_dollar eb_key1,0.5#eb_key2,2#");
    EXPECT_EQ(rig.Names(), (Names{"get_dollar", "get_0", "gb04_get1"}));
}

TEST(OncePerInstall, KindOfUserIsReportedAtTheFirstStartOnly) {
    LayerRig rig;
    rig.bury.AdUser(false);
    // The kind differs this time, but one key guards both events, so nothing more is sent.
    rig.bury.AdUser(true);
    EXPECT_EQ(rig.Names(), (Names{"noad_user"}));
    EXPECT_TRUE(rig.store.HasKey("ad_user"));
}

TEST(OncePerInstall, UserChangeOnlyAtFunnelStepTwo) {
    LayerRig rig;
    // A call at the wrong step sends nothing and does not use up the single report.
    rig.bury.UserChange();
    rig.store.SetInt("Funnel", 2);
    rig.bury.UserChange();
    rig.bury.UserChange();
    EXPECT_EQ(rig.Names(), (Names{"user_change"}));
}

TEST(Events, ValuesComeFromArgumentsAndPreferences) {
    LayerRig rig;
    rig.store.SetInt("Reels", 7);
    rig.store.SetInt("TodayReels", 2);
    rig.store.SetInt("ShowFiveStarTimer", 4);
    // A counter far beyond the last step keeps funnel events out of the exact list below.
    rig.store.SetInt("Funnel", 99);
    rig.bury.GameStart(12);
    rig.bury.UseProps();
    rig.bury.RateRate(5);
    rig.bury.RateClose();
    // The amount is cut, not rounded: 41.9 is sent as 41.
    rig.bury.GetAmazon(41.9f, 12);
    // The index is sent one higher, 3 as 4, and true goes out as 0, whereas CRedeem below sends
    // true as 1.
    rig.bury.SObject(3, true);
    rig.bury.CRedeem(2, true);
    rig.bury.CoinsUp();
    rig.bury.SShareIcon();
    EXPECT_EQ(rig.sdk.fake->tracked,
              (Names{"512 game_start eb_key1,12#eb_key2,2#", "512 use_props eb_key1,1#eb_key2,7#",
                     "512 rate_rate eb_key1,5#eb_key2,4#", "512 rate_close eb_key1,2#eb_key2,4#",
                     "512 get_amazon eb_key1,41#eb_key2,12#", "512 s_object eb_key1,4#eb_key2,0#",
                     "512 c_redeem eb_key1,2#eb_key2,1#", "512 coins_up eb_key1,2#", "513 s_share_icon "}));
}
