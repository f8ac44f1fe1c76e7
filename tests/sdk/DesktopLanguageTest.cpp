/*
 * Checks how a list of locales, in order of preference, is turned into one language code of the
 * game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/bridge/proxy/DesktopLanguage.h"

namespace {

struct Case {
    const char* name;
    std::vector<std::string> locales;
    const char* expected;
};

class DesktopLanguageTest : public ::testing::TestWithParam<Case> {};

TEST_P(DesktopLanguageTest, MapsTheLocalePreferencesToTheGamesLanguages) {
    EXPECT_EQ(sdk::bridge::proxy::DesktopLanguage(GetParam().locales), GetParam().expected);
}

// Region, encoding and modifier are dropped and case is ignored, so th_TH.UTF-8 and TH both give
// th, while id becomes in. Languages the game lacks are passed over: de_DE, th_TH, pt_BR gives th.
// When nothing usable is left, the result is en.
INSTANTIATE_TEST_SUITE_P(
    Locales, DesktopLanguageTest,
    ::testing::Values(Case{"ThaiEnvironment", {"th_TH.UTF-8"}, "th"}, Case{"SdlForm", {"vi_VN"}, "vi"},
                      Case{"BrazilianDash", {"pt-BR"}, "pt"}, Case{"IndonesianIsIn", {"id_ID.UTF-8"}, "in"},
                      Case{"MalayWithModifier", {"ms_MY@latin"}, "ms"}, Case{"UpperCase", {"TH"}, "th"},
                      Case{"FirstSpokenPreferenceWins", {"de_DE", "th_TH", "pt_BR"}, "th"},
                      Case{"PosixLocaleIsEnglish", {"C"}, "en"}, Case{"CUtf8IsEnglish", {"C.UTF-8"}, "en"},
                      Case{"NothingKnown", {}, "en"}, Case{"OnlyUnspoken", {"fr_FR", "ja_JP"}, "en"},
                      Case{"EmptyEntrySkipped", {"", "ms"}, "ms"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
