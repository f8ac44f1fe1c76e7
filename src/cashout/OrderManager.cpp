/*
 * Keeps the cash-out orders in memory and in Order.json and carries out their stage changes.
 * Restore loads the book and compares it with the number booked in the store; Add writes a new
 * order first and books its cost second. The transition methods find an order by index and
 * expected state, change it and save. Verification counts foreground time: verifyLastExpendTimer
 * sums the booked stretches and verifyEnterTimer marks the start of the running one, so pause,
 * resume and quit must keep the two in step.
 */
#include "cashout/OrderManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/DollarBalance.h"
#include "economy/CommonEvent.h"
#include "economy/CommonEventField.h"
#include "economy/Data.h"
#include "economy/KeyManager.h"
#include "economy/NetClock.h"
#include "engine/Log.h"
#include "foundation/NumberText.h"
#include "foundation/PrefGroup.h"
#include "foundation/PrefKeys.h"

namespace cashout {

OrderManager* OrderManager::Instance = nullptr;

namespace {

// An unset port counts as 0.
int Call(const std::function<int()>& port) {
    return port ? port() : 0;
}

}  // namespace

OrderManager::OrderManager(Services services, Ports ports)
    : s_(services), ports_(std::move(ports)), jsonManager_(services.files) {
    // The book is loaded during construction, so orders can be read before Start; their clocks
    // restart in Start.
    Restore();
}

game::CashOutMode OrderManager::Mode() const {
    // Without the port the manager works in key mode.
    return ports_.mode ? ports_.mode() : game::CashOutMode::Keys;
}

int64_t OrderManager::Now() const {
    return s_.clock.GetCurrentNtpTime();
}

// The pointer leads into the vector: Add may move the elements, so it must not be kept across
// calls.
const OrderItem* OrderManager::Order(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &book_.orderItems[static_cast<size_t>(index)];
}

// Gatekeeper of the transitions: null when the order is not in the expected stage, so a late or
// repeated call does nothing.
OrderItem* OrderManager::Find(int index, OrderState state) {
    if (index < 0 || index >= Count()) return nullptr;
    OrderItem& order = book_.orderItems[static_cast<size_t>(index)];
    return order.orderState == state ? &order : nullptr;
}

// ---- the book

bool OrderManager::Save() {
    if (jsonManager_.Save(book_)) return true;
    engine::Log::Error("Orders: Order.json could not be written");
    return false;
}

void OrderManager::Read() {
    // An unreadable file leaves the book as it is.
    if (auto book = jsonManager_.Read<OrderCount>()) book_ = std::move(*book);
}

void OrderManager::Delete() {
    jsonManager_.Remove();
}

// Brings file and store back together after a start, including one that follows a kill in the
// middle of Add.
void OrderManager::Restore() {
    if (Has(s_.store, PrefKeys::OrderInit)) {
        Read();
    } else {
        Mark(s_.store, PrefKeys::OrderInit);
        // The store can be lost while the file survives; the file holds the player's orders.
        if (jsonManager_.jsonHelper.IsFileExistInPersistentDataPath(jsonManager_.jsonFileName + ".json")) {
            engine::Log::Warning("Orders: no \"OrderInit\" but Order.json exists; reading it");
            Read();
        }
    }
    // Must precede any comparison of states. The result is not used: a corrected value reaches the
    // file with the next Save.
    ClampEnumerations(book_);

    // Add writes the file before the store spends. A file holding more orders than the
    // store booked was cut off by a kill in between: those orders never cost anything,
    // so they go. Without the count (an older save, a lost store) the file is the truth.
    const int count = Count();
    if (!Has(s_.store, PrefKeys::OrderBooked)) {
        Set(s_.store, PrefKeys::OrderBooked, count);
        return;
    }
    const int booked = Get(s_.store, PrefKeys::OrderBooked);
    // With 2 booked and 3 in the file, the last order goes; orders are appended, so the surplus is
    // at the end. A negative stored count removes nothing.
    if (count > booked && booked >= 0) {
        engine::Log::Warning("Orders: " + std::to_string(count - booked) +
                             " order(s) were never paid for (cash-out interrupted); removed");
        book_.orderItems.resize(static_cast<size_t>(booked));
        Save();
    } else if (count < booked) {
        engine::Log::Warning("Orders: the store booked " + std::to_string(booked) +
                             " orders, the file holds " + std::to_string(count));
        // Lowered to the real count so that the check above keeps working: with 3 still booked and
        // 1 order in the file, an interrupted Add would bring the file to 2 and go unnoticed.
        Set(s_.store, PrefKeys::OrderBooked, count);
    }
}

void OrderManager::Start() {
    UpgradeCashUser();
    // Restored orders still carry the start time of an earlier session; OnResume moves it to now,
    // so the time the game was closed does not count.
    OnResume();
}

// ---- creating an order

bool OrderManager::Add() {
    // The request decides what pays for the order; how it is activated is decided further down by
    // the configuration switch, independently of that.
    const CashOutRequest request = ports_.request ? ports_.request() : CashOutRequest{};
    const bool levelOrder = request.conditions == game::Conditions::Level;
    // The level milestone pays out once; the flag is set in BookSpending.
    if (levelOrder && Get(s_.store, PrefKeys::LevelOrderCommon) == 1) {
        engine::Log::Warning("Orders: the level-milestone order exists already; nothing created");
        return false;
    }
    if (!levelOrder && config::ReadDollarBalance(s_.store) < static_cast<double>(s_.data.usdLimitR)) {
        engine::Log::Warning("Orders: the balance is below the cash-out threshold; nothing created");
        return false;
    }

    const int64_t now = Now();
    OrderItem order = OrderItem::Fresh(Mode());
    order.orderState = OrderState::Activation;
    if (s_.abManager.GetABState(config::ABLabel::ActivateCondition) != 1.0f) {
        order.activateCondition = ActivateCondition::ADTimer;
        order.activationTargetTime = now + order.activationTime;
        order.activationStartAD = GetAdTimes();
        // The ad count at creation is the zero point: with 40 ads seen and 50 needed, the target
        // is 90.
        order.activationTargetAD = order.activationStartAD + order.activationNeedAD;
    } else {
        order.activateCondition = ActivateCondition::Level;
        const int level = Call(ports_.levelIndex), cycle = s_.data.levelOrder;
        // Integer division finds the current block of levels: with a cycle of 10, level 25 gives
        // 20 to 30, and level 30 gives 30 to 40.
        order.levelStart = level / cycle * cycle;
        order.levelTarget = (level / cycle + 1) * cycle;
    }
    order.cashType = request.cashType;
    order.money = request.cashMoney;
    order.cashOutTimer = now;

    // The order is on disk before anything is spent; see Restore for a kill in between.
    book_.orderItems.push_back(order);
    // Spending is not attempted if the file could not be written. On failure the order is taken
    // out and the file rewritten; should that fail too, Restore finds more orders than booked and
    // drops the surplus.
    if (!Save() || !BookSpending(levelOrder)) {
        book_.orderItems.pop_back();
        Save();
        return false;
    }

    const int index = Count() - 1;
    engine::Log::Info("Orders: order " + std::to_string(index) + " created");
    // From here on the order is saved and paid for, so the listeners can look it up by its index.
    if (levelOrder) s_.events.Dispatch(economy::CommonEventField::LevelOrderEvent);
    if (ports_.moneyOrderInit) ports_.moneyOrderInit();
    if (!levelOrder && ports_.balanceSpent) ports_.balanceSpent(static_cast<double>(s_.data.usdLimitR));
    if (orderAdded) orderAdded(index);
    return true;
}

// Books the cost, the cash-out count, the next key level and the order count in one group with a
// single Commit. A false result tells Add to withdraw the order.
bool OrderManager::BookSpending(bool levelOrder) {
    PrefGroup group(s_.store, PrefDurability::Money);
    if (levelOrder) {
        Set(s_.store, PrefKeys::LevelOrderCommon, 1);
    } else {
        const double left = config::ReadDollarBalance(s_.store) - static_cast<double>(s_.data.usdLimitR);
        std::string text = NumberText::Format(left);
        // A remainder below 1 is dropped: a balance of 300.5 less a limit of 300 leaves 0.5 and is
        // stored as 0. Text that does not parse counts as 0 as well.
        if (NumberText::ParseDouble(text).value_or(0) < 1.0) text = "0";
        Set(s_.store, PrefKeys::MoneyCount, text);
    }
    // A stored count at the maximum stays there rather than wrapping negative.
    const int cashOuts = Get(s_.store, PrefKeys::CashOutTimer);
    Set(s_.store, PrefKeys::CashOutTimer,
        cashOuts < std::numeric_limits<int>::max() ? cashOuts + 1 : cashOuts);
    ScheduleFourthKey();
    // The new order is already in the book here, so Count includes it.
    Set(s_.store, PrefKeys::OrderBooked, Count());
    if (!group.Commit()) {
        engine::Log::Error("Orders: the cash-out could not be booked; nothing spent, the order is withdrawn");
        return false;
    }
    // Done only after the commit, so a failed booking leaves the rounding state alone.
    if (!levelOrder) s_.data.ResetRounding();
    return true;
}

void OrderManager::ScheduleFourthKey() {
    // Zero means that no level has been set; one already set is kept.
    if (s_.keys.NextKeyLevel() != 0) return;
    const int level = Call(ports_.levelIndex);
    // Next multiple of ten above the level: 25 gives 25 - 5 + 10 = 30, and 30 gives 40. The 64-bit
    // sum cannot overflow near the largest int, and the result is capped when stored.
    const int64_t next = int64_t{level} - level % 10 + 10;
    s_.keys.SetNextKeyLevel(static_cast<int>(std::min<int64_t>(next, std::numeric_limits<int>::max())));
}

// Used for an order's starting count as well as its later progress, so ads seen before the order
// cancel out.
int OrderManager::GetAdTimes() {
    const int reward = Call(ports_.rewardAdTimes), full = Call(ports_.fullAdTimes), test = A_Test();
    engine::Log::Debug("激励:" + std::to_string(reward) + " 插屏:" + std::to_string(full) +
                       "测试:" + std::to_string(test));
    return reward + full + test;
}

int OrderManager::A_Test() {
    // The store is the source; the member is refreshed from it on each call.
    a_test = Get(s_.store, PrefKeys::ATest);
    return a_test;
}

void OrderManager::SetA_Test(int value) {
    a_test = value;
    Set(s_.store, PrefKeys::ATest, value);
}

// ---- the one-time cash-user upgrade

void OrderManager::UpgradeCashUser() {
    if (Get(s_.store, PrefKeys::UpdateCashUserCommon) != 0) return;
    // Without an earlier cash-out and with a balance below 299.99 there is nothing to convert, so
    // only the flag is set.
    if (Get(s_.store, PrefKeys::CashOutTimer) == 0 && s_.switches.MoneyCount() < 299.99) {
        Set(s_.store, PrefKeys::UpdateCashUserCommon, 1);
        return;
    }
    const int64_t now = Now();
    const int64_t length = kVerifyDayMs / (Mode() == game::CashOutMode::Ads ? 1 : 12);
    for (OrderItem& order : book_.orderItems) {
        // Orders in verification must be activated again. The other stages stay, though their
        // clock fields are rewritten too.
        if (order.orderState == OrderState::Verify) order.orderState = OrderState::Activation;
        order.verifyEnterTimer = now;
        order.verifyLastExpendTimer = 0;
        order.verifyTime = length;
    }
    // The orders first: a kill before the flag runs the upgrade again, to the same result.
    if (!book_.orderItems.empty()) Save();
    Set(s_.store, PrefKeys::KeyAcountCommon, 3);
    // After the key count is set, since this chooses the level at which the next key is due.
    ScheduleFourthKey();
    Set(s_.store, PrefKeys::UpdateCashUserCommon, 1);
}

// ---- verification clock

void OrderManager::Book(OrderItem& order, int64_t nowMs) const {
    order.verifyLastExpendTimer = AddMs(order.verifyLastExpendTimer, SubMs(nowMs, order.verifyEnterTimer));
    order.verifyEnterTimer = nowMs;
}

// Counts the time since verifyEnterTimer as served, so it belongs where the foreground stretch
// ends.
void OrderManager::SetVerify() {
    const int64_t now = Now();
    for (OrderItem& order : book_.orderItems)
        if (order.orderState == OrderState::Verify) Book(order, now);
}

// The opposite of SetVerify: the time since verifyEnterTimer is dropped without being counted.
void OrderManager::ResetVerify() {
    const int64_t now = Now();
    for (OrderItem& order : book_.orderItems)
        if (order.orderState == OrderState::Verify) order.verifyEnterTimer = now;
}

void OrderManager::OnPause() {
    background_ = true;
    // A repeated pause must not book again, or background time would count as served. background_
    // is set before this and holds back the timed transitions.
    if (!serving_) return;
    SetVerify();
    serving_ = false;
    Save();
}

// Saved too, so that the file always reads as the book in memory.
void OrderManager::OnResume() {
    // Skips the time spent in the background before serving starts again.
    ResetVerify();
    background_ = false;
    serving_ = true;
    if (!book_.orderItems.empty()) Save();
}

// A quit can arrive while in the background, whose time was never served.
void OrderManager::OnQuit() {
    // The last stretch has to be booked before Save, because the next start drops whatever is
    // still running.
    if (serving_) SetVerify();
    serving_ = false;
    Save();
    ResetVerify();
}

// ---- transitions

bool OrderManager::EnterVerify(OrderItem& order) {
    order.orderState = OrderState::Verify;
    order.verifyEnterTimer = Now();
    Save();
    return true;
}

bool OrderManager::ActivateByAds(int index) {
    OrderItem* order = Find(index, OrderState::Activation);
    // Progress is computed here from the current count rather than taken from the row.
    if (!order || order->ActivationADProgress(GetAdTimes()) < 1.0f) return false;
    return EnterVerify(*order);
}

bool OrderManager::ActivateByLevel(int index) {
    OrderItem* order = Find(index, OrderState::Activation);
    if (!order || order->ActivationLevelProgress(Call(ports_.levelIndex)) < 1.0f) return false;
    return EnterVerify(*order);
}

bool OrderManager::ActivateByKeys(int index, int keySlots) {
    OrderItem* order = Find(index, OrderState::Activation);
    if (!order || s_.keys.KeyAmount() != keySlots) return false;
    return EnterVerify(*order);
}

bool OrderManager::ExpireActivation(int index) {
    OrderItem* order = Find(index, OrderState::Activation);
    // Succeeds at 0 or less, which for whole milliseconds is the row's own test of less than 1.
    if (!order || background_ || order->ActivationCountDown(Now()) > 0) return false;
    order->orderState = OrderState::Faliure;
    Save();
    return true;
}

bool OrderManager::FinishVerify(int index) {
    OrderItem* order = Find(index, OrderState::Verify);
    // In the background the countdown also includes time that OnResume will drop, so finishing
    // must wait until then.
    if (!order || background_ || order->VerifyCountDown(Now()) >= 1) return false;
    order->orderState = OrderState::Progressing;
    Save();
    return true;
}

bool OrderManager::RewardVerifyVideo(int index) {
    OrderItem* order = Find(index, OrderState::Verify);
    // The row checks the limit before the video starts, but stage and count may have changed by
    // the time the reward arrives.
    if (!order || order->verifyDailyTimer >= order->verifyDailyLimitTimer) return false;
    order->verifyDailyTimer += 1;
    // Shortens the length instead of adding served time: a key-mode order of 7200000 ms is down to
    // 0 after two videos. The result may go negative, which FinishVerify accepts.
    order->verifyTime = SubMs(order->verifyTime, kVerifyVideoMs);
    Save();
    return true;
}

bool OrderManager::TestShortenActivation(int index) {
    OrderItem* order = Find(index, OrderState::Activation);
    if (!order) return false;
    // Brings the deadline forward by one day.
    order->activationTargetTime = SubMs(order->activationTargetTime, 86400000);
    return Save();
}

bool OrderManager::TestRestartVideos(int index) {
    OrderItem* order = Find(index, OrderState::Verify);
    if (!order) return false;
    order->verifyDailyTimer = 0;
    return Save();
}

bool OrderManager::TestShortenVerify(int index) {
    OrderItem* order = Find(index, OrderState::Verify);
    if (!order) return false;
    // Takes off 59 minutes: a fresh key-mode length of 7200000 ms becomes 3660000.
    order->verifyTime = SubMs(order->verifyTime, 3540000);
    return Save();
}

std::optional<QueueReading> OrderManager::Ranking(int index) {
    if (index < 0 || index >= Count()) return std::nullopt;
    OrderItem& order = book_.orderItems[static_cast<size_t>(index)];
    if (order.orderState != OrderState::Progressing && order.orderState != OrderState::Faliure)
        return std::nullopt;
    const int drawn = order.progressingRanking;
    // QueuePosition may write progressingRanking into the order. Saving when it changed keeps that
    // value across restarts, while ordinary readings cause no disk write.
    const QueueReading reading = QueuePosition(order, Now(), DefaultQueueDays(), s_.random);
    if (order.progressingRanking != drawn) Save();
    return reading;
}

// Applies the change of day to the whole book with a single Save: finished verifications and
// missed deadlines move on in ad mode, and the other verifying orders get their daily videos back.
void OrderManager::AgeOrdersForNewDay(int64_t nowMs) {
    const bool adMode = Mode() == game::CashOutMode::Ads;
    bool changed = false;
    for (OrderItem& order : book_.orderItems) {
        if (order.orderState == OrderState::Verify) {
            // In key mode or in the background the order stays in verification here and is left to
            // FinishVerify.
            if (adMode && !background_ && order.VerifyCountDown(nowMs) < 1) {
                order.orderState = OrderState::Progressing;
            } else {
                // The foreground time served so far counts before the new stretch starts.
                if (serving_) Book(order, nowMs);
                order.verifyDailyTimer = 0;
            }
            changed = true;
        } else if (order.orderState == OrderState::Activation && adMode && !background_ &&
                   order.activateCondition == ActivateCondition::ADTimer &&
                   order.ActivationCountDown(nowMs) <= 0) {
            // Orders activated by level have no deadline and are excluded by the condition above.
            order.orderState = OrderState::Faliure;
            changed = true;
        }
    }
    if (changed) Save();
}

}  // namespace cashout
