// The front screens laid out with the packaged fonts in every language: the loading
// screen's agreement line wraps inside its box, and the agreement body starts right under
// the pop-up's title.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Text.h"
#include "screens/AgreementPanel.h"
#include "screens/AgreementText.h"
#include "screens/LoadPanel.h"

namespace {

// Pairs the language code used by the font size rule with the column of that language in the
// localization table.
struct Language {
    const char* code;
    const char* column;
};

// The codes also become the test name suffixes, so they must stay unique and alphanumeric.
const Language kLanguages[] = {{"en", "English"},    {"pt", "Portuguese"}, {"ms", "Malay"},
                               {"in", "Indonesian"}, {"th", "Thai"},       {"vi", "Vietnamese"}};

class ScreensLayoutTest : public ::testing::TestWithParam<Language> {
  protected:
    // A missing or malformed table makes the parse throw, so the test fails before its body runs.
    ScreensLayoutTest() : assets_(BP_DATA_DIR) {
        std::ifstream in(std::string(BP_DATA_DIR) + "/Localization/Localization.json");
        table_ = nlohmann::json::parse(in);
    }

    // Scans the rows in order and returns the first match in the column of the current language.
    // ADD_FAILURE is used because ASSERT macros cannot return from a function with a result; the
    // test goes on with an empty text.
    std::string Value(const std::string& key) const {
        for (const auto& row : table_["Data"]) {
            if (row["Key"] == key) return row[GetParam().column].get<std::string>();
        }
        ADD_FAILURE() << "no text for " << key;
        return {};
    }

    engine::World world_;
    engine::Assets assets_;
    nlohmann::json table_;
};

TEST_P(ScreensLayoutTest, FirstAgreementLineWrapsToTwoLinesInsideItsBox) {
    engine::Node* root = screens::BuildLoadPanel(world_.Root(), assets_);
    auto* load = root->GetComponent<screens::LoadPanel>();
    auto* line = load->firstAgreement->Child(1)->GetComponent<engine::Text>();
    line->SetText(screens::FirstAgreementMarkup(Value("同意"), Value("隐私政策按钮"), Value("使用条款")));
    // The size depends on the language, so it is set before the layout is read. Comparing it with
    // layout.fontSize afterwards shows that the text was not shrunk to fit.
    const int size = screens::FirstAgreementFontSize(GetParam().code, line->FontSize());
    line->SetFontSize(size);

    const engine::TextLayout& layout = line->Layout();
    EXPECT_EQ(layout.lines.size(), 2u);
    EXPECT_FALSE(layout.overflow);
    EXPECT_EQ(layout.fontSize, size) << "the line keeps its size for the language";
}

TEST_P(ScreensLayoutTest, AgreementBodyStartsUnderTheTitle) {
    engine::Node* root = screens::BuildAgreementPanel(world_.Root(), assets_, [] {});
    auto* panel = root->GetComponent<screens::AgreementPanel>();
    engine::Node* title = panel->bg->FindDescendant("title");
    ASSERT_NE(title, nullptr);
    engine::Node* body = panel->text;
    body->GetComponent<engine::Text>()->SetText(
        screens::AgreementPopupMarkup(Value("弹窗内容1"), Value("隐私政策按钮"), Value("弹窗内容2"),
                                      Value("使用条款"), Value("弹窗内容3")));

    const engine::TextLayout& layout = body->GetComponent<engine::Text>()->Layout();
    // Positions are box centres and y grows upwards, so the bottom edge is the centre minus half
    // the height: a centre at 100 with height 40 gives 80.
    const float titleBottom = title->LocalPosition().y - title->Size().y / 2;
    // Takes the first line's top edge, not the box's, by subtracting the space that the layout
    // leaves above the text. The comparison needs title and body to be placed in the same parent
    // space.
    const float bodyTop = body->LocalPosition().y + body->Size().y / 2 - layout.top;
    EXPECT_LE(bodyTop, titleBottom) << "the body overlaps the title";
    // Together with the check above, a title bottom at 80 accepts a body top above 20 and up to
    // 80.
    EXPECT_LT(titleBottom - bodyTop, 60.0f) << "a gap opens between the title and the body";
    EXPECT_FALSE(layout.overflow);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensLayoutTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return info.param.code; });

}  // namespace
