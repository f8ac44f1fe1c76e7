// The real binary killed right after each preference write of a level's settlement, and
// started again on the same save directory: the level is credited exactly once, with its
// own amount, whatever the write it died at.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;
using flowtest::HeadlessRun;

constexpr int kLevel = 7;
// Plays the level, multiplies, and goes on until the next level has started.
constexpr const char* kSettle = "wait 8\nsolve\nwait 3.5\ntap-node SettlementPanel/doubleBtn\nwait 12\n";

double Money(const nlohmann::json& dump) {
    return std::stod(HeadlessRun::PrefText(dump, "MoneyCount"));
}

TEST(SettlementKillPoint, EveryWriteOfASettlementCreditsTheLevelOnce) {
    HeadlessRun run(fs::temp_directory_path() / "bp_settlement_kill_points");
    const fs::path dump = run.Dir() / "dump.json";
    const fs::path start = run.Dir() / "start";
    // A stale payout of an earlier level is left in the store, as play leaves it.
    ASSERT_EQ(
        run.Run("wait 8\nprefs-set LevelIndex int " + std::to_string(kLevel) +
                "\nprefs-set BillBasic float 50\nprefs-set BillMult float 3\ndump " + dump.string() + "\n"),
        0);
    const double before = Money(HeadlessRun::ReadJson(dump));
    fs::copy(run.Save(), start, fs::copy_options::recursive);
    const auto restore = [&] {
        fs::remove_all(run.Save());
        fs::copy(start, run.Save(), fs::copy_options::recursive);
    };

    // The run that is not killed gives the level's own payout.
    ASSERT_EQ(run.Run(std::string(kSettle) + "dump " + dump.string() + "\n"), 0);
    const nlohmann::json settled = HeadlessRun::ReadJson(dump);
    ASSERT_EQ(settled["levelIndex"], kLevel + 1);
    const double basic = settled["prefs"]["BillBasic"]["value"].get<double>();
    const double mult = settled["prefs"]["BillMult"]["value"].get<double>();
    ASSERT_GT(mult, 1.0);
    ASSERT_NEAR(Money(settled), before + basic * mult, 1e-6);

    const long killed = run.ForEachKillPoint(
        kSettle, restore,
        [&](long n) {
            SCOPED_TRACE("killed after store write " + std::to_string(n));
            ASSERT_EQ(run.Run("wait 8\ndump " + dump.string() + "\n"), 0);
            const nlohmann::json after = HeadlessRun::ReadJson(dump);
            const std::string into = HeadlessRun::PrefText(after, "IntoSettlement");
            EXPECT_TRUE(into.empty() || into == "0") << into;
            const double gained = Money(after) - before;
            if (after["levelIndex"] == kLevel) {
                EXPECT_EQ(gained, 0.0) << "the level is played again after it was paid";
            } else {
                EXPECT_EQ(after["levelIndex"], kLevel + 1);
                // Killed before the multiplier was drawn, the plain payout is carried over.
                EXPECT_TRUE(std::abs(gained - basic * mult) < 1e-6 || std::abs(gained - basic) < 1e-6)
                    << "credited " << gained << " instead of " << basic << " x " << mult;
            }
        },
        500);
    EXPECT_GT(killed, 0);
    std::printf("settlement kill points: %ld\n", killed);
}

}  // namespace
