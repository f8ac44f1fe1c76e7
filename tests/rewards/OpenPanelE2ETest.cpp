// The single reward pop-ups, which no block of the packaged data reaches, opened by script
// in the real binary: each credits its reward once, and a bad kind fails the script.
#include <gtest/gtest.h>

#include <regex>

#include "flow/HeadlessRun.h"

namespace {

using flowtest::HeadlessRun;

// One script run opens the three pop-ups in turn and writes dumps at chosen moments; the checks
// then compare those files. Only the dollar pop-up is tapped, and its two dumps, before the tap
// and after, give the balance on either side of the credit.
TEST(OpenPanelE2ETest, ScriptsOpenTheSingleRewardPopUps) {
    HeadlessRun run(std::filesystem::temp_directory_path() / "bp_open_panel_e2e");
    const std::string d = run.Dir().string() + "/";
    ASSERT_EQ(run.Run("wait 8\n"
                      "open-panel GetDebrisPanel\n"
                      "wait 0.5\n"
                      "dump " +
                      d +
                      "debris.json\n"
                      "wait 3\n"
                      "open-panel GetAmazonPanel\n"
                      "wait 3\n"
                      "open-panel GetUsdPanel\n"
                      "wait 0.5\n"
                      "dump " +
                      d +
                      "usd.json\n"
                      "tap-node GetUsdPanel/confirmBtn\n"
                      "wait 4\n"
                      "dump " +
                      d + "after.json\n"),
              0);
    // Taken half a second after opening, while the pop-up's text is still there to read.
    const nlohmann::json debris = HeadlessRun::ReadJson(run.Dir() / "debris.json");
    const std::string fragment = debris["texts"]["GetDebrisPanel/getTimeText"];
    EXPECT_TRUE(std::regex_match(fragment, std::regex("(iP|LV|NS|Dy)-[0-9]+"))) << fragment;

    const nlohmann::json usd = HeadlessRun::ReadJson(run.Dir() / "usd.json");
    const nlohmann::json after = HeadlessRun::ReadJson(run.Dir() / "after.json");
    EXPECT_EQ(usd["prefs"]["AmazonCount"]["value"], 30.0) << "the Amazon pop-up confirmed by itself";
    const std::string shown = usd["texts"]["GetUsdPanel/getTimeText"];
    ASSERT_EQ(shown.rfind(" + $", 0), 0u) << shown;
    // The prefix " + $" is four characters long, so the number starts at index 4: " + $0.5" would
    // give 0.5. The new balance must be the old one plus exactly what was shown.
    EXPECT_DOUBLE_EQ(std::stod(HeadlessRun::PrefText(after, "MoneyCount")),
                     std::stod(HeadlessRun::PrefText(usd, "MoneyCount")) + std::stod(shown.substr(4)));
    EXPECT_TRUE(after["panels"]["Pop"].empty());

    // Exactly one event of each name shows that no pop-up was shown or paid out twice.
    const std::vector<std::string> events = run.Events();
    for (const char* name :
         {"show_gift", "get_gift", "show_amazon", "get_amazon", "show_dollar", "get_dollar"})
        EXPECT_EQ(std::count(events.begin(), events.end(), name), 1) << name;

    // An unknown panel name and a surplus argument both end the run with code 3, where a good
    // script returns 0.
    EXPECT_EQ(run.Run("open-panel NoSuchPanel\n"), 3);
    EXPECT_EQ(run.Run("open-panel GetUsdPanel extra\n"), 3);
}

}  // namespace
