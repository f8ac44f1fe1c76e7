// The cash-out list's scroll hints: while the list rests unscrolled, the down hint shows and
// leaves every text of the list readable; at any scroll position neither hint covers a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CashOutRig.h"
#include "engine/gfx/ScrollView.h"
#include "engine/gfx/Text.h"
#include "flow/InkRect.h"
#include "flow/LanguageRig.h"

namespace {

using flowtest::InkRect;
using flowtest::WorldRect;

// The comparisons are strict, so rectangles that merely touch do not overlap: with a at x 0, width
// 10, and b at x 10, the test 10 < 10 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The part of a that b leaves visible, as the list's mask does.
engine::Rect Clip(const engine::Rect& a, const engine::Rect& b) {
    // Gives a negative size when the two are apart: spans 0 to 10 and 15 to 25 yield x 15 and
    // width -5. Callers therefore check Overlap first.
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.x + a.w, b.x + b.w) - x, std::min(a.y + a.h, b.y + b.h) - y};
}

// Visits parents before children. An inactive node ends the walk for its whole subtree, and empty
// texts are passed over.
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
    // Orders add up from pass to pass, so the list holds one, two and then three of them.
    for (int orders = 1; orders <= 3; ++orders) {
        SCOPED_TRACE(std::to_string(orders) + " orders");
        MakeOrder();
        cashout::CashOutPanel* panel = OpenCashOut();
        ASSERT_NE(panel, nullptr);
        // Index 0 is the hint for scrolling down, index 1 the one for scrolling up.
        engine::Node* hint = panel->arrows[0];
        ASSERT_TRUE(hint->ActiveInHierarchy()) << "the resting list can scroll down";
        ASSERT_FALSE(panel->arrows[1]->ActiveInHierarchy());
        const engine::Rect hintRect = WorldRect(*hint);
        const engine::Rect view = WorldRect(*panel->scrollRect);
        int seen = 0;
        EachShownText(*panel->ordersPos, [&](engine::Node& label) {
            const engine::Rect ink = InkRect(label);
            // Skips labels that draw nothing and those wholly outside the list's window, where the
            // mask hides them.
            if (ink.w <= 0 || !Overlap(ink, view)) return;
            ++seen;
            // Only the visible part of the text counts; ink cut off by the mask may lie under the
            // hint.
            EXPECT_FALSE(Overlap(Clip(ink, view), hintRect))
                << label.Name() << " \"" << label.GetComponent<engine::Text>()->GetText() << "\"";
        });
        // Without this the test would pass even if no label had been checked.
        EXPECT_GT(seen, 0) << "the list's texts were laid out";
        ui_.CloseUI(ui::QUITYPE::CashOutPanel);
        Run(1.0f);
    }
}

TEST_P(CashOutListLayoutTest, TheHintsStayClearOfTheRowsAtEveryScrollPosition) {
    StartAt(5);
    SetBalance(5000.5);
    int made = 0;
    // These are totals, and made carries over between passes, so 1, 2 and 6 orders are added.
    for (int orders : {1, 3, 9}) {
        for (; made < orders; ++made) MakeOrder();
        cashout::CashOutPanel* panel = OpenCashOut();
        ASSERT_NE(panel, nullptr);
        auto* scroll = panel->scrollRect->GetComponent<engine::ScrollView>();
        ASSERT_NE(scroll, nullptr);
        const engine::Rect view = WorldRect(*panel->scrollRect);
        struct Stop {
            float position;  // 1 = the top of the list
            bool up, down;   // the hints that show there
        };
        // At either end only the hint pointing back into the list shows; halfway down both do.
        for (const Stop& stop : {Stop{1, false, true}, Stop{0.5f, true, true}, Stop{0, true, false}}) {
            SCOPED_TRACE(std::to_string(orders) + " orders, scrolled to " + std::to_string(stop.position));
            scroll->SetNormalizedPosition({0, stop.position});
            // Lets the panel run briefly after the scroll so that the hints can follow the new
            // position.
            Run(0.1f);
            ASSERT_EQ(panel->arrows[1]->ActiveInHierarchy(), stop.up);
            ASSERT_EQ(panel->arrows[0]->ActiveInHierarchy(), stop.down);
            for (engine::Node* hint : panel->arrows) {
                if (!hint->ActiveInHierarchy()) continue;
                const engine::Rect hintRect = WorldRect(*hint);
                for (size_t i = 0; i < panel->ordersPos->ChildCount(); ++i) {
                    engine::Node& row = *panel->ordersPos->Child(i);
                    const engine::Rect rowRect = WorldRect(row);
                    // Rows scrolled out of the window are skipped, which also keeps Clip from
                    // returning a negative size.
                    if (!row.ActiveInHierarchy() || !Overlap(rowRect, view)) continue;
                    // This compares the row's whole rectangle, so a hint may not cover even the
                    // blank space between its texts.
                    EXPECT_FALSE(Overlap(Clip(rowRect, view), hintRect))
                        << hint->Name() << " over " << row.Name();
                }
                // Nor does the up hint reach the progress bars above the list.
                EachShownText(*panel->method, [&](engine::Node& label) {
                    EXPECT_FALSE(Overlap(InkRect(label), hintRect))
                        << hint->Name() << " over " << label.Name();
                });
            }
        }
        ui_.CloseUI(ui::QUITYPE::CashOutPanel);
        Run(1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CashOutListLayoutTest, flowtest::EveryLanguage(), flowtest::LanguageName);

}  // namespace
