/*
 * Shows one order as a list row and moves the view along as the order changes stage. SetOrder
 * copies the order's state into the row, GetOrder picks the view for that state, and the Set
 * methods fill it and start its repeating check. The row does not write to the order itself: it
 * asks OrderManager, and when that reports a transition it calls SetOrder again, which cancels the
 * old checks and builds the next view. Checks fetch the order anew through Current, because a
 * pointer into the book may not survive an added order.
 */
#include "cashout/OrderEntity.h"

#include "cashout/CashOutKit.h"
#include "cashout/OrderManager.h"
#include "config/ABManager.h"
#include "economy/Data.h"
#include "economy/KeyManager.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Text.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/Sdk.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/Look.h"
#include "ui/Required.h"

namespace cashout {
namespace {

// These names identify the repeating calls, so starting and cancelling a check must use the same
// one.
constexpr const char* kActivationCheck = "SetActivationCountDown";
constexpr const char* kVerifyCheck = "SetVerifyCountDown";
constexpr const char* kRankingCheck = "SetRanking";

constexpr std::string_view kPanel = "OrderEntity";

// May return null; callers check before use.
OrderManager* Book() {
    return ui::Required<OrderManager>(kPanel);
}

// Without Data the switch counts as off, which leaves orders on the ad activation path.
bool LevelSwitch() {
    economy::Data* data = economy::Data::Instance;
    return data && data->aBManager.GetABState(config::ABLabel::ActivateCondition) == 1.0f;
}

void Show(engine::Node* node, bool on) {
    if (node) node->SetActive(on);
}

void Report(int index) {
    if (sdk::analy::BuryPoint* b = sdk::analy::BuryPoint::Instance) b->ParallelFlow(8, index);
}

}  // namespace

void OrderEntity::Awake() {
    if (QGF::QSDKManager* sdk = QGF::QSDKManager::Instance) sdk->OnUIShow(QGF::RewardAdsType::employProp);
    if (auto* button = ui::RequiredComponent<engine::Button>(v_ADBtn, kPanel))
        button->AddListener([this] { VerifyAD(); });
    if (auto* button = ui::RequiredComponent<engine::Button>(a_keyBtn, kPanel))
        button->AddListener([this] { KeysActivationBtn(); });
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    const bool developer = hub && Get(hub->Prefs(), PrefKeys::ScreenRotation) == 1;
    // Table of button and method pairs, so the four test buttons share one wiring loop.
    const std::pair<engine::Node*, void (OrderEntity::*)()> tests[] = {
        {a_testTimeBtn, &OrderEntity::A_TestTime},
        {a_testADBtn, &OrderEntity::A_TestAD},
        {v_testRestartBtn, &OrderEntity::V_TestRestart},
        {v_decreaseTimeBtn, &OrderEntity::KeysTestDecreaseTime}};
    for (const auto& [button, action] : tests) {
        if (!button) continue;
        if (auto* b = ui::RequiredComponent<engine::Button>(button, kPanel))
            b->AddListener([this, action] { (this->*action)(); });
        // The two ad-activation tests make no sense while activation goes by level, so they also
        // depend on the switch. It is read once here; a later change does not alter their
        // visibility.
        const bool adOnly = button == a_testTimeBtn || button == a_testADBtn;
        button->SetActive(developer && (!adOnly || !LevelSwitch()));
    }
}

// Looks the order up again on each call; null when the index, which starts at -1, names no order.
const OrderItem* OrderEntity::Current() const {
    OrderManager* book = Book();
    return book ? book->Order(orderIndex) : nullptr;
}

// Starts a named check and runs it once at once, so the label is filled without waiting. If the
// name is already running nothing happens, which lets the Set methods be called again as a plain
// refresh.
void OrderEntity::Repeat(const char* name, float interval, void (OrderEntity::*check)()) {
    engine::RepeatScheduler& calls = GetWorld()->Repeats();
    if (calls.IsRunning(GetNode(), name)) return;
    // Registered before the direct call below: a check that finds its stage over cancels its own
    // name, and that would miss a repeat registered afterwards.
    calls.Repeat(GetNode(), name, 0.0f, interval, [this, check] { (this->*check)(); });
    (this->*check)();
}

void OrderEntity::StopChecks() {
    // Without a world there is no scheduler to cancel on.
    if (!GetWorld()) return;
    engine::RepeatScheduler& calls = GetWorld()->Repeats();
    for (const char* name : {kActivationCheck, kVerifyCheck, kRankingCheck}) calls.Cancel(GetNode(), name);
}

// Entry point for a new order as well as for a new stage of the same one. A missing order leaves
// the row as it was.
void OrderEntity::SetOrder(int index) {
    engine::Log::Debug("设置订单");
    OrderManager* book = Book();
    const OrderItem* order = book ? book->Order(index) : nullptr;
    if (!order) return;
    // A check left over from the stage shown before must never act on the new
    // one.
    if (index != orderIndex || order->orderState != orderState) StopChecks();
    orderIndex = index;
    orderState = order->orderState;
    gameType = order->cashType;
    moneyValue = order->money;
    SetLabel(moneyText, LocalMoney(moneyValue));
    // May come back here through a nested SetOrder when the order activates at once; the fields
    // are therefore set first.
    GetOrder();
    KeysInit();
}

void OrderEntity::GetOrder() {
    OrderManager* book = Book();
    if (!book) return;
    // Hide all four views first, so that the switch below has to show just one; for None the row
    // stays without a view.
    for (engine::Node* view : {activationObj, verifyObj, progressingObj, failureObj}) Show(view, false);
    // The channel comes from the file: an index outside the pictures keeps the
    // row's picture.
    if (logo && assets && gameType >= 0 && gameType < static_cast<int>(gameSprite.size()))
        ui::look::ApplyPicture(logo, gameSprite[static_cast<size_t>(gameType)], *assets);
    const bool adMode = book->Mode() == game::CashOutMode::Ads;
    switch (orderState) {
        case OrderState::Activation:
            // Stage reports are sent for the first order of the book and repeat whenever its view
            // is rebuilt.
            if (orderIndex == 0) Report(1);
            Show(activationObj, true);
            Show(a_ADS, adMode);
            Show(a_KEY, !adMode);
            // In key mode no countdown is started here; the order waits for KeysActivationBtn.
            if (adMode) SetActivation();
            break;
        case OrderState::Verify:
            if (orderIndex == 0) Report(2);
            Show(verifyObj, true);
            Show(v_24h, adMode);
            Show(v_2h, !adMode);
            SetVerify();
            break;
        case OrderState::Progressing:
            if (orderIndex == 0) Report(3);
            Show(progressingObj, true);
            SetProgressing();
            break;
        case OrderState::Faliure:
            Show(failureObj, true);
            // A failed order still has a queue position to show, but it is read once, without a
            // repeating check.
            SetRanking();
            break;
        case OrderState::None:
            break;
    }
}

// Fills the activation view and tries to complete the stage. With the level switch off it works on
// watched ads and a deadline, with it on it works on the player's level and hides the timer.
void OrderEntity::SetActivation() {
    OrderManager* book = Book();
    if (!book) return;
    const OrderItem* order = Current();
    if (!order || order->orderState != OrderState::Activation) return;
    if (!LevelSwitch()) {
        // Share of the ads needed since the order was made: started at 40 with a target of 90, a
        // count of 65 gives 25 / 50 = 0.5, shown as 50 percent.
        const float p = order->ActivationADProgress(book->GetAdTimes());
        PlaceBar(a_progressBar, std::min(p, 1.0f));
        SetLabel(a_progressText, NumberText::Format(p * 100.0f) + "%");
        SetLabel(a_text, Tr("ActivationText"));
        if (book->ActivateByAds(orderIndex)) {
            // SetOrder has already built the verification view, so return before a countdown is
            // started for the stage just left.
            SetOrder(orderIndex);
            return;
        }
        // The deadline is compared with network time, so no countdown starts until that time has
        // been obtained.
        if (sdk::Sdk::HadInitNtpTime()) {
            Repeat(kActivationCheck, 1.0f, &OrderEntity::SetActivationCountDown);
        } else {
            SetLabel(a_countDown, Tr("No network"));
        }
        return;
    }
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    const int level = hub->levelIndex;
    PlaceBar(a_progressBar, std::min(order->ActivationLevelProgress(level), 1.0f));
    // The label shows the plain level and target while the bar shows the share since levelStart:
    // at level 25 of an order from 20 to 30 it reads 25/30 over a half-full bar.
    SetLabel(a_progressText, std::to_string(level) + "/" + std::to_string(order->levelTarget));
    Show(a_Timer, false);
    std::string text = Tr("ActivationTextLevel");
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, " <Color=#e14626>" + std::to_string(order->levelTarget) + "</Color>");
    SetLabel(a_text, text);
    if (book->ActivateByLevel(orderIndex)) SetOrder(orderIndex);
}

