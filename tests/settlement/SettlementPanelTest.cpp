/*
 * Opens the settlement screens on a simulated game and checks what they show, what they store and
 * when they pay. Each test sets the remote configuration first, because the screen is opened right
 * after, then presses buttons or calls the panel and advances time with Run to land just before or
 * after a timed step. Money, the multiplier and the open mark are read back from the preference
 * store, some of them as a power cut would leave them. The strip's landing position is also
 * checked as plain arithmetic, without a screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "settlement/MultiplierStrip.h"
#include "settlement/NoRewardSettlementPanel.h"
#include "settlement/SettlementPanel.h"
#include "settlement/SettlementSetup.h"

namespace {

using settlement::MultiplierStrip;
using settlement::SettlementPanel;

// Shared rig for the tests below. It installs the settlement screens and reads results through the
// nodes' components and the store, so the checks see what a player would see or a restart would
// find.
class SettlementTest : public flowtest::FlowRig {
  protected:
    void InstallPanels() override { settlement::InstallSettlement(assets_); }
    // The level has to be started before the screen opens, since the payout and the button variant
    // depend on it. The result is null when the screen did not load or has another type.
    SettlementPanel* OpenSettlement(int level) {
        StartAt(level);
        ui_.OpenUI(ui::QUITYPE::SettlementPanel);
        return dynamic_cast<SettlementPanel*>(ui_.Loaded(ui::QUITYPE::SettlementPanel));
    }
    // Clicks through the node's Button component, so the wiring from button to panel is exercised
    // too. Tests that call a panel method directly bypass that wiring.
    static void Press(engine::Node* button) { button->GetComponent<engine::Button>()->Click(); }
    // The cell the strip picture shows under the machine's pointer.
    static int Centred(SettlementPanel& panel) {
        // The strip moves by shifting its texture window, so the cell is worked out from the left
        // edge of the UV rectangle and not from the node's position.
        return MultiplierStrip::CentredCell(panel.rollBar->GetComponent<engine::Image>()->UvRect().x, 9);
    }
    static std::string LabelOf(engine::Node* node) { return node->GetComponent<engine::Text>()->GetText(); }
    // What a power cut now would leave under the key (nothing when absent or of another type).
    template <class T>
    std::optional<T> AfterPowerCut(const PrefKey<T>& key) const {
        // An absent key and a value of another type both end up as an empty optional. Comparing
        // that with a plain value fails the expectation instead of throwing, as std::get would.
        const std::optional<PrefStore::Value> value = sdk_.store.AfterPowerCut(key.name);
        const T* typed = value ? std::get_if<T>(&*value) : nullptr;
        return typed ? std::optional<T>(*typed) : std::nullopt;
    }
};

// One row of the free multiply test: the base payout, the index of the landing cell in m_mults,
// and the balance as stored text. Level 2 pays 5 and ends at "20", so cell 5 has to hold a
// multiplier of 4.
struct FreeLevel {
    int level;
    double basic;
    int cell;
    const char* credited;
};

// The composition root sets the switch store before any screen opens. Opened without it, the
// settlement names the missing piece once and writes nothing: no open mark, no payout.
TEST_F(SettlementTest, OpenedWithoutTheSwitchStoreItNamesThePieceOnceAndWritesNothing) {
    StartAt(4);
    config::ABSwitch::Instance = nullptr;
    std::string log;
    engine::Log::SetCapture(&log);
    ui_.OpenUI(ui::QUITYPE::SettlementPanel);
    Run(3.0f);
    // The capture points at a local string and the switch store is a global. Both are put back
    // before the first ASSERT, which may leave the test early and would otherwise carry them into
    // the next one.
    engine::Log::SetCapture(nullptr);
    config::ABSwitch::Instance = &abSwitch_;
    const std::string line = "SettlementPanel: config::ABSwitch is missing";
    const size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    // The second search starts one character after the first hit, so it finds only a repeated
    // line. Three seconds of updates have passed by then, which would show a message logged every
    // frame.
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "named once";
    EXPECT_EQ(IntoSettlement(), 0);
    EXPECT_EQ(Money(), "0");
}

// Joins the rig with a parameter, so each level gets its own store and its own screen.
class FreeMultiplyTest : public SettlementTest, public ::testing::WithParamInterface<FreeLevel> {};

// Levels 1 to 3 multiply for free, land on their fixed cell and credit once; the carry-over
// keys follow every step.
TEST_P(FreeMultiplyTest, LandsOnTheFixedCellAndCreditsOnce) {
    const FreeLevel c = GetParam();
    // An interval far above levels 1 to 3 keeps the box from coming due, so the flow ends on the
    // next level and not on the box screen.
    configSdk_.abInts["bonus_interval_level"] = 100;
    SettlementPanel* panel = OpenSettlement(c.level);
    ASSERT_NE(panel, nullptr);
    // The mark is 1 while the settlement is open and unpaid, 2 once the money is credited, and 0
    // after the game has moved on. The test meets the three values in that order.
    EXPECT_EQ(IntoSettlement(), 1);
    EXPECT_FLOAT_EQ(Get(prefs(), PrefKeys::BillBasic), static_cast<float>(c.basic));
    EXPECT_FLOAT_EQ(Get(prefs(), PrefKeys::BillMult), 1.0f);
    EXPECT_DOUBLE_EQ(panel->AddBill(), c.basic);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panel->doubleBtn->Child(i)->ActiveSelf(), i == SettlementPanel::kFree);

    Run(2.0f);
    // The button is hidden by a zero scale, so its size is checked and not its active flag.
    EXPECT_FLOAT_EQ(panel->noThanksBtn->LocalScale().x, 0.0f) << "no plain choice on levels 1 to 3";
    Press(panel->doubleBtn);
    EXPECT_FALSE(panel->IsArmed());
    // The multiplier is stored at the press, before the strip has moved. A restart in the middle
    // of the spin can then still find the result.
    EXPECT_FLOAT_EQ(Get(prefs(), PrefKeys::BillMult), panel->m_mults[static_cast<size_t>(c.cell)]);
    EXPECT_EQ(AfterPowerCut(PrefKeys::BillMult), panel->m_mults[static_cast<size_t>(c.cell)])
        << "the multiplier the strip is about to show is kept through a power cut";

    Run(SettlementPanel::kSpinSeconds / 2);
    EXPECT_FALSE(panel->landedCell->ActiveInHierarchy()) << "nothing is called out while the strip spins";
    // This stops 0.4 s after the landing, while the pause before the credit is still running. The
    // 1.6 s further down end it, so the credit has to fall between 0.4 s and 2.0 s after the
    // landing.
    Run(SettlementPanel::kSpinSeconds / 2 + 0.4f);
    EXPECT_EQ(Centred(*panel), c.cell);
    // The landed cell is called out: a frame over the window's centre cell, on top of the strip.
    ASSERT_TRUE(panel->landedCell->ActiveInHierarchy());
    // Sibling indices can only be compared under one parent, so the common parent is checked
    // before the order.
    EXPECT_EQ(panel->landedCell->Parent(), panel->rollBar->Parent());
    EXPECT_GT(panel->landedCell->SiblingIndex(), panel->rollBar->SiblingIndex());
    EXPECT_NEAR(panel->landedCell->WorldPosition().x, panel->rollBar->Parent()->WorldPosition().x, 0.5f);
    const float cellWidth = panel->rollBar->Size().x / 9;
    EXPECT_NEAR(panel->landedCell->Size().x * panel->landedCell->LocalScale().x, cellWidth, 10.0f);
    EXPECT_EQ(Money(), "0") << "credited only after the landing pause";
    EXPECT_EQ(IntoSettlement(), 1);

    Run(1.6f);
    EXPECT_EQ(Money(), c.credited);
    EXPECT_EQ(IntoSettlement(), 2);
    EXPECT_EQ(AfterPowerCut(PrefKeys::MoneyCount), c.credited) << "the credit is kept through a power cut";
    // Presses after the first accepted one change nothing.
    panel->Double();
    panel->NoThanks();
    panel->TakePlainReward();
    // Long enough for the screen to close and the next level to start, so a second credit or a
    // second step forward would show up here.
    Run(2.5f);
    EXPECT_EQ(Money(), c.credited);
    EXPECT_EQ(hub_.levelIndex, c.level + 1);
    EXPECT_EQ(IntoSettlement(), 0);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::SettlementPanel));
}

INSTANTIATE_TEST_SUITE_P(Levels, FreeMultiplyTest,
                         ::testing::Values(FreeLevel{1, 8, 8, "80"}, FreeLevel{2, 5, 5, "20"},
                                           FreeLevel{3, 3, 7, "21"}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST(MultiplierStripTest, EveryLandingCentresItsCell) {
    for (int index = 0; index < 9; ++index) {
        const float x = MultiplierStrip::LandingX(index, 10, 5, 9);
        EXPECT_EQ(MultiplierStrip::CentredCell(x, 9), index) << "index " << index;
        // The strip picture puts cell i under the window centre at x = (i + 1 - 5) / 9 (mod 1).
        const float picture = (index + 1 - 5) / 9.0f;
        // Only the fractions are compared, because whole turns of the strip do not change the
        // picture. Index 0 gives -4/9, whose fraction is 5/9, and index 8 gives 4/9.
        EXPECT_NEAR(x - std::floor(x), picture - std::floor(picture), 1e-4f) << "index " << index;
    }
    EXPECT_EQ(MultiplierStrip::MultiplierText(1.1f), "\u00d71.1");
    EXPECT_EQ(MultiplierStrip::MultiplierText(10.0f), "\u00d710");
}

TEST_F(SettlementTest, VideoMultiplyLandsOnTheDrawnCell) {
    SettlementPanel* panel = OpenSettlement(5);
    const double basic = panel->AddBill();
    // The mask, the machine and the multiply button take 0.5 s each, so the button is fully in
    // after 1.5 s.
    Run(1.6f);
    EXPECT_TRUE(panel->doubleBtn->Child(SettlementPanel::kVideo)->ActiveSelf());

    // A video that is not watched to the end leaves the screen armed and pays nothing.
    Press(panel->doubleBtn);
    ASSERT_TRUE(sdk_.sdk.fake->pendingReward);
    Run(1.0f);
    EXPECT_TRUE(panel->IsArmed());
    EXPECT_EQ(panel->DrawnIndex(), -1);
    // The fake SDK parks the reward callback here. Dropping it uncalled plays an unfinished video,
    // and clearing it lets the next check prove that the second press asked for a new one.
    sdk_.sdk.fake->pendingReward = nullptr;

    Press(panel->doubleBtn);
    ASSERT_TRUE(sdk_.sdk.fake->pendingReward);
    sdk_.sdk.fake->pendingReward();
    const int drawn = panel->DrawnIndex();
    // -1 stands for no draw. A draw has to stay within cells 1 to 6, so cells 0, 7 and 8 are never
    // landed on after a video.
    ASSERT_GE(drawn, 1);
    ASSERT_LE(drawn, 6);
    const float mult = panel->m_mults[static_cast<size_t>(drawn)];
    EXPECT_FLOAT_EQ(Get(prefs(), PrefKeys::BillMult), mult);
    EXPECT_EQ(AfterPowerCut(PrefKeys::BillMult), mult)
        << "the video's multiplier is kept through a power cut";
    Run(SettlementPanel::kSpinSeconds + 0.1f);
    EXPECT_EQ(Centred(*panel), drawn);
    Run(1.6f);
    EXPECT_EQ(Money(), NumberText::Format(basic * mult));
}

// The plain payout taken while a video is still playing; its late reward is ignored.
TEST_F(SettlementTest, LateVideoRewardAfterThePlainPayoutIsIgnored) {
    SettlementPanel* panel = OpenSettlement(5);
    const double basic = panel->AddBill();
    // The plain choice appears only after its interval, so the test waits before it presses that
    // button.
    Run(5.0f);
    Press(panel->doubleBtn);
    ASSERT_TRUE(sdk_.sdk.fake->pendingReward);
    Press(panel->noThanksBtn);
    // The second press would pay twice if the first had not disarmed the screen.
    Press(panel->noThanksBtn);
    sdk_.sdk.fake->pendingReward();
    EXPECT_EQ(panel->DrawnIndex(), -1);
    // The plain payout has no spin and no landing pause, so 0.2 s are enough to see it credited.
    Run(0.2f);
    EXPECT_EQ(Money(), NumberText::Format(basic));
    EXPECT_FLOAT_EQ(Get(prefs(), PrefKeys::BillMult), 1.0f);
    Run(2.5f);
    EXPECT_EQ(Money(), NumberText::Format(basic));
    EXPECT_EQ(hub_.levelIndex, 6);
}

TEST_F(SettlementTest, NoThanksPopsInAfterItsInterval) {
    configSdk_.abInts["nthx_s"] = 2;
    SettlementPanel* panel = OpenSettlement(4);
    // Mask 0.5 s, machine 0.5 s, multiply button 0.5 s, then the interval, then a 1 s pop.
    Run(3.3f);
    EXPECT_FLOAT_EQ(panel->noThanksBtn->LocalScale().x, 0.0f);
    // With an interval of 2 s the pop starts at 0.5 + 0.5 + 0.5 + 2 = 3.5 s and ends at 4.5 s. The
    // first check at 3.3 s is still before it, this one at 4.7 s is just past it.
    Run(1.4f);
    EXPECT_NEAR(panel->noThanksBtn->LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(SettlementTest, NoThanksStaysHiddenOnLevelThree) {
    configSdk_.abInts["nthx_s"] = 1;
    SettlementPanel* panel = OpenSettlement(3);
    // With an interval of 1 s the button would be in at 3.5 s, so after 6 s its absence comes from
    // the level and not from the timing.
    Run(6.0f);
    EXPECT_FLOAT_EQ(panel->noThanksBtn->LocalScale().x, 0.0f);
    EXPECT_NEAR(panel->doubleBtn->LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(SettlementTest, AuditModeDoublesWithoutTheStripAndOffersNoBox) {
    configSdk_.auditMode = true;
    SettlementPanel* panel = OpenSettlement(6);
    // The expected value is a float widened to double. The literal 0.001 as a double differs
    // slightly from it.
    EXPECT_DOUBLE_EQ(panel->AddBill(), static_cast<double>(0.001f));
    EXPECT_FALSE(panel->machineObj->ActiveSelf());
    EXPECT_FALSE(panel->boxBarEntirety->ActiveSelf());
    EXPECT_TRUE(panel->doubleBtn->Child(SettlementPanel::kAuditVideo)->ActiveSelf());
    Run(1.6f);
    Press(panel->doubleBtn);
    sdk_.sdk.fake->pendingReward();
    // No cell is drawn in this mode, yet the bill doubles as soon as the reward arrives.
    EXPECT_EQ(panel->DrawnIndex(), -1);
    EXPECT_DOUBLE_EQ(panel->AddBill(), 2.0 * static_cast<double>(0.001f));
    EXPECT_EQ(AfterPowerCut(PrefKeys::BillMult), 2.0f) << "the doubling shown is kept through a power cut";
    Run(1.6f);
    EXPECT_EQ(Money(), NumberText::Format(2.0 * static_cast<double>(0.001f)));
    Run(2.2f);
    EXPECT_EQ(Get(prefs(), PrefKeys::BoxEnter), 0);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::BoxPanel));
    EXPECT_EQ(hub_.levelIndex, 7);
}

// Only the video variant (level 4 on) gathers the payout at the card's centre; the free
// variant of levels 1 to 3 keeps the regular layout.
TEST_F(SettlementTest, AuditModeCentresThePayoutFromLevelFourOnly) {
    configSdk_.auditMode = true;
    struct Case {
        int level;
        SettlementPanel::Variant variant;
        bool centred;
    };
    for (const Case c :
         {Case{2, SettlementPanel::kAuditFree, false}, Case{5, SettlementPanel::kAuditVideo, true}}) {
        SettlementPanel* panel = OpenSettlement(c.level);
        EXPECT_TRUE(panel->doubleBtn->Child(c.variant)->ActiveSelf()) << c.level;
        const engine::Vec2 at = panel->moneyTra->LocalPosition();
        EXPECT_EQ(at.x == 0.0f && at.y == 0.0f, c.centred) << "level " << c.level;
        EXPECT_EQ(panel->text->LocalPosition().y == -145.0f, c.centred) << "level " << c.level;
        // Closed and given a second to leave, so the next case does not open over a settlement
        // that is still on screen.
        ui_.CloseUI(ui::QUITYPE::SettlementPanel);
        Run(1.0f);
    }
}

TEST_F(SettlementTest, DueBoxFillsTheBarAndOpensTheBoxScreen) {
    configSdk_.abInts["bonus_interval_level"] = 4;
    SettlementPanel* panel = OpenSettlement(4);
    EXPECT_EQ(Get(prefs(), PrefKeys::BoxEnter), 1);
    // With an interval of 4, level 4 completes the bar: it starts at 3 of 4, or 75%, and fills to
    // 100%. The box is already marked as due when the screen opens.
    EXPECT_EQ(LabelOf(panel->boxPlanText), "75%");
    Run(1.5f);
    EXPECT_EQ(LabelOf(panel->boxPlanText), "100%");
    EXPECT_NEAR(panel->boxPlanRect->LocalPosition().x, 0.0f, 1e-3f);
    Run(3.0f);
    Press(panel->noThanksBtn);
    Run(2.2f);
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::BoxPanel));
    EXPECT_EQ(hub_.levelIndex, 4) << "the box screen moves the game on";
}

TEST_F(SettlementTest, RatingLevelOpensTheRatingPrompt) {
    configSdk_.rateOpen = true;
    SettlementPanel* panel = OpenSettlement(5);
    Run(3.0f);
    panel->TakePlainReward();
    Run(2.2f);
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::FiveStarPanel));
    // The level has not moved on yet: the prompt opens in place of the next level.
    EXPECT_EQ(hub_.levelIndex, 5);
}

TEST_F(SettlementTest, NoRewardSettlementPaysNothingAndMovesOn) {
    configSdk_.funOpen = false;
    StartAt(2);
    ui_.OpenUI(ui::QUITYPE::NoRewardSettlementPanel);
    auto* panel =
        dynamic_cast<settlement::NoRewardSettlementPanel*>(ui_.Loaded(ui::QUITYPE::NoRewardSettlementPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(IntoSettlement(), 1);
    Run(1.5f);
    panel->Get();
    // The second call must have no effect, otherwise the game would stand at level 4 and not at 3.
    panel->Get();
    Run(1.0f);
    EXPECT_EQ(Money(), "0");
    EXPECT_EQ(IntoSettlement(), 0);
    EXPECT_EQ(hub_.levelIndex, 3);
}

}  // namespace
