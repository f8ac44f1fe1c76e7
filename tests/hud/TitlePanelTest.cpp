/*
 * The tests start a level through the flow rig, fire the hooks the title panel listens to, let
 * simulated time pass with Run, and read back what the panel shows. Balances, currency settings
 * and the notable config values go in before StartAt, while hub_ flags are set after it, just
 * before the hook under test. The same hub_.btnClick flag serves as output and input: some tests
 * clear it to see an animation raise it again, and another uses it to hold back a counter button.
 * Videos and share calls go through the rig's fake SDK or are made directly on the panel.
 */
#include <gtest/gtest.h>

#include "economy/CommonEventField.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "hud/TitlePanel.h"

namespace {

class TitlePanelTest : public flowtest::FlowRig {
  protected:
    void InstallPanels() override { ui::InstallTitlePanel(assets_); }
    // Null until StartAt has loaded the panel, so it is called after StartAt and not before.
    ui::TitlePanel* Hud() { return dynamic_cast<ui::TitlePanel*>(ui_.Loaded(ui::QUITYPE::TitlePanel)); }
    // Takes the node that carries the label itself, which for the counters is the button's first
    // child; the component is used without a null check.
    static std::string Text(engine::Node* node) { return node->GetComponent<engine::Text>()->GetText(); }
};

// The stored balance already includes the flying amount, so the count starts below it: with 3
// stored, 0.5 flying and a rate of 10, the label drops from $30 to (3 - 0.5) * 10 = $25 and climbs
// back to $30.
TEST_F(TitlePanelTest, MoneyFlyCountsFromTheOldToTheNewBalance) {
    abSwitch_.SetExchangeRate(10);
    abSwitch_.SetCurrencySymbol("$");
    abSwitch_.SetRetainString("0.###");
    Set(prefs(), PrefKeys::MoneyCount, std::string("3"));
    StartAt(4);
    ui::TitlePanel* hud = Hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Text(hud->moneyBtn->Child(0)), "$30");
    // Cleared first, so that finding it true at the end proves the finished count raised it.
    hub_.btnClick = false;
    hub_.flyAct.Fire(game::FlyObj::Money, 0.5, game::DebrisType::None, 1.0f, 0.0f);
    Run(kFrame);
    EXPECT_EQ(Text(hud->moneyBtn->Child(0)), "$25");
    Run(0.5f);
    // Only the two ends are ruled out, since the exact value halfway depends on frame steps and
    // easing.
    const std::string midway = Text(hud->moneyBtn->Child(0));
    EXPECT_NE(midway, "$25");
    EXPECT_NE(midway, "$30");
    Run(0.6f);
    EXPECT_EQ(Text(hud->moneyBtn->Child(0)), "$30");
    EXPECT_TRUE(hub_.btnClick);
    EXPECT_NEAR(hud->moneyBtn->LocalScale().x, 1.0f, 1e-3f);
}

// With 30.5 stored and 10 flying, the count passes through values that are mostly fractions; the
// label hides them while running and shows the exact 30.5 only once it ends.
TEST_F(TitlePanelTest, AmazonRunsInWholeNumbersAndMayEndOnAFraction) {
    Set(prefs(), PrefKeys::AmazonCount, 30.5f);
    StartAt(4);
    ui::TitlePanel* hud = Hud();
    hub_.flyAct.Fire(game::FlyObj::Amazon, 10.0, game::DebrisType::None, 1.0f, 0.0f);
    Run(0.5f);
    const std::string running = Text(hud->cardBtn->Child(0));
    EXPECT_EQ(running.find('.'), std::string::npos) << running;
    Run(0.6f);
    EXPECT_EQ(Text(hud->cardBtn->Child(0)), "30.5");
}

TEST_F(TitlePanelTest, DebrisPulsesOnlyAndRollIgnoresIt) {
    StartAt(4);
    ui::TitlePanel* hud = Hud();
    const std::string money = Text(hud->moneyBtn->Child(0));
    const std::string amazon = Text(hud->cardBtn->Child(0));
    hub_.btnClick = false;
    // This hook must leave btnClick alone for fragments. The check comes before flyAct is fired,
    // because that one does raise the flag and would hide a mistake here.
    hub_.exchangeRoll.Fire(game::FlyObj::Debris, 3.0, 1.0f, 0.0f);
    Run(0.2f);
    EXPECT_FALSE(hub_.btnClick) << "roll of fragments does nothing";
    hub_.flyAct.Fire(game::FlyObj::Debris, 3.0, game::DebrisType::LV, 0.3f, 0.2f);
    Run(0.2f);
    // Read while the pulse is still under way; 0.4 seconds later the flag is back, and both
    // counters still show the texts saved at the start.
    EXPECT_GT(hud->prizeCenterBtn->LocalScale().x, 1.0f);
    Run(0.4f);
    EXPECT_TRUE(hub_.btnClick);
    EXPECT_EQ(Text(hud->moneyBtn->Child(0)), money);
    EXPECT_EQ(Text(hud->cardBtn->Child(0)), amazon);
}

