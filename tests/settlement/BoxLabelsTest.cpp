// The treasure-box screen's labels in every language, before and after the free box: each
// fits with margin and never leaves a word alone on a last line.
#include <gtest/gtest.h>

#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "flow/LabelFit.h"
#include "settlement/BoxPanel.h"
#include "settlement/SettlementSetup.h"

namespace {

class BoxLabelsTest : public flowtest::FlowRig, public ::testing::WithParamInterface<const char*> {
  protected:
    void InstallPanels() override { settlement::InstallSettlement(assets_); }
};

TEST_P(BoxLabelsTest, EveryLabelFitsInEveryLanguage) {
    engine::Assets packaged(BP_DATA_DIR);
    engine::Text::SetDefaultFont(packaged.GetFont("Font/NotoSans-Bold"));
    localization_.GetValue("Loading");  // the system language is taken first
    localization_.SetLanguage(GetParam());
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
    engine::Text::SetDefaultFont(nullptr);
    EXPECT_EQ(fit.Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, BoxLabelsTest, ::testing::Values("en", "pt", "ms", "in", "th", "vi"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
