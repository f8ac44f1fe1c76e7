// The queue position of a queued order over its first 400 days.
#include <gtest/gtest.h>

#include "cashout/OrderItem.h"
#include "cashout/OrderQueue.h"
#include "engine/Random.h"

namespace {

using cashout::OrderItem;
using cashout::QueuePosition;

constexpr int64_t kMinute = 60000;
constexpr int64_t kDay = 1440 * kMinute;
constexpr int64_t kCreated = 1772355600000LL;

// Position at the start of day d, written out as the payout queue is published.
int Published(int day) {
    static const int first[] = {9999, 4499, 2024, 1214, 910, 819, 737, 663, 596, 536, 482,
                                433,  389,  350,  315,  283, 254, 228, 205, 184, 165};
    if (day <= 20) return first[day];
    // Carries on from the table without a jump: day 20 gives 165, day 21 gives 164, and day 180
    // reaches 5, where the position stays.
    if (day <= 180) return 185 - day;
    return 5;
}

// QueuePosition writes the start it draws into the order, so calls to ShownAt within one test
// share it. The fixed seed makes the draw repeatable.
class Queue : public ::testing::Test {
  protected:
    int ShownAt(int64_t sinceCreation) {
        return QueuePosition(order, kCreated + sinceCreation, cashout::DefaultQueueDays(), random).shown;
    }
    OrderItem order = [] {
        OrderItem o;
        o.orderState = cashout::OrderState::Progressing;
        o.cashOutTimer = kCreated;
        return o;
    }();
    engine::Random random{5};
};

TEST_F(Queue, TheFirstLookDrawsAPositionInTheFirstDaysThousand) {
    const int shown = ShownAt(0);
    EXPECT_GE(shown, 9000);
    EXPECT_LE(shown, 9998);
    EXPECT_EQ(order.progressingRanking, shown);
    // The drawn start holds through day 0; the table takes over from day 1.
    EXPECT_EQ(ShownAt(0), shown);
    // Half a day covers half the way to 4499. With a start of 9500 that is 9500 - 2500.5 = 6999.5,
    // and adding 0.5 before the cut to an integer gives 7000.
    EXPECT_EQ(ShownAt(kDay / 2), static_cast<int>(shown - (shown - 4499) / 2.0f + 0.5f));
}

TEST_F(Queue, EveryDayStartsAtThePublishedPosition) {
    // A ranking that is already set suppresses the draw, which makes the positions of day 0 exact.
    order.progressingRanking = 9500;
    EXPECT_EQ(ShownAt(0), 9500);
    for (int day = 1; day <= 400; ++day) EXPECT_EQ(ShownAt(day * kDay), Published(day)) << "day " << day;
}

TEST_F(Queue, WithinADayThePositionFallsInAStraightLineRoundedHalfUp) {
    order.progressingRanking = 9500;
    const struct {
        int day;
        int64_t minutes;
        int shown;
    } cases[] = {
        {1, 720, 3262},   // 4499 - 2475 / 2 = 3261.5
        {1, 1439, 2026},  // one minute before 2024
        {2, 360, 1822},   // 2024 - 810 / 4 = 1821.5
        {20, 720, 165},   // 165 - 0.5
        {179, 720, 6},    // 6 - 0.5
        {180, 720, 5},    // the end of the table
        {0, 1439, 4502},  // 9500 - 5001 * 1439 / 1440 = 4502.47
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownAt(c.day * kDay + c.minutes * kMinute), c.shown)
            << "day " << c.day << " +" << c.minutes;
}

// Day 3 stands at 1214 in the table, so the draw falls between 1000 and 1998 instead of in the
// nine thousands. The drawn number is shown as it is.
TEST_F(Queue, AFirstLookOnALaterDayDrawsInThatDaysThousand) {
    const int shown = ShownAt(3 * kDay);
    EXPECT_GE(order.progressingRanking, 1000);
    EXPECT_LE(order.progressingRanking, 1998);
    EXPECT_EQ(shown, order.progressingRanking);
}

// The steps back differ for a reason: less than a day divides to day 0 but leaves a negative
// remainder, which would raise the position above 9500, while three days would give day -3,
// outside the table.
TEST_F(Queue, AClockBeforeTheCreationReadsAsTheStartOfDayZero) {
    order.progressingRanking = 9500;
    for (int64_t before : {int64_t{1}, kMinute, 12 * 60 * kMinute, 3 * kDay}) {
        const auto reading = QueuePosition(order, kCreated - before, cashout::DefaultQueueDays(), random);
        EXPECT_EQ(reading.day, 0) << before;
        EXPECT_EQ(reading.shown, 9500) << before;
    }
}

}  // namespace
