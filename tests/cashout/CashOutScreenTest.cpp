// The cash-out screen, its rows and the request dialogs over a real order book.
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "CashOutRig.h"
#include "cashout/EmailRule.h"
#include "cashout/OrderDetailsPanel.h"
#include "cashout/OrderMoney.h"
#include "cashout/RewardsPanel.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/ScrollView.h"

namespace {

using namespace ordertest;
using cashout::kVerifyDayMs;
using cashout::OrderState;

class CashOutScreen : public CashOutRig {
  protected:
    engine::Node* CashButton(cashout::CashOutPanel& panel, const char* holder) {
        engine::Node* node = panel.ordersPos->FindDescendant(holder, true);
        // Null when the holder is not in the list. Press does not check for that, so a wrong
        // holder name crashes the test instead of failing it.
        return node ? node->Find("cashBtn") : nullptr;
    }
    int Events(const std::string& name) const {
        const auto names = sdk_.Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(CashOutScreen, TheDollarButtonDecidesFromTheStoredBalanceNotTheHud) {
    StartAt(5);
    cashout::CashOutPanel* panel = OpenCashOut();
    ASSERT_NE(panel, nullptr);
    // A HUD still showing an old, higher balance.
    engine::Node* counter = world_.Root().CreateChild("moneyCounter");
    counter->AddComponent<engine::Text>("$450");
    // From here the HUD text and the stored balance disagree: first $450 against 299.5, just under
    // the 300 needed, then $0 against exactly 300. The button must follow the stored value both
    // times.
    hub_.moneyText = counter;
    SetBalance(299.5);
    Press(CashButton(*panel, "orderMoney"));
    Run(0.5f);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::RewardsPanel));
    SetBalance(300);
    hub_.moneyText->GetComponent<engine::Text>()->SetText("$0");
    Press(CashButton(*panel, "orderMoney"));
    Run(0.5f);
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::RewardsPanel));
    // Both presses are reported, the refused one as well as the one that opened the request.
    EXPECT_EQ(Events("c_redeem"), 2);
}

TEST_F(CashOutScreen, TheLevelButtonOpensTheRequestFromTheMilestoneOnly) {
    StartAt(299);
    cashout::CashOutPanel* panel = OpenCashOut();
    Press(CashButton(*panel, "orderLevel"));
    Run(0.5f);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::RewardsPanel));
    // The level changes while the screen stays open, so the button has to read it at the press and
    // not when the panel was built. 299 is refused and 300 is accepted.
    hub_.levelIndex = 300;
    Press(CashButton(*panel, "orderLevel"));
    Run(0.5f);
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::RewardsPanel));
    // The press also has to leave the Level condition in the hub, because the book's request port
    // takes the kind of order from there.
    EXPECT_EQ(hub_.conditions, game::Conditions::Level);
}

// Every row of the shared table typed into both fields: the confirmation opens exactly when
// the row says the text is an address, and only for two equal texts.
TEST_F(CashOutScreen, TheEmailTableDecidesWhetherTheConfirmationOpens) {
    StartAt(5);
    // Rows with a valid address each create an order, so the balance is set far above the 300 a
    // single order is made with elsewhere in these tests.
    SetBalance(100000);
    OpenCashOut();
    std::ifstream in(std::string(BP_TEST_DATA_DIR) + "/email-rule.tsv");
    ASSERT_TRUE(in);
    int opened = 0, rows = 0;
    // Runs one complete try: open the dialog, fill both fields, confirm, wait for the result.
    // Visibility is read before both panels are closed, and the closing lets the next try start
    // without a confirmation left over from this one.
    auto attempt = [&](const std::string& first, const std::string& second) {
        ui_.OpenUI(ui::QUITYPE::RewardsPanel);
        Run(0.5f);
        auto* dialog = dynamic_cast<cashout::RewardsPanel*>(ui_.Loaded(ui::QUITYPE::RewardsPanel));
        dialog->inputField->GetComponent<engine::InputField>()->SetText(first);
        dialog->inputField2->GetComponent<engine::InputField>()->SetText(second);
        Press(dialog->cofirmBtn);
        Run(1.0f);
        const bool open = ui_.IsVisible(ui::QUITYPE::OrderDetailsPanel);
        ui_.CloseUI(ui::QUITYPE::OrderDetailsPanel);
        ui_.CloseUI(ui::QUITYPE::RewardsPanel);
        return open;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The text column is a JSON string, so awkward characters can be written as escapes.
        // Splitting at the last tab leaves the whole string on the left and the verdict, true or
        // false, on the right.
        const size_t tab = line.rfind('\t');
        const std::string text = nlohmann::json::parse(line.substr(0, tab)).get<std::string>();
        const bool valid = line.substr(tab + 1) == "true";
        EXPECT_EQ(attempt(text, text), valid) << line.substr(0, tab);
        // Counts what the table expects, not what was seen, so the order count at the end is
        // checked against an independent number.
        opened += valid;
        ++rows;
    }
    // A table with no usable rows would let the loop pass without testing anything.
    ASSERT_GT(rows, 0);
    // The two texts differ in the case of one letter, which is enough to make them unequal.
    EXPECT_FALSE(attempt("Player@example.com", "player@example.com"));
    // Each confirmation that opened created one order.
    EXPECT_EQ(Book().Count(), opened);
}