TEST_F(TitlePanelTest, BoxBarCountsTheLevelIntoItsBox) {
    // Boxes of five levels: level 10 is the last of its box, so four of five are done before it
    // (80%) and five of five after it (100%). A plain remainder of 10 by 5 would give 0 here,
    // which is why this level is a good one to test.
    configSdk_.abInts["bonus_interval_level"] = 5;
    StartAt(10);
    ui::TitlePanel* hud = Hud();
    hub_.boxPlanInit.Fire();
    EXPECT_EQ(Text(hud->boxPlanText), "80%");
    hub_.boxPlan.Fire();
    Run(1.4f);
    EXPECT_EQ(Text(hud->boxPlanText), "100%");
    // The bar fills by sliding, and x = 0 is its full position.
    EXPECT_NEAR(hud->boxPlanRect->LocalPosition().x, 0.0f, 1e-3f);
}

TEST_F(TitlePanelTest, TitleFacesAndCornerButtonFollowTheHooks) {
    StartAt(3);
    ui::TitlePanel* hud = Hud();
    EXPECT_EQ(Text(hud->titleText), "Level 3");
    EXPECT_TRUE(hud->titlePlate->ActiveSelf()) << "the title sits on its plate";
    EXPECT_TRUE(hud->startPanel->ActiveSelf());
    hub_.panelType = game::PanelType::Game;
    hub_.SetTopAct.Fire();
    EXPECT_FALSE(hud->startPanel->ActiveSelf());
    EXPECT_TRUE(hud->gamePanel->ActiveSelf());
    int returned = 0;
    hub_.titleReturnAct.Fire(game::BtnType::Return, [&returned] { ++returned; });
    EXPECT_TRUE(hud->returnObj->ActiveSelf());
    EXPECT_FALSE(hud->gameObj->ActiveSelf());
    hud->returnBtn->GetComponent<engine::Button>()->Click();
    // The first click added 1 and this action adds 10. Had the old action stayed alongside the new
    // one the total would be 12, and had it stayed instead, 2.
    hub_.titleReturnAct.Fire(game::BtnType::Return, [&returned] { returned += 10; });
    hud->returnBtn->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(returned, 11) << "a new return action replaces the old one";
    // The setting face needs no action of its own, so an empty one is passed.
    hub_.titleReturnAct.Fire(game::BtnType::Setting, {});
    EXPECT_TRUE(hud->gameObj->ActiveSelf());
}

// The developer panel switches the language while a level is on: the title follows at once,
// not only at the next level.
TEST_F(TitlePanelTest, TheLevelTitleFollowsALanguageChange) {
    StartAt(7);
    ui::TitlePanel* hud = Hud();
    ASSERT_EQ(Text(hud->titleText), "Level 7");
    localization_.SetLanguage("vi");
    // The expected title is built from the table, so a changed translation does not break the
    // test. The next check is needed as well: if the switch had no effect, both sides here could
    // still be the same English text.
    EXPECT_EQ(Text(hud->titleText), localization_.GetValue("结算弹窗-标题") + " 7");
    EXPECT_NE(Text(hud->titleText), "Level 7");
}

TEST_F(TitlePanelTest, ShareButtonBreathesUntilItWasClickedOnce) {
    StartAt(4);
    ui::TitlePanel* hud = Hud();
    EXPECT_TRUE(world_.Tweens().IsTweening(hud->fissionBtn));
    hud->ClickBtnShare();
    EXPECT_FALSE(world_.Tweens().IsTweening(hud->fissionBtn));
    EXPECT_FLOAT_EQ(hud->fissionBtn->LocalScale().x, 1.0f);
    // A later request for the icon animation must not restart the breathing once the button has
    // been clicked.
    hud->OnShareCallback(sdk::bridge::interf::ShareType::IconAnim, 0, 0, 1, true, false, 0);
    EXPECT_FALSE(world_.Tweens().IsTweening(hud->fissionBtn));
}

