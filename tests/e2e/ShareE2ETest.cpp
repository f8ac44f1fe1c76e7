// The share button of the desktop game: the invitation goes to the clipboard and the HUD
// says so for a moment.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "flow/HeadlessRun.h"

namespace {

using flowtest::HeadlessRun;

// Looks through the labels of the open panels for one whose whole text matches, whatever its path.
// The key is checked first because indexing a const JSON object requires it to exist.
bool ShowsText(const nlohmann::json& dump, const std::string& text) {
    if (!dump.contains("texts")) return false;
    for (const auto& [path, shown] : dump["texts"].items()) {
        if (shown == text) return true;
    }
    return false;
}

TEST(ShareE2ETest, TheShareButtonCopiesTheInvitationAndSaysSo) {
    HeadlessRun run(std::filesystem::temp_directory_path() / "bp_share");
    const std::filesystem::path during = run.Dir() / "during.json";
    const std::filesystem::path after = run.Dir() / "after.json";
    // Both dumps come from one run, half a second and three and a half seconds after the tap, so
    // only time separates them.
    ASSERT_EQ(run.Run("wait 8\n"
                      "tap-node TitlePanel/fissionBtn\n"
                      "wait 0.5\n"
                      "dump " +
                      during.string() +
                      "\n"
                      "wait 3\n"
                      "dump " +
                      after.string() + "\n"),
              0);
    const std::string note = "Invitation copied: paste it to a friend!";
    EXPECT_TRUE(ShowsText(HeadlessRun::ReadJson(during), note))
        << HeadlessRun::ReadJson(during)["texts"].dump();
    EXPECT_FALSE(ShowsText(HeadlessRun::ReadJson(after), note)) << "the note stays only a moment";
    std::ifstream log(run.Save() / "debug.log");
    std::stringstream text;
    text << log.rdbuf();
    // The note alone shows only what the HUD says; this log line records the share itself and its
    // copied outcome.
    EXPECT_NE(text.str().find("裂变--EnterShare:1 copied"), std::string::npos);
}

}  // namespace
