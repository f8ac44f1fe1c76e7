/*
 * Checks how a millisecond time becomes a yyyymmdd number and how the daily refresh uses it.
 * RefreshData takes the time from the fake clock and compares its day with the one in the store; a
 * later day restarts TodayReels at 1 and passes the time to the order recorder. The tests set the
 * clock by hand, so no result depends on the real date.
 */
#include <gtest/gtest.h>

#include "economy/CalendarDay.h"
#include "economy/NetClock.h"
#include "economy/OrderAging.h"
#include "economy/TimeTool.h"
#include "foundation/MemoryPrefStore.h"

namespace {

using namespace economy;

constexpr int64_t kHour = 3600000;
constexpr int64_t kDay = 24 * kHour;

class FakeClock : public NetClock {
  public:
    int64_t GetCurrentNtpTime() override { return now; }
    int64_t now = 0;
};

class RecordingOrders : public OrderAging {
  public:
    void AgeOrdersForNewDay(int64_t nowMs) override { agedAt.push_back(nowMs); }
    std::vector<int64_t> agedAt;
};

TEST(CalendarDay, DateNumbersGrowAcrossMonthsAndYears) {
    // One millisecond before the epoch must count as the day before it, so the division into days
    // has to round down and not towards zero.
    const std::pair<int64_t, int> cases[] = {
        {0, 19700101},
        {kDay - 1, 19700101},
        {kDay, 19700102},
        {-1, 19691231},
        {951782400000LL, 20000229},   // leap day of a century year
        {1769817600000LL, 20260131},  // 31 January
        {1769904000000LL, 20260201},
        {1798675200000LL, 20261231},
        {1798761600000LL, 20270101},
    };
    for (const auto& [ms, number] : cases) EXPECT_EQ(DateNumber(ms), number) << ms;
}

class DailyRefresh : public ::testing::Test {
  protected:
    MemoryPrefStore store;
    FakeClock clock;
    RecordingOrders orders;
    // Members are built in the order of declaration, so the store, the clock and the recorder have
    // to stay above the tool that is given them.
    TimeTool tool{store, clock, &orders};
};

TEST_F(DailyRefresh, OnlyTheFirstLoadOfADayRestartsTheCount) {
    clock.now = 1769817600000LL + 10 * kHour;  // 31 January 2026, 10:00
    store.SetInt("TodayReels", 7);
    tool.RefreshData();
    EXPECT_EQ(store.GetInt("TodayReels", 0), 1);
    EXPECT_EQ(store.GetInt("Today", 0), 20260131);
    store.SetInt("TodayReels", 5);
    clock.now += 13 * kHour + 59 * 60000;  // 23:59 the same day
    tool.RefreshData();
    EXPECT_EQ(store.GetInt("TodayReels", 0), 5);
    EXPECT_EQ(orders.agedAt.size(), 1u);

    clock.now += 60000;  // 1 February, 00:00
    tool.RefreshData();
    EXPECT_EQ(store.GetInt("TodayReels", 0), 1);
    EXPECT_EQ(store.GetInt("Today", 0), 20260201);
    ASSERT_EQ(orders.agedAt.size(), 2u);
    EXPECT_EQ(orders.agedAt[1], clock.now);
}

TEST_F(DailyRefresh, YearEndAndAClockThatGoesBack) {
    clock.now = 1798675200000LL + 23 * kHour;  // 31 December 2026, 23:00
    tool.RefreshData();
    clock.now += 2 * kHour;  // 1 January 2027
    store.SetInt("TodayReels", 9);
    tool.RefreshData();
    EXPECT_EQ(store.GetInt("TodayReels", 0), 1);
    EXPECT_EQ(store.GetInt("Today", 0), 20270101);
    store.SetInt("TodayReels", 4);
    // This is 29 December, 01:00: its number 20261229 differs from the stored 20270101 but is
    // smaller, so the test fails if the refresh merely looks for a different day.
    clock.now -= 3 * kDay;  // a clock set back is not a new day
    tool.RefreshData();
    EXPECT_EQ(store.GetInt("TodayReels", 0), 4);
    EXPECT_EQ(orders.agedAt.size(), 2u);
}

TEST(DailyRefreshWithoutOrders, StillRestartsTheCount) {
    MemoryPrefStore store;
    FakeClock clock;
    clock.now = 5 * kDay;
    TimeTool tool(store, clock, nullptr);
    tool.RefreshData();
    EXPECT_EQ(store.GetInt("TodayReels", 0), 1);
}

}  // namespace
