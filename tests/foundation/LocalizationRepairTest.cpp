// Font size per language of a localised label.
#include <gtest/gtest.h>

#include "StorageTestDir.h"
#include "engine/Files.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationRepair.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/PrefKeys.h"

namespace {

void SetSizes(LocalizationRepair& r, int en, int pt, int ms, int in, int th, int vi) {
    r.en_FontSize = en;
    r.pt_FontSize = pt;
    r.ms_FontSize = ms;
    r.in_FontSize = in;
    r.th_FontSize = th;
    r.vi_FontSize = vi;
}

TEST(LocalizationRepair, EachLanguageUsesItsOwnSizeOrTheEnglishOne) {
    LocalizationRepair all, onlyEnglish;
    SetSizes(all, 40, 36, 34, 33, 44, 38);
    // A size of 0 stands for "not set", so each language but English must fall back to 40 here.
    SetSizes(onlyEnglish, 40, 0, 0, 0, 0, 0);
    const struct {
        const char* language;
        int all, onlyEnglish;
    } cases[] = {{"en", 40, 40}, {"pt", 36, 40}, {"ms", 34, 40}, {"in", 33, 40},
                 {"th", 44, 40}, {"vi", 38, 40}, {"fr", 40, 40}, {"", 40, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(all.FontSizeFor(c.language), c.all) << c.language;
        EXPECT_EQ(onlyEnglish.FontSizeFor(c.language), c.onlyEnglish) << c.language;
    }
    // The same rule applies to a single size: 0 gives way to the English 40, while 25 comes back
    // unchanged.
    EXPECT_EQ(all.GetCurFontSize(0), 40);
    EXPECT_EQ(all.GetCurFontSize(25), 25);
}

// The size follows the stored language, which the developer panel may have switched.
TEST(LocalizationRepair, FollowsTheStoredLanguage) {
    testutil::TempDir dir;
    engine::Files files(dir.path(), dir.path());
    MemoryPrefStore prefs;
    Localization l10n(prefs, files, "th");
    LocalizationRepair label;
    SetSizes(label, 40, 36, 0, 0, 0, 0);

    // Starts from a null Instance, whatever ran before; with no localisation to ask, the English
    // size is expected.
    Localization::Instance = nullptr;
    EXPECT_EQ(label.GetFontSize(), 40);

    Localization::Instance = &l10n;
    l10n.Init();
    EXPECT_EQ(label.GetFontSize(), 40);  // Thai without a size of its own
    // Writes the preference directly instead of calling SetLanguage, so the step from 40 to 36
    // shows that the size follows the stored value without another Init.
    Set(prefs, PrefKeys::Language, std::string("pt"));
    EXPECT_EQ(label.GetFontSize(), 36);
    // l10n is a local variable, so the global pointer must be cleared before it is destroyed.
    Localization::Instance = nullptr;
}

}  // namespace
