// The settlement's labels in every language: each of the four multiply labels, the plain
// choice and the rest fit with margin and never leave a word alone on a last line.
#include <gtest/gtest.h>

#include "flow/FlowRig.h"
#include "flow/LabelFit.h"
#include "flow/LanguageRig.h"
#include "settlement/SettlementPanel.h"
#include "settlement/SettlementSetup.h"

namespace {

class SettlementLabelsTest : public flowtest::LanguageRig {
  protected:
    void InstallPanels() override { settlement::InstallSettlement(assets_); }
};

TEST_P(SettlementLabelsTest, EveryLabelFitsInEveryLanguage) {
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
    EXPECT_EQ(fit.Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, SettlementLabelsTest, flowtest::EveryLanguage(), flowtest::LanguageName);

}  // namespace
