// An order file can hold any 64-bit time: the countdowns and the queue reading of such an
// order stop at the ends of the range instead of wrapping into the opposite sign.
#include <gtest/gtest.h>

#include <limits>

#include "cashout/OrderItem.h"
#include "cashout/OrderQueue.h"
#include "engine/Random.h"

namespace {

using cashout::OrderItem;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kNow = 1798861590000LL;

TEST(OrderTimes, CountdownsOfExtremeRecordsSaturate) {
    const struct {
        const char* name;
        int64_t verifyTime, verifyEnterTimer, verifyLastExpendTimer;
        int64_t verifyLeft;
    } verify[] = {
        {"sound record", 7200000, kNow - 1000, 500, 7198500},
        {"entered at the far future, long verification", kMax, kMax, 0, kMax},
        {"entered at the far past", 7200000, kMin, 0, 7200000 - kMax},
        {"expended the whole range", kMin, kNow, kMax, kMin},
        {"expended a negative range", 7200000, kNow, kMin, kMax},
    };
    for (const auto& c : verify) {
        OrderItem order;
        order.verifyTime = c.verifyTime;
        order.verifyEnterTimer = c.verifyEnterTimer;
        order.verifyLastExpendTimer = c.verifyLastExpendTimer;
        EXPECT_EQ(order.VerifyCountDown(kNow), c.verifyLeft) << c.name;
    }

    const struct {
        int64_t target, now, left;
    } activation[] = {{kNow + 5000, kNow, 5000}, {kMin, kNow, kMin}};
    for (const auto& c : activation) {
        OrderItem order;
        order.activationTargetTime = c.target;
        EXPECT_EQ(order.ActivationCountDown(c.now), c.left) << c.target;
    }
}

TEST(OrderTimes, AQueueReadingOfAnExtremeCreationTimeStaysInTheTable) {
    engine::Random random{5};
    const std::vector<int>& days = cashout::DefaultQueueDays();
    OrderItem order;
    order.orderState = cashout::OrderState::Progressing;
    order.progressingRanking = 4600;

    // Created at the start of the range: as long ago as can be, so the queue's last position.
    order.cashOutTimer = kMin;
    const auto reading = cashout::QueuePosition(order, kNow, days, random);
    EXPECT_EQ(reading.minutes, std::numeric_limits<int>::max());
    EXPECT_EQ(reading.shown, days.back());
}

}  // namespace