TEST_F(CashOutScreen, AnEmailFieldTakesAtMost254Characters) {
    StartAt(5);
    ui_.OpenUI(ui::QUITYPE::RewardsPanel);
    Run(0.5f);
    auto* dialog = dynamic_cast<cashout::RewardsPanel*>(ui_.Loaded(ui::QUITYPE::RewardsPanel));
    auto* field = dialog->inputField->GetComponent<engine::InputField>();
    // The input is cut to its first characters, so the address ending after the 100000 letters is
    // lost and the field holds nothing but 'a'.
    field->SetText(std::string(100000, 'a') + "@b.co");
    EXPECT_EQ(field->GetText(), std::string(cashout::kEmailFieldLimit, 'a'));
}

// A recorded session may travel with a bug report: the address fields are private.
TEST_F(CashOutScreen, TheEmailFieldsArePrivate) {
    StartAt(5);
    ui_.OpenUI(ui::QUITYPE::RewardsPanel);
    Run(0.5f);
    auto* dialog = dynamic_cast<cashout::RewardsPanel*>(ui_.Loaded(ui::QUITYPE::RewardsPanel));
    ASSERT_NE(dialog, nullptr);
    for (engine::Node* node : {dialog->inputField, dialog->inputField2})
        EXPECT_TRUE(node->GetComponent<engine::InputField>()->IsPrivate()) << node->Name();
}

TEST_F(CashOutScreen, RowsListTheNewestOrderFirst) {
    StartAt(5);
    // Enough for four orders of 300: three made before the screen opens and one while it is open.
    SetBalance(1200);
    for (int i = 0; i < 3; ++i) {
        // A different cash type per order lets the rows prove they show the right order's data as
        // well as the right index: row 0 shows order 2 with type 2, row 2 shows order 0 with type
        // 0.
        hub_.cashType = i;
        MakeOrder();
    }
    cashout::CashOutPanel* panel = OpenCashOut();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Row(*panel, i), nullptr);
        EXPECT_EQ(Row(*panel, i)->orderIndex, 2 - i);
        EXPECT_EQ(Row(*panel, i)->gameType, 2 - i);
    }
    // An order made while the screen is open goes on top.
    MakeOrder();
    // The older rows move down by one, so the first order goes from row 2 to row 3. No frames run
    // in between: the list is updated by the time Add returns.
    EXPECT_EQ(Row(*panel, 0)->orderIndex, 3);
    EXPECT_EQ(Row(*panel, 3)->orderIndex, 0);
}

// The hints say which way more of the list lies, and say nothing while it fits.
TEST_F(CashOutScreen, ScrollHintsFollowTheListPosition) {
    StartAt(5);
    cashout::CashOutPanel* panel = OpenCashOut();
    Run(0.1f);
    ASSERT_NE(panel->arrows[0], nullptr);
    ASSERT_NE(panel->arrows[1], nullptr);
    // The first value is the hint for more rows below, the second the hint for more rows above.
    auto shown = [&] { return std::pair{panel->arrows[0]->ActiveSelf(), panel->arrows[1]->ActiveSelf()}; };
    EXPECT_EQ(shown(), std::pair(false, false)) << "the entries alone fit";

    SetBalance(600);
    for (int i = 0; i < 2; ++i) MakeOrder();  // rows added while the screen is open
    Run(0.1f);
    auto* scroll = panel->scrollRect->GetComponent<engine::ScrollView>();
    // The content has to be taller than the viewport, or hidden hints would be correct and the
    // cases below would prove nothing.
    ASSERT_GT(panel->ordersPos->Size().y, panel->scrollRect->Size().y);
    // Position 1 is the top of the list and 0 the bottom. The top is tried again at the end to
    // check that a hint comes back after it was hidden and that the other one goes away.
    const struct {
        float position;
        std::pair<bool, bool> below_above;
    } cases[] = {{1, {true, false}}, {0.5f, {true, true}}, {0, {false, true}}, {1, {true, false}}};
    for (const auto& c : cases) {
        scroll->SetNormalizedPosition({0, c.position});
        Run(0.1f);
        EXPECT_EQ(shown(), c.below_above) << "at " << c.position;
    }
}