// The hint's video pays out when the SDK says so; an unpaid video changes nothing.
TEST_F(TitlePanelTest, HintPaysOnlyWithItsVideoAndReturnsNextLevel) {
    StartAt(1);
    ui::TitlePanel* hud = Hud();
    hub_.panelType = game::PanelType::Game;
    hub_.SetTopAct.Fire();
    hud->Tip();
    // Tip only asks for a video and leaves a callback with the fake SDK; tipType changes when that
    // callback is run, not before.
    ASSERT_TRUE(sdk_.sdk.fake->pendingReward);
    EXPECT_EQ(hub_.tipType, game::TipType::None);
    // Dropping the callback without running it stands for a video that did not pay.
    sdk_.sdk.fake->pendingReward = nullptr;

    hud->Tip();
    // Running the callback stands for a paid video. The first payment gives Half and keeps the
    // button for a second, which gives All and hides it.
    sdk_.sdk.fake->pendingReward();
    EXPECT_EQ(hub_.tipType, game::TipType::Half);
    EXPECT_TRUE(hud->tipBtn->ActiveSelf());
    hud->Tip();
    sdk_.sdk.fake->pendingReward();
    EXPECT_EQ(hub_.tipType, game::TipType::All);
    EXPECT_FALSE(hud->tipBtn->ActiveSelf());

    hub_.panelType = game::PanelType::Game;
    hub_.SetTopAct.Fire();
    EXPECT_TRUE(hud->tipBtn->ActiveSelf()) << "the game face brings the hint button back";
}

TEST_F(TitlePanelTest, HintIsIgnoredWhileTheBoardTakesNoInput) {
    StartAt(1);
    hub_.isStart = false;
    Hud()->Tip();
    // The request is refused before any video is asked for, so the player does not watch one for
    // nothing.
    EXPECT_FALSE(sdk_.sdk.fake->pendingReward);
    EXPECT_EQ(hub_.tipType, game::TipType::None);
}

TEST_F(TitlePanelTest, KeysFlyInAndAKeyBeyondTheIconsIsStillCounted) {
    StartAt(4);
    ui::TitlePanel* hud = Hud();
    EXPECT_FALSE(hud->keysBoard->ActiveSelf()) << "no key held yet";
    const size_t icons = hud->keys.size();
    for (size_t i = 0; i < icons + 2; ++i)
        events_.Dispatch(economy::CommonEventField::AddKey, engine::Vec2{0, -300});
    // Checked before any time has passed: a key counts as soon as it is dispatched, not when its
    // flight ends, and the number of icons does not cap the amount.
    EXPECT_EQ(keys_.KeyAmount(), static_cast<int>(icons + 2));
    Run(1.1f);
    EXPECT_TRUE(hud->keys.back()->ActiveSelf());
    events_.Dispatch(economy::CommonEventField::ShowKey);
    EXPECT_TRUE(hud->keysBoard->ActiveSelf());
}

TEST_F(TitlePanelTest, CounterButtonsWaitForPlayAndTheEndOfRewards) {
    StartAt(4);
    ui::TitlePanel* hud = Hud();
    hub_.btnClick = false;
    hud->moneyBtn->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::CashOutPanel));
    hub_.btnClick = true;
    hud->moneyBtn->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::CashOutPanel));
}

TEST_F(TitlePanelTest, ShareSwitchShowsTheButtonWithTheBalance) {
    abSwitch_.SetExchangeRate(30);
    abSwitch_.SetCurrencySymbol("\u0e3f");
    abSwitch_.SetRetainString("0.##");
    StartAt(4);
    ui::TitlePanel* hud = Hud();
    // The fifth argument switches the button's parent node, not the button, and the last is the
    // balance before conversion: 0.5 at a rate of 30 shows as 15.
    hud->OnShareCallback(sdk::bridge::interf::ShareType::StateChage, 0, 0, 0, false, false, 0.5);
    EXPECT_FALSE(hud->fissionBtn->Parent()->ActiveSelf());
    hud->OnShareCallback(sdk::bridge::interf::ShareType::StateChage, 0, 0, 0, true, false, 0.5);
    EXPECT_TRUE(hud->fissionBtn->Parent()->ActiveSelf());
    EXPECT_EQ(Text(hud->fissionBtn->Child(0)), "\u0e3f15");
}

}  // namespace
