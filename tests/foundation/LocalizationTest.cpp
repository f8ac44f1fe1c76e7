// Lookup, language and fallback rules of the localisation, on small tables written per test.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "StorageTestDir.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "foundation/Localization.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/PrefKeys.h"

namespace {

// Each row serves one rule: "hello" is complete, "partial" has only English, "twice" appears two
// times with different texts, one row lacks a key, and "odd" has a number in place of its English
// text and leaves out several columns.
constexpr const char* kTable = R"({"Data":[
  {"Key":"hello","English":"Hello","Portuguese":"Olá","Malay":"Helo","Indonesian":"Halo",
   "Thai":"สวัสดี","Vietnamese":"Xin chào"},
  {"Key":"partial","English":"Only English","Portuguese":"","Malay":"","Indonesian":"","Thai":"",
   "Vietnamese":""},
  {"Key":"twice","English":"first","Portuguese":"primeiro","Malay":"","Indonesian":"","Thai":"","Vietnamese":""},
  {"Key":"twice","English":"second","Portuguese":"segundo","Malay":"","Indonesian":"","Thai":"","Vietnamese":""},
  {"English":"no key"},
  {"Key":"odd","English":42,"Thai":"แปลก"}
]})";

// Gives each test its own directory, preferences and log. SetUp writes the table before any
// Localization exists, and since loading waits for the first use, a test may still replace or
// delete the file before it calls Init or GetValue.
class LocalizationFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.path() / "data" / "Localization");
        WriteTable(kTable);
        engine::Log::SetCapture(&log_);
    }
    // The capture points at log_, a member of the fixture, so it has to be detached before the
    // fixture is destroyed.
    void TearDown() override { engine::Log::SetCapture(nullptr); }

    void WriteTable(const std::string& text) {
        std::ofstream(dir_.path() / "data" / "Localization" / "Localization.json") << text;
    }
    // Each object made here shares prefs_, so a language stored beforehand or by the object can be
    // seen through the same store.
    Localization Make(const std::string& systemLanguage) {
        return Localization(prefs_, files_, systemLanguage);
    }
    size_t LogCount(const std::string& needle) const {
        size_t n = 0;
        // Moves on by one character after each hit, so overlapping matches would be counted as
        // well.
        for (size_t at = log_.find(needle); at != std::string::npos; at = log_.find(needle, at + 1)) ++n;
        return n;
    }

    testutil::TempDir dir_;
    engine::Files files_{dir_.path() / "data", dir_.path() / "save"};
    MemoryPrefStore prefs_;
    std::string log_;
};

struct SystemLanguageCase {
    const char* system;
    const char* language;
    const char* hello;
};

class SystemLanguage : public LocalizationFixture,
                       public ::testing::WithParamInterface<SystemLanguageCase> {};

TEST_P(SystemLanguage, DecidesTheLanguageAndUnsupportedCodesFallBackToEnglish) {
    const auto& c = GetParam();
    Localization l10n = Make(c.system);
    EXPECT_EQ(l10n.GetValue("hello"), c.hello);  // the first request initialises
    EXPECT_EQ(l10n.CurLanguage(), c.language);
    EXPECT_EQ(Get(prefs_, PrefKeys::Language), c.language);
    // Two lines are expected: the first with the system code as given, the second with the
    // language chosen. For "fr" they end in "fr" and "en".
    EXPECT_NE(log_.find(std::string("当前语言：") + c.system), std::string::npos);
    EXPECT_NE(log_.find(std::string("当前语言2：") + c.language), std::string::npos);
}

// The table's code for Indonesian is "in", so "id" counts as unsupported and gets English, just
// like "fr" and the empty code.
INSTANTIATE_TEST_SUITE_P(
    Codes, SystemLanguage,
    ::testing::Values(SystemLanguageCase{"en", "en", "Hello"}, SystemLanguageCase{"pt", "pt", "Olá"},
                      SystemLanguageCase{"ms", "ms", "Helo"}, SystemLanguageCase{"in", "in", "Halo"},
                      SystemLanguageCase{"th", "th", "สวัสดี"}, SystemLanguageCase{"vi", "vi", "Xin chào"},
                      SystemLanguageCase{"id", "en", "Hello"}, SystemLanguageCase{"fr", "en", "Hello"},
                      SystemLanguageCase{"", "en", "Hello"}),
    [](const auto& info) {
        // The empty code gets a name of its own, as its generated test name would otherwise end in
        // a bare underscore.
        return *info.param.system ? "system_" + std::string(info.param.system)
                                  : std::string("noSystemLanguage");
    });