TEST_F(CashOutScreen, TheKeyViewFillsItsSlotsAndActivatesWithSevenKeys) {
    StartAt(5);
    SetBalance(300);
    MakeOrder();
    Set(prefs(), PrefKeys::KeyAcountCommon, 3);
    Set(prefs(), PrefKeys::NextKeyLevelCommon, 40);
    cashout::CashOutPanel* panel = OpenCashOut();
    cashout::OrderEntity* row = Row(*panel, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->activationObj->ActiveSelf());
    // With three keys, slots 0 to 2 show a key and slot 3, the next to be earned, shows the level
    // that gives it. Slots 4 to 6 show neither.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(row->a_chainKeys[i]->ActiveSelf(), i < 3) << i;
        EXPECT_EQ(row->a_chainText[i]->ActiveSelf(), i == 3) << i;
    }
    EXPECT_EQ(TextOf(row->a_chainText[3]), "lv.40");
    Press(row->a_keyBtn);
    // Three keys are too few, so the press leaves the order in activation.
    EXPECT_EQ(Book().Order(0)->orderState, OrderState::Activation);

    Set(prefs(), PrefKeys::KeyAcountCommon, 7);
    Press(row->a_keyBtn);
    // The state and the row's views change within the press itself, without a frame in between.
    EXPECT_EQ(Book().Order(0)->orderState, OrderState::Verify);
    EXPECT_TRUE(row->verifyObj->ActiveSelf());
    EXPECT_FALSE(row->activationObj->ActiveSelf());
    EXPECT_EQ(TextOf(row->v_countDown), "02:00:00");
    EXPECT_EQ(TextOf(row->v_ADBtn->Child(0)), "0/20");
    EXPECT_EQ(Get(prefs(), PrefKeys::KeyAcountCommon), 7) << "no key is spent";

    // Two hours of play later the row queues the order and shows its position.
    clock.now += 2 * kHour;
    // Moving the clock alone does not refresh the row; it needs frames to notice that the
    // verification time is over.
    Run(1.1f);
    EXPECT_EQ(Book().Order(0)->orderState, OrderState::Progressing);
    EXPECT_TRUE(row->progressingObj->ActiveSelf());
    const std::string ranking = TextOf(row->p_ranking);
    ASSERT_EQ(ranking.rfind("Queue position: ", 0), 0u) << ranking;
    // The prefix "Queue position: " is 16 characters long, so the number starts at index 16.
    const int shown = std::stoi(ranking.substr(16));
    const int drawn = Book().Order(0)->progressingRanking;
    EXPECT_GE(drawn, 9000);
    EXPECT_LE(drawn, 9998);
    // Two hours into the first day: a twelfth of the way down to 4499.
    EXPECT_LT(shown, drawn);
    // Dividing by 11 instead of 12 leaves room for rounding and for the moment that ran. A drawn
    // rank of 9000 has 4501 places to fall; a twelfth is about 375, giving about 8625, and the
    // bound accepts anything above 8591.
    EXPECT_GT(shown, drawn - (drawn - 4499) / 11);
}

// An activation countdown left over from before the order was activated must not fail it.
TEST_F(CashOutScreen, ALeftoverActivationCountdownCannotFailAVerifyingOrder) {
    mode = game::CashOutMode::Ads;
    StartAt(5);
    SetBalance(300);
    MakeOrder();
    cashout::CashOutPanel* panel = OpenCashOut();
    cashout::OrderEntity* row = Row(*panel, 0);
    ASSERT_TRUE(world_.Repeats().IsRunning(row->GetNode(), "SetActivationCountDown"));
    Set(prefs(), PrefKeys::KeyAcountCommon, 7);
    // The order is activated through the book and not through the row's button, which leaves the
    // row's countdown running until SetOrder shows the order again.
    ASSERT_TRUE(Book().ActivateByKeys(0, 7));
    row->SetOrder(0);
    EXPECT_FALSE(world_.Repeats().IsRunning(row->GetNode(), "SetActivationCountDown"));
    // One hour beyond the 72 hours an activation lasts, so a countdown that was still running
    // would fail the order here.
    clock.now += 73 * kHour;
    Run(2.0f);
    EXPECT_NE(Book().Order(0)->orderState, OrderState::Faliure);
}

