// The developer panel through the real binary: shown after the developer entrance, a refused
// balance, a set balance, a level jump and a currency switch that the HUD follows.
#include <gtest/gtest.h>

#include "flow/HeadlessRun.h"

namespace {

using flowtest::HeadlessRun;

// Focus, type, and end the edit with a press on the panel's title.
std::string TypeInto(const std::string& field, const std::string& text) {
    return "focus-node TestPanel/" + field + "\ntype " + text + "\ntap 540 60\nwait 0.2\n";
}

TEST(DevPanelE2ETest, ControlsWriteTheirValuesAndThePlayFollows) {
    HeadlessRun run(std::filesystem::temp_directory_path() / "bp_devpanel");
    ASSERT_EQ(run.Run("prefs-set ScreenRotation int 1\nprefs-set AlreadyAgreement int 1\nwait 0.2\n"), 0);
    const std::filesystem::path refused = run.Dir() / "refused.json";
    const std::filesystem::path set = run.Dir() / "set.json";
    const std::filesystem::path currency = run.Dir() / "currency.json";
    const std::string scroll = "down 540 1500\nmove 540 1100\nmove 540 700\nmove 540 300\nup\nwait 1.5\n";
    ASSERT_EQ(
        run.Run("wait 8\n"
                "tap-node TestPanel/devBtn\n"
                "wait 0.3\n" +
                TypeInto("moneyField", "NaN") + TypeInto("moneyField", "-5") + "dump " + refused.string() +
                "\n" + TypeInto("moneyField", "50") + TypeInto("jumpLevelField", "25") + "wait 2\ndump " +
                set.string() + "\n" + scroll + scroll +
                "tap-node TestPanel/currencyAB\n"
                "tap-node TestPanel/currencySwitch\n"
                "tap-node TestPanel/devBtn\n"
                "wait 0.5\n"
                "dump " +
                currency.string() + "\n"),
        0);
    EXPECT_EQ(HeadlessRun::PrefText(HeadlessRun::ReadJson(refused), "MoneyCount"), "0");
    const nlohmann::json afterSet = HeadlessRun::ReadJson(set);
    EXPECT_EQ(HeadlessRun::PrefText(afterSet, "MoneyCount"), "50");
    EXPECT_EQ(afterSet["levelIndex"], 25);
    const nlohmann::json afterCurrency = HeadlessRun::ReadJson(currency);
    EXPECT_EQ(HeadlessRun::PrefText(afterCurrency, "StateID"), "BR");
    EXPECT_EQ(afterCurrency["texts"]["TitlePanel/value"], "R$300");
}

}  // namespace
