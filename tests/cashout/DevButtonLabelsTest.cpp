// The order rows' developer test buttons speak the player's language and fit on their small
// buttons in every one of the six.
#include <gtest/gtest.h>

#include "CashOutRig.h"
#include "flow/LabelFit.h"
#include "flow/LanguageRig.h"

namespace {

class DevButtonLabelsTest : public flowtest::LanguageRigOn<ordertest::CashOutRig> {};

TEST_P(DevButtonLabelsTest, TheDeveloperButtonsAreLocalisedAndFit) {
    mode = game::CashOutMode::Ads;
    StartAt(5);
    SetBalance(900);
    Set(prefs(), PrefKeys::ScreenRotation, 1);
    MakeOrder();
    cashout::CashOutPanel* panel = OpenCashOut();
    ASSERT_NE(panel, nullptr);
    // Fifty test ads move the order on to verification, whose buttons then show.
    for (int i = 0; i < 8; ++i) Press(Row(*panel, 0)->a_testADBtn);
    ui_.CloseUI(ui::QUITYPE::CashOutPanel);
    MakeOrder();
    panel = OpenCashOut();
    cashout::OrderEntity* activating = Row(*panel, 0);
    cashout::OrderEntity* verifying = Row(*panel, 1);
    const std::pair<engine::Node*, const char*> buttons[] = {
        {activating->a_testTimeBtn, "DevTestMinusDay"},
        {activating->a_testADBtn, "DevTestSevenAds"},
        {verifying->v_testRestartBtn, "DevTestNoVideos"},
        {verifying->v_decreaseTimeBtn, "DevTestMinus59Min"},
    };
    flowtest::LabelFit fit;
    for (const auto& [button, key] : buttons) {
        ASSERT_TRUE(button->ActiveInHierarchy()) << key;
        engine::Node* label = button->FindDescendant("label");
        ASSERT_NE(label, nullptr) << key;
        EXPECT_EQ(TextOf(label), localization_.GetValue(key)) << key;
        EXPECT_NE(TextOf(label), key) << "the key is in the table";
        fit.Sample(*button);
    }
    EXPECT_EQ(fit.Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, DevButtonLabelsTest, flowtest::EveryLanguage(), flowtest::LanguageName);

}  // namespace
