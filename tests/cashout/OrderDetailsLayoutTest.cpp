// The order confirmation in every language: the activation text sits clear of the payout
// picture above it and fits its box.
#include <gtest/gtest.h>

#include "CashOutRig.h"
#include "cashout/OrderDetailsPanel.h"
#include "flow/LabelFit.h"
#include "flow/LanguageRig.h"

namespace {

class OrderDetailsLayoutTest : public flowtest::LanguageRigOn<ordertest::CashOutRig> {};

TEST_P(OrderDetailsLayoutTest, TheActivationTextClearsThePicture) {
    mode = game::CashOutMode::Keys;
    StartAt(5);
    SetBalance(900);
    hub_.cashMoney = 300;
    ui_.OpenUI(ui::QUITYPE::OrderDetailsPanel);
    Run(1.0f);
    auto* panel = dynamic_cast<cashout::OrderDetailsPanel*>(ui_.Loaded(ui::QUITYPE::OrderDetailsPanel));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->text, nullptr);
    ASSERT_NE(panel->cashImg, nullptr);

    // Both are children of the body: compare them in its coordinates (y up).
    const engine::TextLayout& layout = panel->text->GetComponent<engine::Text>()->Layout();
    ASSERT_FALSE(layout.lines.empty());
    const engine::Rect box = panel->text->LocalRect();
    const float inkTop = panel->text->LocalPosition().y + box.y + box.h - layout.top;
    const float pictureBottom = panel->cashImg->LocalPosition().y + panel->cashImg->LocalRect().y;
    EXPECT_LE(inkTop, pictureBottom - 8) << layout.lines.size() << " lines";

    flowtest::LabelFit fit;
    fit.Sample(*panel->GetNode());
    EXPECT_EQ(fit.Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, OrderDetailsLayoutTest, flowtest::EveryLanguage(),
                         flowtest::LanguageName);

}  // namespace
