// The treasure-box screen's labels in every language, before and after the free box: each
// fits with margin and never leaves a word alone on a last line.
#include <gtest/gtest.h>

#include "engine/gfx/Button.h"
#include "flow/FlowRig.h"
#include "flow/LabelFit.h"
#include "flow/LanguageRig.h"
#include "settlement/BoxPanel.h"
#include "settlement/SettlementSetup.h"

namespace {

class BoxLabelsTest : public flowtest::LanguageRig {
  protected:
    void InstallPanels() override { settlement::InstallSettlement(assets_); }
};

TEST_P(BoxLabelsTest, EveryLabelFitsInEveryLanguage) {
    StartAt(3);
    ui_.OpenUI(ui::QUITYPE::BoxPanel);
    auto* panel = dynamic_cast<settlement::BoxPanel*>(ui_.Loaded(ui::QUITYPE::BoxPanel));
    ASSERT_NE(panel, nullptr);
    Run(1.0f);
    flowtest::LabelFit fit;
    fit.Sample(*panel->GetNode());
    panel->openBtn[1]->GetComponent<engine::Button>()->Click();
    Run(0.8f);  // the reward shows on the box
    fit.Sample(*panel->GetNode());
    Run(1.0f);  // the video buttons are offered
    fit.Sample(*panel->GetNode());
    EXPECT_EQ(fit.Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, BoxLabelsTest, flowtest::EveryLanguage(), flowtest::LanguageName);

}  // namespace