// Runs every second and ends itself once the order has left the stage, whoever moved it.
void OrderEntity::SetActivationCountDown() {
    OrderManager* book = Book();
    if (!book) return;
    const OrderItem* order = Current();
    if (!order || order->orderState != OrderState::Activation) {
        GetWorld()->Repeats().Cancel(GetNode(), kActivationCheck);
        return;
    }
    a_timer = order->ActivationCountDown(book->Now());
    SetLabel(a_countDown, NumberText::Countdown(a_timer));
    // ExpireActivation decides again by its own clock reading and refuses in the background; the
    // check then keeps running and asks again on the next tick.
    if (a_timer < 1 && book->ExpireActivation(orderIndex)) {
        GetWorld()->Repeats().Cancel(GetNode(), kActivationCheck);
        SetOrder(orderIndex);
    }
}

// Refreshes the video counter and button, then makes sure the countdown runs. VerifyAD calls it
// again after a video; the running countdown picks up the shortened time on its next tick.
void OrderEntity::SetVerify() {
    const OrderItem* order = Current();
    if (!order || order->orderState != OrderState::Verify) return;
    // The counter sits on the button's first child, for example 3/20.
    if (v_ADBtn && v_ADBtn->ChildCount() > 0)
        SetLabel(v_ADBtn->Child(0), std::to_string(order->verifyDailyTimer) + "/" +
                                        std::to_string(order->verifyDailyLimitTimer));
    // At the daily limit the button is disabled and the other of the two pictures is shown.
    const bool capped = order->verifyDailyTimer >= order->verifyDailyLimitTimer;
    if (auto* button = ui::RequiredComponent<engine::Button>(v_ADBtn, kPanel))
        button->SetInteractable(!capped);
    Show(v_AD1, !capped);
    Show(v_AD2, capped);
    if (!sdk::Sdk::HadInitNtpTime()) {
        SetLabel(v_countDown, Tr("No network"));
        return;
    }
    Repeat(kVerifyCheck, 1.0f, &OrderEntity::SetVerifyCountDown);
}

