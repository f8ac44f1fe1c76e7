/*
 * Checks the agreement texts as plain functions, without building a screen. One part covers the
 * marked-up lines and their font sizes. The other reads the real localisation table and passes its
 * link words to the classifier that turns a tapped word into a target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/Localization.h"
#include "screens/AgreementLinks.h"
#include "screens/AgreementText.h"

namespace {

using screens::LinkTarget;

// Each link word sits between #u#h and #h#u. The two loading-screen lines also colour it and
// insert their own spaces, but the pop-up text joins its pieces as given, so the caller supplies
// the spaces, as in "Read " and " and ".
TEST(AgreementTextTest, LinesMarkBothLinks) {
    EXPECT_EQ(screens::AfterAgreementMarkup("Privacy Policy", "Terms of Use"),
              "<color=#574e45>#u#hPrivacy Policy#h#u</color> & <color=#574e45>#u#hTerms of Use#h#u</color>");
    EXPECT_EQ(screens::FirstAgreementMarkup("I agree to the", "P", "T"),
              "I agree to the <color=#574e45>#u#hP#h#u</color> & <color=#574e45>#u#hT#h#u</color>");
    EXPECT_EQ(screens::AgreementPopupMarkup("Read ", "P", " and ", "T", "."),
              "Read #u#hP#h#u and #u#hT#h#u.");
}

TEST(AgreementTextTest, FontSizesPerLanguage) {
    struct Case {
        const char* language;
        int first;
        int after;
    };
    // The 33 passed in below is the fallback size: French has no size of its own and gets it back
    // for both lines, while English gets 24 and 27.
    const Case cases[] = {{"en", 24, 27}, {"pt", 18, 27}, {"ms", 20, 27}, {"in", 20, 27},
                          {"th", 28, 30}, {"vi", 20, 30}, {"fr", 33, 33}};
    for (const Case& c : cases) {
        EXPECT_EQ(screens::FirstAgreementFontSize(c.language, 33), c.first) << c.language;
        EXPECT_EQ(screens::AfterAgreementFontSize(c.language, 33), c.after) << c.language;
    }
}

// The link words come from the localisation table, so a link word the player sees but the
// screens do not recognise would make its tap do nothing.
TEST(AgreementLinksTest, RecognisesTheLinkWordsOfEveryLanguageOfTheTable) {
    // Read in binary from the source tree, so the parser receives the table's bytes unchanged.
    std::ifstream in(std::filesystem::path(BP_SOURCE_DIR) / "data" / Localization::kTablePath,
                     std::ios::binary);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<LocalizationData> rows = Localization::Parse(json);
    const std::pair<const char*, LinkTarget> links[] = {{"隐私政策按钮", LinkTarget::Privacy},
                                                        {"使用条款", LinkTarget::Terms}};
    for (const auto& [key, target] : links) {
        const auto row =
            std::find_if(rows.begin(), rows.end(), [key](const auto& r) { return r.Key == key; });
        // Stops here if a key was renamed or removed, because the loop below dereferences the row.
        ASSERT_NE(row, rows.end()) << key;
        for (std::string_view language : Localization::kLanguages)
            EXPECT_EQ(screens::ClassifyLink(row->Text(language)), target)
                << key << " " << language << ": " << row->Text(language);
    }
    // The match is exact: different case, part of a phrase, an empty word or a trailing space
    // gives no link.
    for (const char* t : {"privacy policy", "Terms", "", "Privacy Policy "})
        EXPECT_EQ(screens::ClassifyLink(t), LinkTarget::None) << t;
}

}  // namespace
