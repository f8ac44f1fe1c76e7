/*
 * Opens the reward pop-ups one at a time on a simulated clock and checks what they show, when they
 * confirm and what reaches the saved balances. Each test prepares the preferences or the box list
 * first, because the labels are checked straight after opening. Time then moves only through Run,
 * and taps call the button directly. Flights towards the counters are caught in one shared list,
 * which together with the preferences shows that a reward is given a single time however often it
 * is confirmed.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "rewards/GetAllPanel.h"
#include "rewards/GetAmazonPanel.h"
#include "rewards/GetDebrisPanel.h"
#include "rewards/GetUsdPanel.h"
#include "rewards/RewardsSetup.h"

namespace {

using game::BlockPropType;
using game::DebrisType;
using game::FlyObj;

class RewardPopUpTest : public flowtest::FlowRig {
  protected:
    void InstallPanels() override { rewards::InstallRewards(assets_); }
    void SetUp() override {
        FlowRig::SetUp();
        StartAt(4);
        // The HUD's counters, as the flights see them.
        hub_.flyAct.Set([this](FlyObj kind, double value, DebrisType debris, float, float) {
            flights.emplace_back(kind, value, debris);
        });
    }
    // Gives null when the panel did not load or is of another class, so callers assert on the
    // result before reading its fields.
    template <class Panel>
    Panel* Open(ui::QUITYPE kind) {
        ui_.OpenUI(kind);
        return dynamic_cast<Panel*>(ui_.Loaded(kind));
    }
    static std::string Text(engine::Node* node) { return node->GetComponent<engine::Text>()->GetText(); }
    static void Tap(engine::Node* button) { button->GetComponent<engine::Button>()->Click(); }
    // Audit mode takes both preferences together: the switch at 1 and the state at 0. They must be
    // written before the pop-up opens, as its texts are checked immediately afterwards.
    void Audit() {
        Set(prefs(), PrefKeys::RiskAversionSwitch, 1);
        Set(prefs(), PrefKeys::RiskAversionState, 0);
    }

    std::vector<std::tuple<FlyObj, double, DebrisType>> flights;
};

TEST_F(RewardPopUpTest, TheAmazonPopUpConfirmsOnceByTapOrByItself) {
    // Both passes share one rig, so the balance and the flights are reset at the top of each. The
    // second pass also shows that a reopened pop-up can confirm again.
    for (bool tapEarly : {false, true}) {
        SCOPED_TRACE(tapEarly ? "tapped at 0.5 s" : "left alone");
        Set(prefs(), PrefKeys::AmazonCount, 0.0f);
        flights.clear();
        auto* panel = Open<rewards::GetAmazonPanel>(ui::QUITYPE::GetAmazonPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->getTimeNum, 30.0f) << "a first Amazon reward";
        EXPECT_EQ(Text(panel->getTimeText), "+ 30");
        EXPECT_EQ(Text(panel->progressBarText), "30/1000");
        // Shifted left by its own full width, the bar shows nothing yet. The label already counts
        // the reward (0 + 30 gives 30/1000), while the bar starts from the balance before it.
        EXPECT_FLOAT_EQ(panel->progressBar->LocalPosition().x, -panel->progressBar->Size().x);
        // The pop-up confirms itself somewhere between 1.1 s and 1.3 s. The untouched pass stops
        // just short of that and the next 0.2 s cross it; the tapped pass is then only at 0.7 s,
        // so its credit can come from nothing but the tap.
        Run(tapEarly ? 0.5f : 1.1f);
        EXPECT_FLOAT_EQ(Get(prefs(), PrefKeys::AmazonCount), 0.0f);
        if (tapEarly) {
            Tap(panel->confirmBtn);
            EXPECT_FLOAT_EQ(Get(prefs(), PrefKeys::AmazonCount), 30.0f) << "credited at the tap";
        }
        Run(0.2f);
        EXPECT_FLOAT_EQ(Get(prefs(), PrefKeys::AmazonCount), 30.0f);
        // A direct call after the credit, followed by 2 s that also carry the tapped pass beyond
        // the moment of self-confirmation: neither may add a second 30.
        panel->Confirm();
        Run(2.0f);
        EXPECT_FLOAT_EQ(Get(prefs(), PrefKeys::AmazonCount), 30.0f) << "one credit whatever confirms";
        EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::GetAmazonPanel));
        ASSERT_FALSE(flights.empty());
        // The number of Amazon flights is left open; what counts is that each one carries the full
        // 30 and no fragment type.
        for (const auto& f : flights) EXPECT_EQ(f, std::make_tuple(FlyObj::Amazon, 30.0, DebrisType::None));
    }
}

TEST_F(RewardPopUpTest, InAuditModeTheAmazonPopUpShowsThePointsAsTheyAre) {
    Audit();
    Set(prefs(), PrefKeys::AmazonCount, 0.5f);
    auto* panel = Open<rewards::GetAmazonPanel>(ui::QUITYPE::GetAmazonPanel);
    // The reward here is 0.001, and 0.5 + 0.001 reads 0.501: the decimals stay visible in both
    // labels instead of being rounded to whole points.
    EXPECT_EQ(Text(panel->getTimeText), "+ 0.001");
    EXPECT_EQ(Text(panel->progressBarText), "0.501/1000");
}

// One starting balance with the texts expected from it. The balance is text because the money
// preference is stored as a string, and the same text is compared again before the tap.
struct UsdCase {
    const char* name;
    int level;
    const char* balance;
    const char* reward;  // as the pop-up shows it
    const char* bar;
    // True when balance and reward together pass the target, which puts the bar at x = 0;
    // otherwise it stays to the left of 0.
    bool full;
};

class UsdPopUpTest : public RewardPopUpTest, public ::testing::WithParamInterface<UsdCase> {};

// The dollar pop-up never confirms by itself; its bar shows the balance before the reward
// and is full once the two pass the target.
TEST_P(UsdPopUpTest, ShowsTheBalanceAndCreditsOnlyOnTheTap) {
    const UsdCase c = GetParam();
    // Replaces the level the fixture started with. Level and balance both have to be set before
    // opening, since the pop-up has its texts ready as soon as it is open.
    hub_.levelIndex = c.level;
    Set(prefs(), PrefKeys::MoneyCount, std::string(c.balance));
    auto* panel = Open<rewards::GetUsdPanel>(ui::QUITYPE::GetUsdPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text(panel->getTimeText), std::string(" + $") + c.reward);
    EXPECT_EQ(Text(panel->progressBarText), c.bar);
    if (c.full)
        EXPECT_FLOAT_EQ(panel->progressBar->LocalPosition().x, 0.0f);
    else
        EXPECT_LT(panel->progressBar->LocalPosition().x, 0.0f);
    // Well past the time at which the Amazon and fragment pop-ups confirm themselves, so an
    // unchanged balance shows that this one waits for the player.
    Run(5.0f);
    EXPECT_EQ(Money(), c.balance) << "nothing before the tap";
    Tap(panel->confirmBtn);
    // The second tap comes before any frame has run, so the guard against a double credit cannot
    // depend on the closing animation.
    Tap(panel->confirmBtn);
    const double credited = std::stod(Money());
    // Money is stored as text, so the sum is compared as numbers with a small tolerance for the
    // conversion.
    EXPECT_NEAR(credited, std::stod(c.balance) + panel->getTimeNum, 1e-9);
    Run(3.0f);
    EXPECT_NEAR(std::stod(Money()), credited, 1e-12) << "credited once";
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::GetUsdPanel));
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(std::get<0>(flights[0]), FlyObj::Money);
}

INSTANTIATE_TEST_SUITE_P(Balances, UsdPopUpTest,
                         ::testing::Values(UsdCase{"levelOne", 1, "299.5", "8", "307.5/300", true},
                                           UsdCase{"nearTheTarget", 4, "299.96", "0.00100000004749745",
                                                   "299.961/300", false}),
                         [](const ::testing::TestParamInfo<UsdCase>& info) { return info.param.name; });

TEST_F(RewardPopUpTest, TheFragmentPopUpRecordsItsFragmentOnce) {
    auto* panel = Open<rewards::GetDebrisPanel>(ui::QUITYPE::GetDebrisPanel);
    ASSERT_NE(panel, nullptr);
    // Kind and number are chosen by the pop-up, so the test reads them back and builds the
    // expected label and preference key from them.
    const DebrisType kind = panel->debrisType;
    const int id = panel->getDebrisId;
    ASSERT_TRUE(economy::IsPrize(kind));
    EXPECT_EQ(Text(panel->getTimeText), std::string(economy::DebrisPrefix(kind)) + std::to_string(id));
    EXPECT_EQ(Text(panel->progressBarText), "0/23");  // the packaged limit
    // This bar is driven by the image's fill amount, not by its position as in the money and
    // Amazon pop-ups. It starts at 0 because no fragment has been recorded yet.
    EXPECT_FLOAT_EQ(panel->progressBar->GetComponent<engine::Image>()->FillAmount(), 0.0f);
    Run(1.3f);
    // Each fragment has its own preference, keyed by kind name and number, where 1 means it is
    // held.
    const auto key = PrefKeys::DebrisType(economy::DebrisTypeName(kind), id);
    EXPECT_EQ(Get(prefs(), key), 1) << "confirmed by itself";
    EXPECT_EQ(data_.GetDebris(kind).size(), 1u);
    // A tap after the self-confirmation must neither add the fragment to the list again nor send a
    // second flight.
    Tap(panel->confirmBtn);
    Run(1.5f);
    EXPECT_EQ(data_.GetDebris(kind).size(), 1u);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::GetDebrisPanel));
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0], std::make_tuple(FlyObj::Debris, 1.0, kind));
}

// The box pop-up presents what the box screen credited: it credits nothing, flies each
// reward once (Amazon, then the third slot's fragment, then the money) and then lets the
// record go.
TEST_F(RewardPopUpTest, TheBoxPopUpFliesTheRecordOnceAndRemovesIt) {
    // The first number is the money and the second the Amazon points, as the labels $2.5 and 12
    // below show. The last pair is the third slot's fragment: kind Switch with number 9 reads
    // NS-9.
    const game::BoxInfo shown{2.5,
                              12,
                              BlockPropType::Amazon,
                              BlockPropType::Money,
                              BlockPropType::Debris,
                              DebrisType::None,
                              0,
                              DebrisType::None,
                              0,
                              DebrisType::Switch,
                              9};
    const game::BoxInfo other{1.0,
                              3,
                              BlockPropType::Amazon,
                              BlockPropType::Money,
                              BlockPropType::Debris,
                              DebrisType::None,
                              0,
                              DebrisType::None,
                              0,
                              DebrisType::LV,
                              2};
    // The shown record sits between two equal ones, so removing the wrong index would leave a 9
    // among the remaining fragment numbers.
    hub_.m_boxs = {other, shown, other};
    hub_._boxIndex = 1;
    Set(prefs(), PrefKeys::MoneyCount, std::string("40"));
    auto* panel = Open<rewards::GetAllPanel>(ui::QUITYPE::GetAllPanel);
    ASSERT_NE(panel, nullptr);
    // The button stays hidden while the rewards are being presented, so a player cannot confirm
    // before seeing them all.
    EXPECT_FALSE(panel->confirmBtn->ActiveSelf());
    Run(2.0f);
    EXPECT_TRUE(panel->confirmBtn->ActiveSelf());
    EXPECT_EQ(Text(panel->flyTra[0]->Child(1)->Child(0)), "12");
    EXPECT_EQ(Text(panel->flyTra[1]->Child(1)->Child(0)), "$2.5");
    EXPECT_EQ(Text(panel->flyTra[2]->Child(1)->Child(0)), "NS-9");

    Tap(panel->confirmBtn);
    // Both taps arrive before a frame runs; a second confirmation would show up as extra flights
    // or as another record removed.
    Tap(panel->confirmBtn);
    Run(5.0f);
    EXPECT_EQ(flights,
              (std::vector<std::tuple<FlyObj, double, DebrisType>>{{FlyObj::Amazon, 12.0, DebrisType::None},
                                                                   {FlyObj::Debris, 1.0, DebrisType::Switch},
                                                                   {FlyObj::Money, 2.5, DebrisType::None}}));
    EXPECT_EQ(Money(), "40") << "the box screen credited it already";
    ASSERT_EQ(hub_.m_boxs.size(), 2u);
    EXPECT_EQ(hub_.m_boxs[0].id3, 2);
    EXPECT_EQ(hub_.m_boxs[1].id3, 2);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::GetAllPanel));
}

// Index 0 lies outside the empty list. The pop-up still has to load, then close without a tap and
// without sending a flight.
TEST_F(RewardPopUpTest, TheBoxPopUpWithoutItsRecordClosesQuietly) {
    hub_.m_boxs.clear();
    hub_._boxIndex = 0;
    ASSERT_NE(Open<rewards::GetAllPanel>(ui::QUITYPE::GetAllPanel), nullptr);
    Run(1.5f);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::GetAllPanel));
    EXPECT_TRUE(flights.empty());
}

}  // namespace
