// A fresh install killed right after each preference write of its first run (loading, the
// agreement, level 1, its settlement and the start of level 2) and started again: level 1
// is paid once, with its own amount, and the agreement once given stays given.
#include <gtest/gtest.h>

#include "flow/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;
using flowtest::HeadlessRun;

// Loading and the agreement, level 1 solved, its free multiply taken, level 2 started.
constexpr const char* kFirstRun = "wait 8\nsolve\nwait 3.5\ntap-node SettlementPanel/doubleBtn\nwait 9\n";

std::string Money(const nlohmann::json& dump) {
    const std::string text = HeadlessRun::PrefText(dump, "MoneyCount");
    return text.empty() ? "0" : text;
}

TEST(FirstRunKillPoint, EveryWriteOfTheFirstRunPaysLevelOneOnce) {
    HeadlessRun run(fs::temp_directory_path() / "bp_first_run_kill_points");
    const fs::path dump = run.Dir() / "dump.json";
    const auto fresh = [&] {
        fs::remove_all(run.Save());
        fs::create_directories(run.Save());
    };
    ASSERT_EQ(run.Run(std::string(kFirstRun) + "dump " + dump.string() + "\n"), 0);
    const nlohmann::json played = HeadlessRun::ReadJson(dump);
    ASSERT_EQ(played["levelIndex"], 2);
    ASSERT_EQ(Money(played), "80");

    const long killed = run.ForEachKillPoint(kFirstRun, fresh, [&](long n) {
        SCOPED_TRACE("killed after store write " + std::to_string(n));
        ASSERT_EQ(run.Run("wait 8\ndump " + dump.string() + "\n"), 0);
        const nlohmann::json after = HeadlessRun::ReadJson(dump);
        const std::string into = HeadlessRun::PrefText(after, "IntoSettlement");
        EXPECT_TRUE(into.empty() || into == "0") << into;
        if (after["levelIndex"] == 1) {
            EXPECT_EQ(Money(after), "0") << "paid, yet level 1 is played again";
        } else {
            EXPECT_EQ(after["levelIndex"], 2);
            // Killed before the multiplier was drawn, the plain 8 is carried over.
            EXPECT_TRUE(Money(after) == "80" || Money(after) == "8") << "credited " << Money(after);
            EXPECT_EQ(HeadlessRun::PrefText(after, "AlreadyAgreement"), "1");
        }
    });
    EXPECT_GT(killed, 0);
    std::printf("first-run kill points: %ld\n", killed);
}

}  // namespace
