// Every text of an order row stands out from the row in each of the order's stages and in
// every language, as the screenshot draws it.
#include <gtest/gtest.h>

#include "CashOutRig.h"
#include "engine/sdl/TextContrast.h"
#include "flow/LanguageRig.h"
#include "foundation/PrefKeys.h"

namespace {

class OrderRowContrastTest : public flowtest::LanguageRigOn<ordertest::CashOutRig> {
  protected:
    // The newest order's row, at the top of the list, in the stage the order is in now.
    void ExpectTopRowReadable(cashout::OrderState stage) {
        SCOPED_TRACE("stage " + std::to_string(static_cast<int>(stage)));
        cashout::CashOutPanel* panel = OpenCashOut();
        ASSERT_NE(panel, nullptr);
        cashout::OrderEntity* row = Row(*panel, 0);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->orderState, stage);
        Run(1.0f);
        std::string error;
        const std::vector<engine::LabelContrast> labels =
            engine::MeasureTextContrast(*row->GetNode(), engine::Color::White(), error);
        ASSERT_EQ(error, "");
        EXPECT_FALSE(labels.empty()) << "the row's texts were drawn";
        for (const engine::LabelContrast& label : labels)
            EXPECT_TRUE(label.Passes())
                << label.path << " \"" << label.text << "\": " << label.ratio << " < " << label.required;
        ui_.CloseUI(ui::QUITYPE::CashOutPanel);
        Run(1.0f);
    }
};

TEST_P(OrderRowContrastTest, EveryStageOfAnOrderReadsClearly) {
    StartAt(5);
    SetBalance(920.5);
    Set(prefs(), PrefKeys::KeyAcountCommon, cashout::OrderEntity::kKeySlots);
    MakeOrder();
    ExpectTopRowReadable(cashout::OrderState::Activation);
    ASSERT_TRUE(Book().ActivateByKeys(0, cashout::OrderEntity::kKeySlots));
    ExpectTopRowReadable(cashout::OrderState::Verify);
    ASSERT_TRUE(Book().RewardVerifyVideo(0));
    ASSERT_TRUE(Book().RewardVerifyVideo(0));
    ASSERT_TRUE(Book().FinishVerify(0));
    ExpectTopRowReadable(cashout::OrderState::Progressing);
    // Three days off its activation time: the order runs out.
    MakeOrder();
    for (int day = 0; day < 3; ++day) ASSERT_TRUE(Book().TestShortenActivation(1));
    ASSERT_TRUE(Book().ExpireActivation(1));
    ExpectTopRowReadable(cashout::OrderState::Faliure);
}

INSTANTIATE_TEST_SUITE_P(Languages, OrderRowContrastTest, flowtest::EveryLanguage(), flowtest::LanguageName);

}  // namespace
