// The real binary killed right after each preference write of a cash-out (the start, the
// cash-out screen, the e-mail pop-up and the confirmation that creates the order) and started
// again: the player has the old balance and no order, or the new balance and the one order.
#include <gtest/gtest.h>

#include "flow/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;
using flowtest::HeadlessRun;
using Json = nlohmann::json;

constexpr const char* kCashOut =
    "wait 8\n"
    "tap-node TitlePanel/moneyBtn\nwait 1\n"
    "tap-node orderMoney/cashBtn\nwait 1\n"
    "focus-node inputField\ntype a@b.co\nfocus-node inputField2\ntype a@b.co\n"
    "tap-node RewardsPanel/cofirmBtn\nwait 1.5\n"
    "tap-node OrderDetailsPanel/cofirmBtn\nwait 1.5\n";

size_t Orders(const Json& dump) {
    return dump.contains("orders") ? dump["orders"].size() : 0;
}

TEST(OrderCreationKillPoint, EveryWriteOfACashOutSpendsOnceForOneOrder) {
    HeadlessRun run(fs::temp_directory_path() / "bp_order_kill_points");
    const fs::path start = run.Dir() / "start";
    const fs::path dump = run.Dir() / "dump.json";
    ASSERT_EQ(run.Run("wait 8\nprefs-set MoneyCount string 312.5\n"), 0);
    fs::copy(run.Save(), start, fs::copy_options::recursive);
    const auto restore = [&] {
        fs::remove_all(run.Save());
        fs::copy(start, run.Save(), fs::copy_options::recursive);
    };
    ASSERT_EQ(run.Run(std::string(kCashOut) + "dump " + dump.string() + "\n"), 0);
    const Json booked = HeadlessRun::ReadJson(dump);
    ASSERT_EQ(HeadlessRun::PrefText(booked, "MoneyCount"), "12.5");
    ASSERT_EQ(Orders(booked), 1u);

    bool sawBooked = false, sawUnbooked = false;
    const long killed = run.ForEachKillPoint(kCashOut, restore, [&](long n) {
        SCOPED_TRACE("killed after store write " + std::to_string(n));
        ASSERT_EQ(run.Run("wait 8\ndump " + dump.string() + "\n"), 0);
        const Json after = HeadlessRun::ReadJson(dump);
        const std::string money = HeadlessRun::PrefText(after, "MoneyCount");
        if (money == "12.5") {
            sawBooked = true;
            EXPECT_EQ(Orders(after), 1u);
        } else {
            sawUnbooked = true;
            EXPECT_EQ(money, "312.5");
            EXPECT_EQ(Orders(after), 0u) << "an order without its spending";
        }
    });
    EXPECT_TRUE(sawBooked && sawUnbooked);
    std::printf("cash-out kill points: %ld\n", killed);
}

}  // namespace
