/*
 * Does the arithmetic of a single order and repairs values read from a damaged file. Progress and
 * countdowns are computed from the stored fields and a count, level or time passed in, so they
 * change nothing and can be called as often as needed. Time sums go through AddMs and SubMs, which
 * stop at the ends of the range.
 */
#include "cashout/OrderItem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Log.h"

namespace cashout {

int64_t AddMs(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both parts have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SubMs(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // Taking away a negative b pushes the result upwards, hence the reversed test.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

OrderItem OrderItem::Fresh(game::CashOutMode mode) {
    OrderItem order;
    // 86400000 ms in ad mode, 86400000 / 12 = 7200000 ms otherwise.
    order.verifyTime = kVerifyDayMs / (mode == game::CashOutMode::Ads ? 1 : 12);
    return order;
}

float OrderItem::ActivationADProgress(int adTimes) const {
    // Both casts come before the division; in integers 25 / 50 would give 0 instead of 0.5.
    return static_cast<float>(adTimes - activationStartAD) /
           static_cast<float>(activationTargetAD - activationStartAD);
}

float OrderItem::ActivationLevelProgress(int levelIndex) const {
    return static_cast<float>(levelIndex - levelStart) / static_cast<float>(levelTarget - levelStart);
}

int64_t OrderItem::ActivationCountDown(int64_t nowMs) const {
    // Negative once the deadline has passed.
    return SubMs(activationTargetTime, nowMs);
}

int64_t OrderItem::VerifyCountDown(int64_t nowMs) const {
    // The running stretch first: it is small where the record is sound.
    return SubMs(verifyTime, AddMs(verifyLastExpendTimer, SubMs(nowMs, verifyEnterTimer)));
}

namespace {

// Forces an enumeration into 0..last and tells whether it had to change: with last = 4, a 7
// becomes 4 and a -1 becomes 0.
template <class E>
bool Clamp(E& value, E last, const char* field, size_t index) {
    // The work is done on the raw integer, since the file may hold a number that matches no
    // enumerator.
    const int raw = static_cast<int>(value);
    const int clamped = std::clamp(raw, 0, static_cast<int>(last));
    if (clamped == raw) return false;
    engine::Log::Error("Order " + std::to_string(index) + ": " + field + " " + std::to_string(raw) +
                       " is out of range, read as " + std::to_string(clamped));
    value = static_cast<E>(clamped);
    return true;
}

}  // namespace

bool ClampEnumerations(OrderCount& book) {
    bool changed = false;
    for (size_t i = 0; i < book.orderItems.size(); ++i) {
        OrderItem& order = book.orderItems[i];
        // The |= evaluates its right side even when changed is already true, so both fields of
        // each order are checked.
        changed |= Clamp(order.orderState, OrderState::Faliure, "orderState", i);
        changed |= Clamp(order.activateCondition, ActivateCondition::Level, "activateCondition", i);
    }
    return changed;
}

}  // namespace cashout
