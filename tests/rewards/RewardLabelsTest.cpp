// The reward pop-ups' labels in every language: each fits with margin and never leaves a
// word alone on a last line.
#include <gtest/gtest.h>

#include "engine/gfx/Assets.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "flow/LabelFit.h"
#include "rewards/RewardsSetup.h"

namespace {

class RewardLabelsTest : public flowtest::FlowRig, public ::testing::WithParamInterface<const char*> {
  protected:
    void InstallPanels() override { rewards::InstallRewards(assets_); }
};

TEST_P(RewardLabelsTest, EveryLabelFitsInEveryLanguage) {
    engine::Assets packaged(BP_DATA_DIR);
    engine::Text::SetDefaultFont(packaged.GetFont("Font/NotoSans-Bold"));
    localization_.GetValue("Loading");  // the system language is taken first
    localization_.SetLanguage(GetParam());
    StartAt(4);
    hub_.m_boxs = {game::BoxInfo{12.5, 30, game::BlockPropType::Amazon, game::BlockPropType::Money,
                                 game::BlockPropType::Debris, game::DebrisType::None, 0,
                                 game::DebrisType::None, 0, game::DebrisType::Dyson, 23}};
    hub_._boxIndex = 0;
    flowtest::LabelFit fit;
    for (ui::QUITYPE kind : {ui::QUITYPE::GetUsdPanel, ui::QUITYPE::GetAmazonPanel,
                             ui::QUITYPE::GetDebrisPanel, ui::QUITYPE::GetAllPanel}) {
        ui_.OpenUI(kind);
        ui::QUIBase* panel = ui_.Loaded(kind);
        ASSERT_NE(panel, nullptr) << ui::QUITYPEName(kind);
        Run(kind == ui::QUITYPE::GetAllPanel ? 2.0f : 0.8f);  // opened and filled
        fit.Sample(*panel->GetNode());
        ui_.CloseUI(kind);
    }
    engine::Text::SetDefaultFont(nullptr);
    EXPECT_EQ(fit.Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardLabelsTest, ::testing::Values("en", "pt", "ms", "in", "th", "vi"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