TEST_F(CashOutScreen, AnActivationThatRunsOutFailsOnItsRow) {
    mode = game::CashOutMode::Ads;
    StartAt(5);
    SetBalance(300);
    MakeOrder();
    cashout::CashOutPanel* panel = OpenCashOut();
    cashout::OrderEntity* row = Row(*panel, 0);
    EXPECT_EQ(TextOf(row->a_countDown), "72:00:00");
    // Exactly the full period: the order fails when the countdown reaches zero, not one tick
    // later.
    clock.now += 72 * kHour;
    Run(1.1f);
    EXPECT_EQ(Book().Order(0)->orderState, OrderState::Faliure);
    EXPECT_TRUE(row->failureObj->ActiveSelf());
}

// The video's reward reaches its order and the file even when the screen closed meanwhile.
TEST_F(CashOutScreen, AVerificationVideoRewardOutlivesItsRow) {
    StartAt(5);
    SetBalance(300);
    MakeOrder();
    Set(prefs(), PrefKeys::KeyAcountCommon, 7);
    ASSERT_TRUE(Book().ActivateByKeys(0, 7));
    cashout::CashOutPanel* panel = OpenCashOut();
    Press(Row(*panel, 0)->v_ADBtn);
    // The fake SDK holds the reward callback until the test calls it, which makes it possible to
    // close the screen between the video and its reward.
    ASSERT_TRUE(sdk_.sdk.fake->pendingReward);
    ui_.CloseUI(ui::QUITYPE::CashOutPanel);
    Run(0.5f);
    sdk_.sdk.fake->pendingReward();
    Run(0.1f);
    EXPECT_EQ(Book().Order(0)->verifyDailyTimer, 1);
    // One video takes an hour off the two hours verification starts with: 7200000 - 3600000 ms are
    // left.
    EXPECT_EQ(Book().Order(0)->verifyTime, 3600000);
    // Reading the book back from its file replaces the values in memory, so the next check sees
    // what was really saved.
    Book().Read();
    EXPECT_EQ(Book().Order(0)->verifyDailyTimer, 1) << "saved";
}

TEST_F(CashOutScreen, TheLevelEntryHidesOnceTheMilestoneOrderExists) {
    StartAt(300);
    cashout::CashOutPanel* panel = OpenCashOut();
    EXPECT_TRUE(panel->levelCashOrder->ActiveSelf());
    MakeOrder(game::Conditions::Level);
    // The entry disappears as soon as the order is added, while the panel is open and before
    // another frame runs.
    EXPECT_FALSE(panel->levelCashOrder->ActiveSelf());
}

TEST_F(CashOutScreen, DeveloperButtonsShowInDeveloperModeAndMoveTheClocks) {
    mode = game::CashOutMode::Ads;
    StartAt(5);
    SetBalance(600);
    MakeOrder();
    cashout::CashOutPanel* panel = OpenCashOut();
    EXPECT_FALSE(Row(*panel, 0)->a_testTimeBtn->ActiveSelf());
    ui_.CloseUI(ui::QUITYPE::CashOutPanel);

    // This preference is what turns developer mode on, whatever its name suggests. The screen was
    // closed first so that it opens again with the new value.
    Set(prefs(), PrefKeys::ScreenRotation, 1);
    panel = OpenCashOut();
    cashout::OrderEntity* row = Row(*panel, 0);
    ASSERT_TRUE(row->a_testTimeBtn->ActiveSelf());
    const int64_t deadline = Book().Order(0)->activationTargetTime;
    Press(row->a_testTimeBtn);
    EXPECT_EQ(Book().Order(0)->activationTargetTime, deadline - kDay);
    // The button moves the order's own deadline back a day, and the row shows it at once: 72 hours
    // less 24.
    EXPECT_EQ(TextOf(row->a_countDown), "48:00:00");

    // Seven test ads at a time; fifty activate the order.
    for (int i = 0; i < 8; ++i) Press(row->a_testADBtn);
    // Seven presses make 49 ads, one short of the fifty; the eighth makes 56 and activates the
    // order.
    EXPECT_EQ(Book().Order(0)->orderState, OrderState::Verify);
    Press(row->v_decreaseTimeBtn);
    // 3540000 ms are 59 minutes, so one press leaves an hour and a minute of the two hours.
    EXPECT_EQ(Book().Order(0)->verifyTime, kVerifyDayMs - 3540000);
}

