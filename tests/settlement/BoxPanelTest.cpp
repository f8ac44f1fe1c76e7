/*
 * Drives the treasure-box panel with taps, video callbacks and simulated time, then checks what it
 * credits, shows and stores. A panel test first opens the panel at a chosen level, then taps a box
 * and runs the clock past the credit or the closing wait it is interested in. Videos stay pending
 * in the fake native layer after a tap until the test pays or fails them, which lets it choose the
 * moment of the callback. The batch suite at the end borrows the same preferences and data but
 * opens no panel: it calls the generator directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gfx/Animation.h"
#include "engine/gfx/Button.h"
#include "flow/FlowRig.h"
#include "settlement/BoxBatch.h"
#include "settlement/BoxPanel.h"
#include "settlement/SettlementSetup.h"

namespace {

using game::BlockPropType;
using settlement::BoxPanel;

class BoxPanelTest : public flowtest::FlowRig {
  protected:
    void InstallPanels() override { settlement::InstallSettlement(assets_); }

    // Leaves the panel in the fixture's pointer for the helpers and returns it too. A missing
    // panel or one of another type gives null, so callers assert on the result before they tap.
    BoxPanel* OpenBoxes(int level = 3) {
        StartAt(level);
        ui_.OpenUI(ui::QUITYPE::BoxPanel);
        panel = dynamic_cast<BoxPanel*>(ui_.Loaded(ui::QUITYPE::BoxPanel));
        return panel;
    }
    // A player's tap: only on a button that shows.
    static void Tap(engine::Node* button) {
        // A failed ASSERT returns from this helper only: the click is skipped, but the calling
        // test goes on.
        ASSERT_TRUE(button->ActiveInHierarchy()) << button->Name() << " is not shown";
        button->GetComponent<engine::Button>()->Click();
    }
    sdk::testing::FakeNative& Native() { return *sdk_.sdk.fake; }
    void PayVideo() {
        ASSERT_TRUE(Native().pendingReward) << "no video is waiting";
        // The callback is moved out and the slot emptied before the call, so a video requested
        // from inside the callback is not wiped, and paying twice for one tap fails the assertion
        // above.
        auto pay = std::move(Native().pendingReward);
        Native().pendingReward = nullptr;
        pay();
    }
    void FailVideo() {
        ASSERT_TRUE(Native().pendingFail) << "no video is waiting";
        auto fail = std::move(Native().pendingFail);
        Native().pendingFail = nullptr;
        fail();
    }
    // Only for a readable balance: in the C locale std::stod would turn "12,5" into 12 without
    // complaint, so the unreadable-balance test compares Money() as text instead.
    double Balance() { return std::stod(Money()); }
    // What a revealed record must have credited.
    static double Dollars(const game::BoxInfo& box) { return box.money; }
    // The box's own reports since an index of the event list (crediting dollars may add
    // progress events of its own).
    std::vector<std::string> BoxEventsSince(size_t from) {
        // The index is the number of events before the tap: with 5 recorded earlier, the scan
        // starts at names[5], the first new one.
        std::vector<std::string> names = sdk_.Names();
        std::vector<std::string> box;
        for (size_t i = from; i < names.size(); ++i) {
            const std::string& n = names[i];
            if (n == "bonus_click" || n == "get_amazon" || n == "get_gift" || n == "get_dollar")
                box.push_back(n);
        }
        return box;
    }
    // The interstitial placement of abandoning the extra boxes was asked (its first-no-show
    // filter counts every chance).
    int AbandonChances() { return prefs().GetInt("AdFilter_First__fl_box", 0); }

    BoxPanel* panel = nullptr;
};

TEST_F(BoxPanelTest, TheFirstBoxIsFreeAndCreditsTheRecordItReveals) {
    // Marks the visit as pending, so that the test can see the mark survive the tap and drop to 0
    // once the box has paid.
    Set(prefs(), PrefKeys::BoxEnter, 1);
    ASSERT_NE(OpenBoxes(), nullptr);
    ASSERT_EQ(hub_.m_boxs.size(), 4u);
    EXPECT_FALSE(panel->closeBtn->ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(panel->openBtn[i]->ActiveInHierarchy());
        EXPECT_FALSE(panel->openADBtn[i]->ActiveInHierarchy()) << "videos come after the free box";
        EXPECT_EQ(panel->boxSkeletons[i]->GetComponent<engine::Animation>()->Current(), BoxPanel::kIdle);
    }
    // A copy, because records leave the hub's batch as they are presented; _boxIndex refers to the
    // batch as it stood before the tap.
    const std::vector<game::BoxInfo> batch = hub_.m_boxs;
    const size_t before = sdk_.Names().size();

    Tap(panel->openBtn[1]);
    EXPECT_EQ(panel->OpenTimer(), 1);
    EXPECT_EQ(panel->OpenedBox(), std::vector<int>{1});
    EXPECT_EQ(Get(prefs(), PrefKeys::BoxEnter), 1) << "still pending until the box has paid";
    // Brackets the credit: nothing at 0.45 s after the tap, everything by 0.65 s.
    Run(0.45f);
    EXPECT_EQ(Money(), "0");
    Run(0.2f);
    ASSERT_GE(hub_._boxIndex, 0);
    ASSERT_LT(hub_._boxIndex, 3) << "the last record is never revealed";
    const game::BoxInfo& shown = batch[static_cast<size_t>(hub_._boxIndex)];
    EXPECT_DOUBLE_EQ(Balance(), Dollars(shown));
    EXPECT_FLOAT_EQ(Get(prefs(), PrefKeys::AmazonCount), static_cast<float>(shown.amazon));
    EXPECT_EQ(Get(prefs(), PrefKeys::DebrisType(economy::DebrisTypeName(shown.debrisType3), shown.id3)), 1);
    EXPECT_EQ(Get(prefs(), PrefKeys::BoxEnter), 0);
    // The click comes first, then one report per slot in slot order: points or fragment, dollars,
    // fragment.
    EXPECT_EQ(BoxEventsSince(before),
              (std::vector<std::string>{
                  "bonus_click", shown.blockPropType1 == BlockPropType::Amazon ? "get_amazon" : "get_gift",
                  "get_dollar", "get_gift"}));

    Run(1.0f);
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::GetAllPanel));
    EXPECT_EQ(panel->boxSkeletons[1]->GetComponent<engine::Animation>()->Current(), BoxPanel::kOpen);
    EXPECT_TRUE(panel->closeBtn->ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(panel->openBtn[i]->ActiveInHierarchy());
        // The opened box loses both buttons; the other two swap the free button for the video one.
        EXPECT_EQ(panel->openADBtn[i]->ActiveInHierarchy(), i != 1);
    }
}

TEST_F(BoxPanelTest, AFailedVideoLeavesTheBoxOnOffer) {
    ASSERT_NE(OpenBoxes(), nullptr);
    Tap(panel->openBtn[0]);
    Run(2.0f);
    const double afterFirst = Balance();

    Tap(panel->openADBtn[2]);
    FailVideo();
    EXPECT_EQ(panel->OpenTimer(), 1);
    EXPECT_EQ(panel->OpenedBox(), std::vector<int>{0});
    EXPECT_TRUE(panel->openADBtn[2]->ActiveInHierarchy());
    EXPECT_DOUBLE_EQ(Balance(), afterFirst);

    // The same button again: the failure must have left neither the box nor the panel locked.
    Tap(panel->openADBtn[2]);
    PayVideo();
    Run(1.7f);
    EXPECT_EQ(panel->OpenTimer(), 2);
    EXPECT_EQ(panel->OpenedBox(), (std::vector<int>{0, 2}));
    EXPECT_GT(Balance(), afterFirst);
    EXPECT_FALSE(panel->openADBtn[2]->ActiveInHierarchy());
    EXPECT_TRUE(panel->openADBtn[1]->ActiveInHierarchy());
}

// Closing counts 2 s from the latest tap and waits for a box still opening, so its
// credit and its pop-up are never cut short.
TEST_F(BoxPanelTest, CloseWaitsForTheTapAndForTheBoxStillOpening) {
    ASSERT_NE(OpenBoxes(5), nullptr);
    Tap(panel->openBtn[0]);
    // 1.6 s after the tap is short of the 2 s, so the Close below must be ignored.
    Run(1.6f);
    panel->Close();
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::BoxPanel)) << "too early";

    // Brings the first tap to 2.1 s, so from here only the new tap can hold the panel open.
    Run(0.5f);
    Tap(panel->openADBtn[1]);
    Run(1.8f);
    PayVideo();  // the extra box opens 1.8 s after its tap
    const double beforeExtra = Balance();
    // 2.1 s after the second tap but 0.3 s into the opening: the 2 s have passed, so only the
    // opening box can refuse this Close.
    Run(0.3f);
    EXPECT_TRUE(panel->Opening());
    panel->Close();
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::BoxPanel)) << "a box is still opening";
    EXPECT_FALSE(panel->Confirmable());

    // 1.7 s after the video paid, enough for the extra box to finish and credit.
    Run(1.4f);
    EXPECT_FALSE(panel->Opening());
    EXPECT_GT(Balance(), beforeExtra);
    EXPECT_TRUE(panel->Confirmable());
    ui_.CloseUI(ui::QUITYPE::GetAllPanel);
    Tap(panel->closeBtn);
    EXPECT_EQ(AbandonChances(), 0) << "two boxes opened: no interstitial chance";
    Run(0.6f);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::BoxPanel));
    EXPECT_EQ(hub_.levelIndex, 6);
}

TEST_F(BoxPanelTest, ClosingAfterTheFreeBoxGivesTheInterstitialItsChance) {
    ASSERT_NE(OpenBoxes(5), nullptr);
    Tap(panel->openBtn[2]);
    Run(2.1f);
    ui_.CloseUI(ui::QUITYPE::GetAllPanel);
    Tap(panel->closeBtn);
    // One opened box counts as abandoning the extras; the test above, with two opened, expects 0.
    EXPECT_EQ(AbandonChances(), 1);
    Run(0.6f);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::BoxPanel));
    EXPECT_EQ(hub_.levelIndex, 6);
}

// A video that pays after the screen was closed reaches nothing.
TEST_F(BoxPanelTest, ALateVideoAfterClosingCreditsNothing) {
    ASSERT_NE(OpenBoxes(), nullptr);
    Tap(panel->openBtn[0]);
    Run(2.0f);
    ui_.CloseUI(ui::QUITYPE::GetAllPanel);
    Tap(panel->openADBtn[1]);
    // Lets the 2 s since the video tap pass. No box is opening while the video is unpaid, so the
    // close button works.
    Run(2.1f);
    const std::string money = Money();
    Tap(panel->closeBtn);
    Run(0.6f);
    ASSERT_FALSE(ui_.IsVisible(ui::QUITYPE::BoxPanel));
    PayVideo();
    // Longer than the 1.7 s in which a paid box credits elsewhere, so a late credit would show.
    Run(2.0f);
    EXPECT_EQ(Money(), money);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::GetAllPanel));
}

TEST_F(BoxPanelTest, OpenedAtStartUpClosingKeepsTheLevelAndClearsNoJump) {
    // With this flag set, closing keeps level 4, where the other closing tests go from 5 to 6; the
    // flag is used up by that one close.
    Set(prefs(), PrefKeys::NoJump, 1);
    ASSERT_NE(OpenBoxes(4), nullptr);
    Tap(panel->openBtn[0]);
    Run(2.1f);
    ui_.CloseUI(ui::QUITYPE::GetAllPanel);
    Tap(panel->closeBtn);
    Run(0.6f);
    EXPECT_EQ(hub_.levelIndex, 4);
    EXPECT_EQ(Get(prefs(), PrefKeys::NoJump), 0);
}

// Records leave the batch as they are presented; a box never reads past its end, and an
// unreadable balance is neither overwritten nor credited over.
TEST_F(BoxPanelTest, NoRecordLeftOrAnUnreadableBalanceCreditsNothingSilently) {
    ASSERT_NE(OpenBoxes(), nullptr);
    // Emptied after the panel opened, so the tap finds no record to reveal.
    hub_.m_boxs.clear();
    Tap(panel->openBtn[0]);
    Run(2.0f);
    EXPECT_EQ(Money(), "0");
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::GetAllPanel));
    EXPECT_TRUE(panel->openADBtn[1]->ActiveInHierarchy()) << "the screen goes on";

    // One record: 0.5 dollars, 7 points and fragment 3 of kind LV in the third slot; the first two
    // slots carry no fragment.
    hub_.m_boxs = {game::BoxInfo{0.5, 7, BlockPropType::Amazon, BlockPropType::Money, BlockPropType::Debris,
                                 game::DebrisType::None, 0, game::DebrisType::None, 0, game::DebrisType::LV,
                                 3}};
    Set(prefs(), PrefKeys::MoneyCount, std::string("12,5"));
    Tap(panel->openADBtn[1]);
    PayVideo();
    Run(1.7f);
    EXPECT_EQ(hub_._boxIndex, 0) << "the only record left";
    EXPECT_EQ(Money(), "12,5");
    // Only the dollars are withheld; the points and the fragment of the same record still arrive.
    EXPECT_FLOAT_EQ(Get(prefs(), PrefKeys::AmazonCount), 7.0f);
    EXPECT_EQ(Get(prefs(), PrefKeys::DebrisType("LV", 3)), 1);
}

struct BatchCase {
    const char* name;
    float amazonCount;
    bool audit;
    BlockPropType firstSlot;
};

class BoxBatchTest : public BoxPanelTest, public ::testing::WithParamInterface<BatchCase> {};

// Four records per visit; the first slot pays Amazon points while a box still would, and
// every fragment drawn counts towards the schedule.
TEST_P(BoxBatchTest, FirstSlotFollowsTheAmazonBalanceAndEveryDrawCounts) {
    const BatchCase c = GetParam();
    Set(prefs(), PrefKeys::AmazonCount, c.amazonCount);
    Set(prefs(), PrefKeys::RiskAversionSwitch, 1);
    // The stored state and the flag passed to the generator must describe the same mode: audit
    // goes with state 0.
    Set(prefs(), PrefKeys::RiskAversionState, c.audit ? 0 : 1);
    data_.Start();
    const std::vector<game::BoxInfo> batch = settlement::GenerateBoxBatch(prefs(), data_, c.audit);
    ASSERT_EQ(batch.size(), static_cast<size_t>(settlement::kBoxRecords));
    int fragments = 0;
    int amazon = 0;
    for (const game::BoxInfo& box : batch) {
        EXPECT_EQ(box.blockPropType1, c.firstSlot) << c.name;
        EXPECT_EQ(box.blockPropType2, BlockPropType::Money);
        EXPECT_EQ(box.blockPropType3, BlockPropType::Debris);
        EXPECT_GT(box.money, 0);
        // The third slot always holds a fragment and the first may hold another: four records give
        // 4 in the fresh case and 8 past the last point.
        fragments += 1 + (box.blockPropType1 == BlockPropType::Debris);
        amazon += box.amazon;
    }
    EXPECT_EQ(amazon > 0, c.firstSlot == BlockPropType::Amazon);
    int draws = 0;
    for (economy::DebrisType kind : economy::kPrizeKinds)
        draws += Get(prefs(), PrefKeys::DebrisTypeTimer(economy::DebrisTypeName(kind)));
    // The audit case has 8 fragments in its records, yet the counters stay at 0.
    EXPECT_EQ(draws, c.audit ? 0 : fragments) << "audit mode draws no ids";
}

// 950 and 960 lie on either side of the switch from points to fragments. The audit case repeats
// 960, so it differs from the case before it in the mode alone.
INSTANTIATE_TEST_SUITE_P(Balances, BoxBatchTest,
                         ::testing::Values(BatchCase{"fresh", 0, false, BlockPropType::Amazon},
                                           BatchCase{"justBelowTheLastPoint", 950, false,
                                                     BlockPropType::Amazon},
                                           BatchCase{"pastTheLastPoint", 960, false, BlockPropType::Debris},
                                           BatchCase{"audit", 960, true, BlockPropType::Debris}),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

}  // namespace
