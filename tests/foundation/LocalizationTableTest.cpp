// The shipped table: every key the game asks for has a real text in all six languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Localization.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parsed once, on first use, and shared by the tests through a const reference. emplace keeps the
// first row of a repeated key, so the map ends up smaller than the row list when keys repeat,
// which ParsesWithoutDuplicateKeys relies on.
const std::map<std::string, LocalizationData>& Table() {
    static const std::map<std::string, LocalizationData> table = [] {
        std::map<std::string, LocalizationData> byKey;
        const auto rows =
            Localization::Parse(ReadFile(fs::path(BP_SOURCE_DIR) / "data" / Localization::kTablePath));
        for (const auto& row : rows) byKey.emplace(row.Key, row);
        return byKey;
    }();
    return table;
}

// Keys the game builds from parts or uses through the explanation and agreement screens.
std::vector<std::string> FixedKeys() {
    std::vector<std::string> keys = {
        "弹窗内容1",    "弹窗内容2",     "弹窗内容3",      "隐私政策按钮",        "使用条款",
        "同意",         "结算弹窗-标题", "ActivationText", "ActivationTextLevel", "No network",
        "RankingIntro", "提现文本说明1", "提现文本说明4",  "提现文本说明6"};
    // These families are numbered from 1, and each upper bound is the number of texts in the
    // family. A bound has to grow with its family, or the new texts are not checked by this list.
    for (int i = 1; i <= 3; ++i) keys.push_back("提现文本说明2_" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) keys.push_back("提现文本说明3_" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) keys.push_back("提现文本说明5_" + std::to_string(i));
    for (int i = 1; i <= 7; ++i) keys.push_back("提现文本说明6_" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) keys.push_back("实物碎片提现说明界面内容" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) keys.push_back("风险规避弹窗标题" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) keys.push_back("风险规避弹窗内容" + std::to_string(i));
    return keys;
}

// Literal keys in source text: lookups (GetValue("k")), label keys (Key = "k", SetKey("k")) and the
// UI's label helper (LocalizedLabel(parent, "name", "k", ...)).
std::vector<std::string> LiteralKeys(const std::string& text) {
    // Three alternatives with one capture group each: a GetValue or SetKey call, an assignment to
    // Key, and the third argument of LocalizedLabel. A key may contain escaped characters but not
    // be empty. A call whose argument is a variable has no opening quote and so does not match.
    static const std::regex lookup(
        R"re((?:GetValue|SetKey)\(\s*"((?:[^"\\]|\\.)+)"|\bKey\s*=\s*"((?:[^"\\]|\\.)+)"|)re"
        R"re(LocalizedLabel\(\s*[^,()]+,\s*"[^"]*"\s*,\s*"((?:[^"\\]|\\.)+)")re");
    std::vector<std::string> keys;
    for (std::sregex_iterator it(text.begin(), text.end(), lookup), end; it != end; ++it) {
        // Group 0 is the whole match, so the captures start at 1. Only the group of the
        // alternative that matched is set.
        for (size_t group = 1; group < it->size(); ++group) {
            if ((*it)[group].matched) keys.push_back((*it)[group].str());
        }
    }
    return keys;
}

// Every literal key in the files under src/ that use the localisation, with the first file using it.
std::map<std::string, std::string> KeysInSources() {
    std::map<std::string, std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(BP_SOURCE_DIR) / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = ReadFile(entry.path());
        // GetValue, SetKey and Key are common names, so files that never mention Localization are
        // left out to keep unrelated strings from being taken for keys.
        if (text.find("Localization") == std::string::npos) continue;
        for (const auto& key : LiteralKeys(text)) {
            // emplace ignores a key already present, so the failure message names one file per
            // key; the path is made relative to the source directory to keep it short.
            keys.emplace(key, entry.path().lexically_relative(BP_SOURCE_DIR).string());
        }
    }
    return keys;
}

void ExpectTranslated(const std::string& key, const std::string& where) {
    const auto it = Table().find(key);
    // The fatal check protects the dereference below. It leaves only this helper, not the calling
    // test, so a loop over many keys goes on and reports each missing one.
    ASSERT_NE(it, Table().end()) << "key \"" << key << "\" (" << where << ") is not in the table";
    for (std::string_view language : Localization::kLanguages) {
        EXPECT_FALSE(it->second.Text(language).empty()) << key << " has no " << language << " text";
    }
}

TEST(LocalizationTable, ParsesWithoutDuplicateKeys) {
    const auto rows =
        Localization::Parse(ReadFile(fs::path(BP_SOURCE_DIR) / "data" / Localization::kTablePath));
    ASSERT_FALSE(rows.empty());
    // Compares the number of rows with the number of distinct keys: five rows of which two share a
    // key would give 5 against 4.
    EXPECT_EQ(rows.size(), Table().size()) << "a later row would silently replace an earlier one";
}

