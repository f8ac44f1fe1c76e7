// The settings menu through the real binary: toggles that hold across a restart and the
// developer entrance typed on the toggles.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/HeadlessRun.h"

namespace {

using flowtest::HeadlessRun;

// Turns a code into script lines with the same digit-to-button mapping as the panel test. A short
// wait follows each tap so that the taps arrive one after another.
std::string Taps(const std::string& code) {
    std::string lines;
    for (char digit : code) {
        const char* toggle = digit == '1'   ? "soundBtn"
                             : digit == '2' ? "shakeBtn"
                             : digit == '3' ? "musicBtn"
                                            : "emojiBtn";
        lines += std::string("tap-node MenuPanel/") + toggle + "\nwait 0.1\n";
    }
    return lines;
}

TEST(SettingsE2ETest, TogglesHoldAcrossARestart) {
    // Both runs use this one object and its directory, so the second start finds what the first
    // one saved.
    HeadlessRun run(std::filesystem::temp_directory_path() / "bp_settings_toggles");
    const std::filesystem::path first = run.Dir() / "first.json";
    const std::filesystem::path second = run.Dir() / "second.json";
    ASSERT_EQ(run.Run("wait 8\n"
                      "tap-node TitlePanel/settingBtn\n"
                      "wait 1\n"
                      "tap-node MenuPanel/musicBtn\n"
                      "tap-node MenuPanel/emojiBtn\n"
                      "tap-node MenuPanel/closeBtn\n"
                      "wait 1\n"
                      "expect-no-node MenuPanel\n"
                      "dump " +
                      first.string() + "\n"),
              0);
    // The second start touches no setting, so the values in its dump can only come from storage.
    ASSERT_EQ(run.Run("wait 8\n"
                      "dump " +
                      second.string() + "\n"),
              0);
    for (const auto& file : {first, second}) {
        const nlohmann::json state = HeadlessRun::ReadJson(file);
        EXPECT_EQ(HeadlessRun::PrefText(state, "Music"), "1") << file;
        EXPECT_EQ(HeadlessRun::PrefText(state, "Emoji"), "1") << file;
        // Sound was never tapped. Comparing with "not 1" accepts a stored 0 as well as a key that
        // was never written.
        EXPECT_NE(HeadlessRun::PrefText(state, "Sound"), "1") << file;
    }
    const std::vector<std::string> events = run.Events();
    // The events cover both runs: one opening of the menu and two toggles, all from the first run.
    // Closing the panel and starting again must not add to these counts.
    EXPECT_EQ(std::count(events.begin(), events.end(), "setting_show"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "c_setting"), 2);
}

TEST(SettingsE2ETest, TheDeveloperCodeSwitchesDeveloperModeForTheNextStartsToo) {
    const std::string code = BP_DEVELOPER_CODE;
    if (code.empty()) GTEST_SKIP() << "this build has no developer entrance";
    HeadlessRun run(std::filesystem::temp_directory_path() / "bp_settings_entrance");
    const std::filesystem::path on = run.Dir() / "on.json";
    const std::filesystem::path wrong = run.Dir() / "wrong.json";
    ASSERT_EQ(run.Run("wait 8\n"
                      "tap-node TitlePanel/settingBtn\n"
                      "wait 1\n" +
                      Taps(code) + "dump " + on.string() + "\n"),
              0);
    EXPECT_EQ(HeadlessRun::PrefText(HeadlessRun::ReadJson(on), "ScreenRotation"), "1");
    // Next start: developer mode is still on; a wrong first tap keeps the code from matching.
    ASSERT_EQ(run.Run("wait 8\n"
                      "tap-node TitlePanel/settingBtn\n"
                      "wait 1\n" +
                      Taps(code[0] == '1' ? "2" : "1") + Taps(code) + "dump " + wrong.string() + "\n"),
              0);
    // The mode was already on, so a match would have switched it off. A value that is still 1
    // means the code was not accepted.
    EXPECT_EQ(HeadlessRun::PrefText(HeadlessRun::ReadJson(wrong), "ScreenRotation"), "1");
    const std::vector<std::string> events = run.Events();
    // Only the first run may report the entrance; a second event would mean that the code matched
    // despite the wrong first tap.
    EXPECT_EQ(std::count(events.begin(), events.end(), "developer_entrance"), 1);
}

}  // namespace
