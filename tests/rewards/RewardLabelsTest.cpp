// The reward pop-ups' labels in every language: each fits with margin and never leaves a
// word alone on a last line.
#include <gtest/gtest.h>

#include "flow/FlowRig.h"
#include "flow/LabelFit.h"
#include "flow/LanguageRig.h"
#include "rewards/RewardsSetup.h"

namespace {

// Runs once per language: the base rig carries the language parameter, and this class adds only
// the reward panels to be measured.
class RewardLabelsTest : public flowtest::LanguageRig {
  protected:
    void InstallPanels() override { rewards::InstallRewards(assets_); }
};

TEST_P(RewardLabelsTest, EveryLabelFitsInEveryLanguage) {
    StartAt(4);
    // Record shown by the box pop-up: 12.5 in money, 30 Amazon points and fragment 23 of the Dyson
    // kind. It has to be in place, with the index at 0, before the loop reaches GetAllPanel, which
    // closes itself when its record is absent.
    hub_.m_boxs = {game::BoxInfo{12.5, 30, game::BlockPropType::Amazon, game::BlockPropType::Money,
                                 game::BlockPropType::Debris, game::DebrisType::None, 0,
                                 game::DebrisType::None, 0, game::DebrisType::Dyson, 23}};
    hub_._boxIndex = 0;
    // One collector spans all four panels, so a failure lists the problems of the whole language
    // together.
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
    EXPECT_EQ(fit.Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardLabelsTest, flowtest::EveryLanguage(), flowtest::LanguageName);

}  // namespace
