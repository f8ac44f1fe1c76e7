// The settlement's labels in every language: each of the four multiply labels, the plain
// choice and the rest fit with margin and never leave a word alone on a last line.
#include <gtest/gtest.h>

#include "engine/gfx/Assets.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "flow/LabelFit.h"
#include "settlement/SettlementPanel.h"
#include "settlement/SettlementSetup.h"

namespace {

class SettlementLabelsTest : public flowtest::FlowRig, public ::testing::WithParamInterface<const char*> {
  protected:
    void InstallPanels() override { settlement::InstallSettlement(assets_); }
};

TEST_P(SettlementLabelsTest, EveryLabelFitsInEveryLanguage) {
    engine::Assets packaged(BP_DATA_DIR);
    engine::Text::SetDefaultFont(packaged.GetFont("Font/NotoSans-Bold"));
    localization_.GetValue("Loading");  // the system language is taken first
    localization_.SetLanguage(GetParam());
    StartAt(4);
    ui_.OpenUI(ui::QUITYPE::SettlementPanel);
    auto* panel = dynamic_cast<settlement::SettlementPanel*>(ui_.Loaded(ui::QUITYPE::SettlementPanel));
    ASSERT_NE(panel, nullptr);
    Run(2.5f);  // the buttons have popped in
    flowtest::LabelFit fit;
    for (size_t shown = 0; shown < panel->doubleBtn->ChildCount(); ++shown) {
        for (size_t i = 0; i < panel->doubleBtn->ChildCount(); ++i)
            panel->doubleBtn->Child(i)->SetActive(i == shown);
        fit.Sample(*panel->GetNode());
    }
    engine::Text::SetDefaultFont(nullptr);
    EXPECT_EQ(fit.Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, SettlementLabelsTest,
                         ::testing::Values("en", "pt", "ms", "in", "th", "vi"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
