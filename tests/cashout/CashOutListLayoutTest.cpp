// The cash-out list's scroll hints: while the list rests unscrolled, the down hint shows and
// leaves every text of the list readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CashOutRig.h"
#include "engine/gfx/Text.h"
#include "flow/InkRect.h"
#include "flow/LanguageRig.h"

namespace {

using flowtest::InkRect;
using flowtest::WorldRect;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The part of a that b leaves visible, as the list's mask does.
engine::Rect Clip(const engine::Rect& a, const engine::Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.x + a.w, b.x + b.w) - x, std::min(a.y + a.h, b.y + b.h) - y};
}

void EachShownText(engine::Node& node, const std::function<void(engine::Node&)>& visit) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* text = node.GetComponent<engine::Text>(); text && !text->GetText().empty()) visit(node);
    for (size_t i = 0; i < node.ChildCount(); ++i) EachShownText(*node.Child(i), visit);
}

class CashOutListLayoutTest : public flowtest::LanguageRigOn<ordertest::CashOutRig> {};

TEST_P(CashOutListLayoutTest, TheDownHintLeavesEveryTextOfTheRestingListReadable) {
    // One order is the first that makes the list scroll; more put other rows at the edge.
    StartAt(5);
    SetBalance(920.5);
    for (int orders = 1; orders <= 3; ++orders) {
        SCOPED_TRACE(std::to_string(orders) + " orders");
        MakeOrder();
        cashout::CashOutPanel* panel = OpenCashOut();
        ASSERT_NE(panel, nullptr);
        engine::Node* hint = panel->arrows[0];
        ASSERT_TRUE(hint->ActiveInHierarchy()) << "the resting list can scroll down";
        ASSERT_FALSE(panel->arrows[1]->ActiveInHierarchy());
        const engine::Rect hintRect = WorldRect(*hint);
        const engine::Rect view = WorldRect(*panel->scrollRect);
        int seen = 0;
        EachShownText(*panel->ordersPos, [&](engine::Node& label) {
            const engine::Rect ink = InkRect(label);
            if (ink.w <= 0 || !Overlap(ink, view)) return;
            ++seen;
            EXPECT_FALSE(Overlap(Clip(ink, view), hintRect))
                << label.Name() << " \"" << label.GetComponent<engine::Text>()->GetText() << "\"";
        });
        EXPECT_GT(seen, 0) << "the list's texts were laid out";
        ui_.CloseUI(ui::QUITYPE::CashOutPanel);
        Run(1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CashOutListLayoutTest, flowtest::EveryLanguage(), flowtest::LanguageName);

}  // namespace