void OrderEntity::SetVerifyCountDown() {
    const OrderItem* order = Current();
    if (!order || order->orderState != OrderState::Verify) {
        GetWorld()->Repeats().Cancel(GetNode(), kVerifyCheck);
        return;
    }
    OrderManager* book = Book();
    if (!book) return;
    v_timer = order->VerifyCountDown(book->Now());
    // Videos can take off more time than is left, so the label stops at zero while v_timer keeps
    // the negative value.
    SetLabel(v_countDown, NumberText::Countdown(std::max<int64_t>(v_timer, 0)));
    // The order moves on only if FinishVerify agrees; otherwise the check stays alive for another
    // try.
    if (v_timer < 1 && book->FinishVerify(orderIndex)) {
        GetWorld()->Repeats().Cancel(GetNode(), kVerifyCheck);
        SetOrder(orderIndex);
    }
}

// Offers a video that shortens the verification. The callbacks may run long after the press, so
// they hold the order's index and a handle to the row instead of this.
void OrderEntity::VerifyAD() {
    const OrderItem* order = Current();
    if (!order || order->verifyDailyTimer >= order->verifyDailyLimitTimer) return;
    QGF::QSDKManager* sdk = QGF::QSDKManager::Instance;
    if (!sdk) return;
    // The reward reaches the order by its index even when this row is gone by
    // then.
    const int index = orderIndex;
    engine::NodeHandle row = GetNode()->Handle();
    auto refresh = [row, index] {
        if (auto* ads = QGF::QSDKManager::Instance) ads->OnUIShow(QGF::RewardAdsType::employProp);
        // The row may be gone or may show another order by now; it is refreshed only if it still
        // holds the same index.
        if (engine::Node* node = row.Get())
            if (auto* entity = node->GetComponent<OrderEntity>(); entity && entity->orderIndex == index)
                entity->SetVerify();
    };
    sdk->OnAdClick(
        QGF::RewardAdsType::employProp,
        [index, refresh] {
            // The reward is booked first so that the refresh shows the new count. The refresh
            // alone is also passed as the last callback, which changes no order.
            if (OrderManager* book = OrderManager::Instance) book->RewardVerifyVideo(index);
            refresh();
        },
        refresh);
}

