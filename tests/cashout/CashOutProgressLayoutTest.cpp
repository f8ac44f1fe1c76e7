// The cash-out screen's progress figures in a currency of large numbers: the text stays clear
// of its bar and of the screen edge.
#include <gtest/gtest.h>

#include <algorithm>

#include "CashOutRig.h"
#include "engine/gfx/Text.h"
#include "flow/InkRect.h"
#include "flow/LanguageRig.h"

namespace {

using flowtest::InkRect;
using flowtest::WorldRect;

class CashOutProgressLayoutTest : public flowtest::LanguageRigOn<ordertest::CashOutRig> {};

TEST_P(CashOutProgressLayoutTest, LargeLocalAmountsStayClearOfTheirBars) {
    // Rupiah: a balance just past the threshold reads "4487000/4200000".
    abSwitch_.SetCurrencySymbol("Rp");
    abSwitch_.SetExchangeRate(14000);
    StartAt(5);
    SetBalance(320.5);
    cashout::CashOutPanel* panel = OpenCashOut();
    ASSERT_NE(panel, nullptr);
    const std::pair<engine::Node*, engine::Node*> lines[] = {
        {panel->moneyProgressText, panel->moneyProgressBar},
        {panel->levelProgressText, panel->levelProgressBar},
        {panel->amazonProgressText, panel->amazonProgressBar}};
    for (const auto& [text, bar] : lines) {
        SCOPED_TRACE(text->Name());
        ASSERT_FALSE(text->GetComponent<engine::Text>()->GetText().empty());
        engine::Node* frame = bar->Parent()->Parent();
        const engine::Rect ink = InkRect(*text);
        ASSERT_GT(ink.w, 0) << "the label was laid out";
        const engine::Rect frameRect = WorldRect(*frame);
        EXPECT_GE(ink.x, frameRect.x + frameRect.w + 8) << text->GetComponent<engine::Text>()->GetText();
        EXPECT_LE(ink.x + ink.w, engine::kDesignWidth / 2 - 24);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CashOutProgressLayoutTest, flowtest::EveryLanguage(),
                         flowtest::LanguageName);

}  // namespace