// A damaged key count shows as the nearest count the bar can hold.
TEST_F(CashOutScreen, TheConfirmationsKeyBarHoldsADamagedKeyCount) {
    StartAt(301);
    // Enough for three orders of 300, since opening the confirmation creates one in each of the
    // three cases.
    SetBalance(900);
    hub_.conditions = game::Conditions::Money;
    hub_.cashMoney = 300;
    const struct {
        int stored;
        const char* text;
        float missing;  // sevenths of the bar left empty
    } cases[] = {{std::numeric_limits<int>::min(), "0/7", 7},
                 {-1, "0/7", 7},
                 {std::numeric_limits<int>::max(), "7/7", 0}};
    for (const auto& c : cases) {
        Set(prefs(), PrefKeys::KeyAcountCommon, c.stored);
        ui_.OpenUI(ui::QUITYPE::OrderDetailsPanel);
        Run(0.5f);
        auto* details = dynamic_cast<cashout::OrderDetailsPanel*>(ui_.Loaded(ui::QUITYPE::OrderDetailsPanel));
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(TextOf(details->keyText), c.text) << c.stored;
        const float w = details->keyBar->Size().x;
        // The bar empties by sliding left: a full width with no keys, not at all with seven.
        EXPECT_FLOAT_EQ(details->keyBar->LocalPosition().x, -w * c.missing / 7) << c.stored;
        Press(details->closeBtn);
        Run(1.0f);
    }
}

// The confirmation creates exactly one order when it opens, whichever button closes it, and
// explains the activation of that order.
TEST_F(CashOutScreen, TheConfirmationCreatesOneOrderAndExplainsItsActivation) {
    // The balance set next pays for three orders of 300: two in the loop and one for activation by
    // level at the end.
    StartAt(301);
    SetBalance(900);
    Set(prefs(), PrefKeys::KeyAcountCommon, 3);
    hub_.conditions = game::Conditions::Money;
    hub_.cashMoney = 300;
    for (const char* button : {"closeBtn", "cofirmBtn"}) {
        ui_.OpenUI(ui::QUITYPE::OrderDetailsPanel);
        Run(0.5f);
        auto* details = dynamic_cast<cashout::OrderDetailsPanel*>(ui_.Loaded(ui::QUITYPE::OrderDetailsPanel));
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(TextOf(details->keyText), "3/7");
        const float w = details->keyBar->Size().x;
        // Three keys of seven leave four sevenths empty, so the bar sits that far to the left.
        EXPECT_FLOAT_EQ(details->keyBar->LocalPosition().x, -w * 4 / 7);
        Press(std::string(button) == "closeBtn" ? details->closeBtn : details->cofirmBtn);
        Run(1.0f);
        EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::OrderDetailsPanel)) << button;
    }
    EXPECT_EQ(Book().Count(), 2);
    // The stored cash-out counter rises together with the orders, once per confirmation.
    EXPECT_EQ(Get(prefs(), PrefKeys::CashOutTimer), 2);

    // With activation by level the text names the new order's target.
    abManager_.SetABSwitch(config::ABLabel::ActivateCondition, false);
    abManager_.SetABLocal(config::ABLabel::ActivateCondition, 1.0f);
    ui_.OpenUI(ui::QUITYPE::OrderDetailsPanel);
    Run(0.5f);
    auto* details = dynamic_cast<cashout::OrderDetailsPanel*>(ui_.Loaded(ui::QUITYPE::OrderDetailsPanel));
    // Indexes start at 0, so this is the third order, the one the confirmation just opened has
    // created. Its text must name the same target level.
    EXPECT_EQ(Book().Order(2)->levelTarget, 600);
    EXPECT_NE(TextOf(details->text).find("600"), std::string::npos) << TextOf(details->text);
    // Activation by level has no deadline to count down, so the timer is hidden.
    EXPECT_FALSE(details->timerObj->ActiveSelf());
}

}  // namespace