void OrderEntity::SetProgressing() {
    if (!sdk::Sdk::IsNetworkOk()) {
        SetLabel(p_ranking, Tr("No network"));
        return;
    }
    // The queue position is read at once and then once a minute.
    Repeat(kRankingCheck, 60.0f, &OrderEntity::SetRanking);
}

void OrderEntity::SetRanking() {
    OrderManager* book = Book();
    if (!book || !sdk::Sdk::IsNetworkOk()) return;
    // Empty unless the order is in the queue or has failed; the old text stays then.
    const auto reading = book->Ranking(orderIndex);
    if (!reading) return;
    T = reading->minutes;
    day = reading->day;
    k0 = reading->base;
    k1 = reading->next;
    SetLabel(p_ranking, Tr("RankingIntro") + std::to_string(reading->shown));
}

// Lights the key slots from the left and puts the level of the next key under the first unlit one.
// With 3 keys, slots 0 to 2 are lit and slot 3 carries the text.
void OrderEntity::KeysInit() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    economy::KeyManager* keys = economy::KeyManager::Instance;
    const int k = keys ? keys->KeyAmount() : 0;
    const int n = static_cast<int>(a_chainKeys.size());
    const std::string next = "lv." + std::to_string(Get(hub->Prefs(), PrefKeys::NextKeyLevelCommon));
    for (int i = 0; i < n; ++i) {
        Show(a_chainKeys[static_cast<size_t>(i)], i < k);
        // The text list may be shorter than the key list, so it has its own bound.
        if (i < static_cast<int>(a_chainText.size())) {
            Show(a_chainText[static_cast<size_t>(i)], i == k);
            SetLabel(a_chainText[static_cast<size_t>(i)], next);
        }
    }
    if (!a_keyBtn) return;
    // The same comparison ActivateByKeys makes, so the picture matches what a press will do.
    const bool ready = k == n;
    if (assets) ui::look::ApplyPicture(a_keyBtn, a_keyBtnSprites[ready ? 1 : 0], *assets);
    // An opaque outline: the white label must stay readable on either picture. The ready
    // green is a shade darker than (41, 142, 0), against which white reaches only 4.2:1.
    if (a_keyBtn->ChildCount() > 0)
        if (auto* label = a_keyBtn->Child(0)->GetComponent<engine::Text>())
            label->SetOutline(3, ready ? engine::Color{36 / 255.0f, 125 / 255.0f, 0, 1}
                                       : engine::Color{108 / 255.0f, 108 / 255.0f, 108 / 255.0f, 1});
}

void OrderEntity::KeysActivationBtn() {
    OrderManager* book = Book();
    if (!book) return;
    Click();
    // The number of slots on screen is handed over as the number of keys required, so the row and
    // the manager judge by the same figure.
    if (book->ActivateByKeys(orderIndex, static_cast<int>(a_chainKeys.size()))) SetOrder(orderIndex);
}

void OrderEntity::A_TestTime() {
    OrderManager* book = Book();
    if (!book) return;
    // Runs the check directly, so the shortened deadline shows at once and may expire the order.
    if (book->TestShortenActivation(orderIndex)) SetActivationCountDown();
}

void OrderEntity::A_TestAD() {
    OrderManager* book = Book();
    if (!book) return;
    // Raises the test part of the ad count; with 50 ads needed, one press adds 7 / 50 = 14
    // percent.
    book->SetA_Test(book->A_Test() + 7);
    engine::Node* list = GetNode()->Parent();
    if (!list) return;
    // The ad count is shared by the orders, so the sibling rows in activation are refreshed too,
    // this one included.
    for (size_t i = 0; i < list->ChildCount(); ++i)
        if (auto* row = list->Child(i)->GetComponent<OrderEntity>();
            row && row->orderState == OrderState::Activation)
            row->SetActivation();
}

void OrderEntity::V_TestRestart() {
    OrderManager* book = Book();
    if (!book) return;
    if (book->TestRestartVideos(orderIndex)) SetVerify();
}

void OrderEntity::KeysTestDecreaseTime() {
    OrderManager* book = Book();
    if (!book) return;
    // No refresh here: the running countdown shows the new time on its next tick.
    book->TestShortenVerify(orderIndex);
}

}  // namespace cashout
