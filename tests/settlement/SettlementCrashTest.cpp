// The real binary killed at points of the money settlement and started again on the same
// save directory: every payout arrives exactly once, by the carry-over rules of a restart.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/HeadlessRun.h"

namespace {

using flowtest::HeadlessRun;

// Plays into the settlement of the current level and multiplies; "freeze" marks the kill.
std::string MultiplyThenFreezeAfter(float secondsAfterTap) {
    return "wait 8\n"
           "solve\n"
           "wait 3.5\n"
           "tap-node SettlementPanel/doubleBtn\n"
           "wait " +
           std::to_string(secondsAfterTap) +
           "\n"
           "freeze\n"
           "wait 86400\n";
}

struct KillPoint {
    const char* name;
    int level;
    float secondsAfterTap;       // the strip lands at 4.3 s, the credit comes 1.5 s later
    const char* intoSettlement;  // the carry-over state at the kill
};

class SettlementCrashTest : public ::testing::TestWithParam<KillPoint> {};

TEST_P(SettlementCrashTest, RestartCreditsThePayoutExactlyOnce) {
    const KillPoint point = GetParam();
    HeadlessRun run(std::filesystem::temp_directory_path() / (std::string("bp_flow_crash_") + point.name));
    const std::filesystem::path after = run.Dir() / "after.json";
    ASSERT_EQ(run.Run("wait 8\nprefs-set LevelIndex int " + std::to_string(point.level) + "\n"), 0);

    const nlohmann::json frozen = run.RunAndKillAtFreeze(MultiplyThenFreezeAfter(point.secondsAfterTap));
    ASSERT_TRUE(frozen.is_object()) << "the game did not reach the kill point";
    ASSERT_EQ(frozen["levelIndex"], point.level);
    const double basic = frozen["prefs"]["BillBasic"]["value"].get<double>();
    const double mult = frozen["prefs"]["BillMult"]["value"].get<double>();
    const std::string into = HeadlessRun::PrefText(frozen, "IntoSettlement");
    ASSERT_GT(mult, 1.0) << "killed before the multiplier was drawn";
    ASSERT_EQ(into, point.intoSettlement);

    ASSERT_EQ(run.Run("wait 8\ndump " + after.string() + "\n"), 0);
    const nlohmann::json restarted = HeadlessRun::ReadJson(after);
    const double money = std::stod(HeadlessRun::PrefText(restarted, "MoneyCount"));
    EXPECT_EQ(HeadlessRun::PrefText(restarted, "IntoSettlement"), "0");
    if (point.level <= 3 && into == "1") {
        // An early level interrupted before its credit is played again, unpaid.
        EXPECT_EQ(restarted["levelIndex"], point.level) << "IntoSettlement was " << into;
        EXPECT_EQ(money, 0.0);
    } else {
        EXPECT_EQ(restarted["levelIndex"], point.level + 1) << "IntoSettlement was " << into;
        EXPECT_NEAR(money, basic * mult, 1e-6 * basic * mult) << "IntoSettlement was " << into;
    }
}

INSTANTIATE_TEST_SUITE_P(KillPoints, SettlementCrashTest,
                         ::testing::Values(KillPoint{"level5_spinning", 5, 1.0f, "1"},
                                           KillPoint{"level5_flying", 5, 6.2f, "2"},
                                           KillPoint{"level5_handed_over", 5, 9.0f, "2"},
                                           KillPoint{"level1_spinning", 1, 2.0f, "1"},
                                           KillPoint{"level1_flying", 1, 6.2f, "2"}),
                         [](const ::testing::TestParamInfo<KillPoint>& info) { return info.param.name; });

}  // namespace
