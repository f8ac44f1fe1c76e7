// The language the game starts in is the one the desktop reports, unless --lang says otherwise.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/GameProcess.h"
#include "engine/Files.h"
#include "foundation/StorageTestDir.h"

namespace {

// One start of the game: env and args go to StartGame, and language is the code expected in the
// dumped Language preference. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<std::string> args;
    const char* language;
};

class SystemLanguageE2E : public ::testing::TestWithParam<Case> {};

TEST_P(SystemLanguageE2E, TheStoredLanguageFollowsTheDesktop) {
    testutil::TempDir dir;
    const std::filesystem::path dump = dir.path() / "dump.json";
    // The stream is a temporary, closed at the end of this statement, so the whole script is
    // written before the game starts.
    std::ofstream(dir.path() / "s.txt") << "wait 2\ndump " << dump.string() << "\n";
    const int status = e2e::WaitGame(
        e2e::StartGame(dir.path() / "save", dir.path() / "s.txt", GetParam().env, GetParam().args));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto json = nlohmann::json::parse(engine::Files::Read(dump).value_or("{}"), nullptr, false);
    EXPECT_EQ(json["prefs"]["Language"]["value"], GetParam().language);
}

// The last case keeps a Thai LANG, so pt can come only from the option.
INSTANTIATE_TEST_SUITE_P(
    Desktop, SystemLanguageE2E,
    ::testing::Values(Case{"ThaiLang", {{"LANG", "th_TH.UTF-8"}}, {}, "th"},
                      Case{"VietnameseLcAll", {{"LC_ALL", "vi_VN.UTF-8"}, {"LANG", ""}}, {}, "vi"},
                      Case{"UnspokenFallsBackToEnglish", {{"LANG", "de_DE.UTF-8"}}, {}, "en"},
                      Case{"LangOptionOverrides", {{"LANG", "th_TH.UTF-8"}}, {"--lang", "pt"}, "pt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