TEST(LocalizationTable, HoldsEveryFixedKeyInEveryLanguage) {
    for (const auto& key : FixedKeys()) ExpectTranslated(key, "screens");
}

TEST(LocalizationTable, SourceScanFindsLookupsAndLabelKeys) {
    const std::string sample = R"(
        title->SetText(Localization::Instance->GetValue("结算弹窗-标题") + " " + level);
        repair->Key = "SettingsTitle";
        label->SetKey( "No network" );
        LocalizedLabel(bg, "titleText", "SettingsTitle", assets, 60, {700, 90}, white);
        auto n = prefs.GetValue(name);  // not a literal: ignored
    )";
    // Keys come back in source order with repeats kept, hence "SettingsTitle" twice: once from the
    // assignment and once from LocalizedLabel, whose node name "titleText" must not be reported.
    // The " " joined to the first lookup is no key either.
    EXPECT_EQ(LiteralKeys(sample),
              (std::vector<std::string>{"结算弹窗-标题", "SettingsTitle", "No network", "SettingsTitle"}));
}

TEST(LocalizationTable, HoldsEveryKeyTheSourcesUse) {
    for (const auto& [key, file] : KeysInSources()) ExpectTranslated(key, file);
}

TEST(LocalizationTable, EveryRowIsTranslatedIntoEveryLanguage) {
    for (const auto& [key, row] : Table()) ExpectTranslated(key, "table");
}

TEST(LocalizationTable, PlaceholdersAndSeparatorsSurviveTranslation) {
    for (std::string_view language : Localization::kLanguages) {
        // The literal {0} must survive in each translation, since it marks the place where a value
        // is put in.
        EXPECT_NE(Table().at("ActivationTextLevel").Text(language).find("{0}"), std::string::npos)
            << language;
        // The queue position is appended directly.
        EXPECT_EQ(Table().at("RankingIntro").Text(language).back(), ' ') << language;
    }
}

// The sentences of a text: split after . ! ? and, for Thai, which ends sentences with a
// space, at spaces too.
std::vector<std::string> Sentences(const std::string& text, bool thai) {
    // Works byte by byte on UTF-8, which is sound because the bytes of a multi-byte character
    // never equal an ASCII space or punctuation mark. "Hi there. Go!" gives "Hi there." and "Go!";
    // the end mark stays part of the sentence.
    std::vector<std::string> out;
    std::string current;
    auto flush = [&] {
        // Dropping leading spaces makes a sentence compare equal whether it opens a text or
        // follows another one. A piece made only of spaces is discarded.
        const size_t start = current.find_first_not_of(' ');
        if (start != std::string::npos) out.push_back(current.substr(start));
        current.clear();
    };
    for (char c : text) {
        if (thai && c == ' ') {
            flush();
            continue;
        }
        current += c;
        if (c == '.' || c == '!' || c == '?') flush();
    }
    // Keeps a last sentence that has no end mark.
    flush();
    return out;
}

// Texts one screen shows together say each thing once.
TEST(LocalizationTable, TextsShownTogetherRepeatNoSentence) {
    const std::pair<const char*, const char*> together[] = {
        {"ActivationText", "KeyModeTip"},  // the order confirmation in the keys mode
    };
    for (const auto& [first, second] : together) {
        for (std::string_view language : Localization::kLanguages) {
            SCOPED_TRACE(std::string(first) + " + " + second + " in " + std::string(language));
            const bool thai = language == "th";
            const std::vector<std::string> a = Sentences(Table().at(first).Text(language), thai);
            // Only repeats across the two texts are looked for, and only whole sentences count:
            // wording that differs in a single character passes.
            for (const std::string& sentence : Sentences(Table().at(second).Text(language), thai))
                EXPECT_EQ(std::count(a.begin(), a.end(), sentence), 0) << sentence;
        }
    }
}

// A Thai text without Thai letters is an untranslated copy.
TEST(LocalizationTable, ThaiTextsAreWrittenInThaiScript) {
    // Matched against the English text, not the key, so each row whose English is exactly "OK" may
    // stay in Latin letters.
    const std::set<std::string> latinOnPurpose = {"OK"};
    for (const auto& [key, row] : Table()) {
        if (latinOnPurpose.count(row.English)) continue;
        // Thai letters are U+0E00..U+0E7F, encoded E0 B8 xx / E0 B9 xx.
        EXPECT_TRUE(row.Thai.find("\xE0\xB8") != std::string::npos ||
                    row.Thai.find("\xE0\xB9") != std::string::npos)
            << key << ": " << row.Thai;
    }
}

}  // namespace
