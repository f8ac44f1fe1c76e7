#pragma once
#include <cstdint>
#include <vector>

#include "foundation/JsonRecord.h"
#include "game/GameTypes.h"

namespace cashout {

enum class OrderState : int { None = 0, Activation = 1, Verify = 2, Progressing = 3, Faliure = 4 };
enum class ActivateCondition : int { ADTimer = 0, Level = 1 };

// Order times are read from a file that may be damaged: their sums and differences stop at
// the ends of the range instead of wrapping around.
int64_t AddMs(int64_t a, int64_t b);
int64_t SubMs(int64_t a, int64_t b);

// The verification length of the ad mode; the key mode serves a twelfth of it.
inline constexpr int64_t kVerifyDayMs = 86400000;
// What one verification video takes off.
inline constexpr int64_t kVerifyVideoMs = 3600000;

// One payout request. Every field is persisted, in this order, under its own name.
struct OrderItem {
    OrderState orderState = OrderState::None;
    ActivateCondition activateCondition = ActivateCondition::ADTimer;
    int cashType = 0;
    int money = 10000;
    int64_t cashOutTimer = 0;
    int activationStartAD = 0;
    int activationTargetAD = 0;
    int activationNeedAD = 50;
    int64_t activationTime = 259200000;
    int64_t activationTargetTime = 0;
    int levelStart = 0;
    int levelTarget = 0;
    int64_t verifyEnterTimer = 0;
    int64_t verifyLastExpendTimer = 0;
    // A record read without this key gets the game's own (key-mode) length.
    int64_t verifyTime = kVerifyDayMs / 12;
    int verifyDailyTimer = 0;
    int verifyDailyLimitTimer = 20;
    int64_t verifyAddTime = 3600000;
    int progressingRanking = 0;

    // A new record as the hub's mode has it.
    static OrderItem Fresh(game::CashOutMode mode);

    // 1 or more means the activation is complete.
    float ActivationADProgress(int adTimes) const;
    float ActivationLevelProgress(int levelIndex) const;
    int64_t ActivationCountDown(int64_t nowMs) const;
    // Verification left: the length minus the closed stretches minus the running one.
    int64_t VerifyCountDown(int64_t nowMs) const;
};

BP_JSON_RECORD(OrderItem, orderState, activateCondition, cashType, money, cashOutTimer, activationStartAD,
               activationTargetAD, activationNeedAD, activationTime, activationTargetTime, levelStart,
               levelTarget, verifyEnterTimer, verifyLastExpendTimer, verifyTime, verifyDailyTimer,
               verifyDailyLimitTimer, verifyAddTime, progressingRanking)

// The order book. An order's index is its identity; orders are only appended.
struct OrderCount {
    std::vector<OrderItem> orderItems;
};

BP_JSON_RECORD(OrderCount, orderItems)

// Enumeration values a file holds outside their range are clamped into it (logged), so no
// reader ever uses them as an index. True when something was clamped.
bool ClampEnumerations(OrderCount& book);

}  // namespace cashout
