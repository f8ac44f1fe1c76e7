// The first run of a fresh install through the real binary: loading, agreement ticked,
// level 1 drawn, the free multiply landing on x10, the credit and the start of level 2.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/HeadlessRun.h"

namespace {

using flowtest::HeadlessRun;

TEST(FirstRunE2ETest, FreshInstallPlaysLevelOneThroughTheSettlement) {
    // Each test names a directory of its own, so their saves and dumps do not mix.
    HeadlessRun run(std::filesystem::temp_directory_path() / "bp_flow_first_run");
    const std::filesystem::path settled = run.Dir() / "settled.json";
    const std::filesystem::path next = run.Dir() / "next.json";
    // Nobody touches the agreement, so the first wait ends in level 1. The two dumps are 3 s apart
    // to catch both sides of the hand-over: the first after the credit but before level 2, the
    // second once level 2 has begun.
    const std::string script =
        "wait 8\n"
        "expect-node TitlePanel/moneyBtn\n"
        "solve\n"
        "wait 3.5\n"
        "expect-node SettlementPanel/doubleBtn\n"
        "expect-node SettlementPanel/variant1\n"
        "tap-node SettlementPanel/doubleBtn\n"
        "wait 6\n"
        "dump " +
        settled.string() +
        "\n"
        "wait 3\n"
        "dump " +
        next.string() + "\n";
    ASSERT_EQ(run.Run(script), 0);

    const nlohmann::json atCredit = HeadlessRun::ReadJson(settled);
    // The plain reward of 8 times the drawn multiplier 10 gives 80. The second dump must still
    // read 80, which rules out another payment when the level changes.
    EXPECT_EQ(HeadlessRun::PrefText(atCredit, "MoneyCount"), "80");
    EXPECT_EQ(HeadlessRun::PrefText(atCredit, "IntoSettlement"), "2");
    EXPECT_DOUBLE_EQ(atCredit["prefs"]["BillMult"]["value"].get<double>(), 10.0);
    const nlohmann::json level2 = HeadlessRun::ReadJson(next);
    EXPECT_EQ(level2["levelIndex"], 2);
    EXPECT_EQ(HeadlessRun::PrefText(level2, "IntoSettlement"), "0");
    EXPECT_EQ(HeadlessRun::PrefText(level2, "MoneyCount"), "80");
    EXPECT_EQ(HeadlessRun::PrefText(level2, "AlreadyAgreement"), "1");

    const std::vector<std::string> events = run.Events();
    const std::vector<std::string> expected = {"s_load",         "gb01_alluser", "gb02_aduser", "game_start",
                                               "gb03_gamestart", "show_success", "get_dollar",  "gb04_get1"};
    // Each search resumes at the previous hit, so other events may lie between but the order must
    // hold.
    auto at = events.begin();
    for (const std::string& name : expected) {
        at = std::find(at, events.end(), name);
        ASSERT_NE(at, events.end()) << name << " missing or out of order";
    }
    // The ordered search would accept a repeated event, so the single payout report is counted
    // separately.
    EXPECT_EQ(std::count(events.begin(), events.end(), "get_dollar"), 1);
}

TEST(FirstRunE2ETest, CancellingTheAgreementEndsTheProcess) {
    HeadlessRun run(std::filesystem::temp_directory_path() / "bp_flow_cancel");
    const std::filesystem::path later = run.Dir() / "later.json";
    // Clearing the tick while the bar is still filling brings up the agreement pop-up instead of
    // the game. The dump comes last, after the cancel, so its file appears only if the process
    // lived on.
    const std::string script =
        "wait 1\n"
        "tap-node LoadPanel/agreementBtn\n"
        "wait 8\n"
        "expect-no-node GamePanel\n"
        "tap-node AgreementPanel/cancelBtn\n"
        "wait 5\n"
        "dump " +
        later.string() + "\n";
    EXPECT_EQ(run.Run(script), 0);
    EXPECT_FALSE(std::filesystem::exists(later)) << "the game kept running after the cancel";
}

}  // namespace