TEST_F(LocalizationFixture, SystemLanguageWinsAtEveryStartButOnlyOncePerRun) {
    // Init must overwrite this value: the system language "pt" wins over what an earlier run left
    // in the store.
    Set(prefs_, PrefKeys::Language, std::string("vi"));  // chosen in an earlier run
    Localization l10n = Make("pt");
    l10n.Init();
    EXPECT_EQ(l10n.CurLanguage(), "pt");

    l10n.SetLanguage("th");
    l10n.Init();  // a second initialisation in the same run keeps the chosen language
    EXPECT_EQ(l10n.CurLanguage(), "th");
    EXPECT_EQ(l10n.GetValue("hello"), "สวัสดี");
}

TEST_F(LocalizationFixture, RowsAnswerExactlyAsTheTableSays) {
    Localization l10n = Make("pt");
    EXPECT_EQ(l10n.GetValue("partial"), "");       // an empty column does not fall back to English
    EXPECT_EQ(l10n.GetValue("twice"), "segundo");  // the later row wins
    EXPECT_EQ(l10n.GetValue("missing"), "");
    EXPECT_EQ(l10n.GetValue(""), "");
    l10n.SetLanguage("en");
    EXPECT_EQ(l10n.GetValue("partial"), "Only English");
    EXPECT_EQ(l10n.GetValue("twice"), "second");
}

TEST_F(LocalizationFixture, MalformedRowsAreSkippedOrEmptiedWithALogLine) {
    Localization l10n = Make("th");
    l10n.Init();
    // Six rows are written and one has no key. Both "twice" rows remain in the list, so duplicates
    // are settled at lookup and not by dropping rows.
    EXPECT_EQ(l10n.Rows().size(), 5u);  // the row without a key is dropped
    // A bad column empties only that column; the Thai text of the same row stays usable.
    EXPECT_EQ(l10n.GetValue("odd"), "แปลก");
    l10n.SetLanguage("en");
    EXPECT_EQ(l10n.GetValue("odd"), "");  // a number where text belongs
    EXPECT_NE(log_.find("has no text key"), std::string::npos);
    EXPECT_NE(log_.find("non-text English"), std::string::npos);
}

TEST_F(LocalizationFixture, SetLanguageStoresSupportedCodesAndEnglishOtherwise) {
    Localization l10n = Make("en");
    l10n.Init();
    const struct {
        const char* requested;
        const char* stored;
        const char* hello;
    } steps[] = {{"vi", "vi", "Xin chào"}, {"fr", "en", "Hello"}, {"in", "in", "Halo"}, {"", "en", "Hello"}};
    for (const auto& step : steps) {
        l10n.SetLanguage(step.requested);
        EXPECT_EQ(Get(prefs_, PrefKeys::Language), step.stored) << step.requested;
        EXPECT_EQ(l10n.CurLanguage(), step.stored) << step.requested;
        EXPECT_EQ(l10n.GetValue("hello"), step.hello) << step.requested;
    }
}

struct BrokenTableCase {
    const char* name;
    const char* text;  // null: no file at all
};

class BrokenTable : public LocalizationFixture, public ::testing::WithParamInterface<BrokenTableCase> {};

// A table that can't be loaded must not stop the game: lookups answer with empty text and the
// language is still chosen.
TEST_P(BrokenTable, GivesEmptyTextsAndIsReportedOnce) {
    if (GetParam().text) {
        WriteTable(GetParam().text);
    } else {
        std::filesystem::remove(dir_.path() / "data" / "Localization" / "Localization.json");
    }
    Localization l10n = Make("en");
    EXPECT_EQ(l10n.GetValue("hello"), "");
    // The second request matters: with a count of exactly one log line below, it shows that the
    // failure is not reported again on each lookup.
    EXPECT_EQ(l10n.GetValue("hello"), "");
    EXPECT_EQ(LogCount("localisation:"), 1u) << log_;
    EXPECT_EQ(l10n.CurLanguage(), "en");
}

// The cases fail at successive stages: no file, text cut off in the middle of the JSON, valid JSON
// without "Data", and "Data" that is an object instead of an array.
INSTANTIATE_TEST_SUITE_P(Tables, BrokenTable,
                         ::testing::Values(BrokenTableCase{"Missing", nullptr},
                                           BrokenTableCase{"NotJson", "{\"Data\": ["},
                                           BrokenTableCase{"NoData", "{\"Rows\": []}"},
                                           BrokenTableCase{"DataNotArray", "{\"Data\": {}}"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
