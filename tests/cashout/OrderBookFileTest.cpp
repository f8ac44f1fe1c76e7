// Creating orders, the order file and what a restart makes of it.
#include <limits>
#include <nlohmann/json.hpp>

#include "OrderRig.h"
#include "engine/Log.h"
#include "foundation/RecordStorage.h"

namespace {

using namespace ordertest;
using cashout::OrderState;
using nlohmann::ordered_json;

// Checks order creation from the outside: a test sets the balance and the hub's answers, starts
// the book with Open, calls Add, then looks at the preference store and the order file. The two
// have to agree, because a cash-out leaves traces in both and a restart rebuilds the book from
// them. The helpers go through RecordStorage with the record cipher, so a test can plant a file
// that the next Open loads like one the game wrote.
class OrderBook : public OrderRig {
  protected:
    // Some tests point the log at a string on their own stack. Clearing the pointer here, which
    // also happens after a failed ASSERT, keeps later log lines from being written to a string
    // that is gone.
    void TearDown() override { engine::Log::SetCapture(nullptr); }

    // A missing or undecodable file gives a null value, and text that does not parse gives a
    // discarded one, since exceptions are switched off. Neither is an object, so callers can tell
    // them from a real file. The ordered type keeps the keys as they stand in the file.
    ordered_json FileJson() const {
        const auto bytes = engine::Files::Read(world.OrderFile());
        if (!bytes) return {};
        const auto text = RecordStorage::DecodeFile(RecordCipher(), *bytes);
        return text ? ordered_json::parse(*text, nullptr, false) : ordered_json();
    }
    // ASSERT_TRUE leaves just this helper: a failed write marks the test as failed, but the caller
    // runs on with whatever file was there.
    void WriteFile(const ordered_json& json) const {
        const auto bytes = RecordStorage::EncodeFile(RecordCipher(), json.dump());
        ASSERT_TRUE(bytes && engine::Files::WriteAtomic(world.OrderFile(), *bytes));
    }
    int CashOuts() const { return Get(store, PrefKeys::CashOutTimer); }
};

TEST_F(OrderBook, TheFileHoldsEveryFieldByNameInRecordOrder) {
    world.SetBalance(310);
    world.Open();
    ASSERT_TRUE(world.Book().Add());
    const ordered_json file = FileJson();
    ASSERT_TRUE(file.is_object());
    ASSERT_EQ(file.size(), 1u);
    const ordered_json& order = file.at("orderItems").at(0);
    // Collected in file order and compared as a sequence below, so a renamed, missing, extra or
    // moved field fails.
    std::vector<std::string> keys;
    for (const auto& [key, value] : order.items()) {
        keys.push_back(key);
        // Tests the JSON type, not the value: true, "1" and 1.0 would all fail.
        EXPECT_TRUE(value.is_number_integer()) << key;
    }
    const std::vector<std::string> expected = {"orderState",
                                               "activateCondition",
                                               "cashType",
                                               "money",
                                               "cashOutTimer",
                                               "activationStartAD",
                                               "activationTargetAD",
                                               "activationNeedAD",
                                               "activationTime",
                                               "activationTargetTime",
                                               "levelStart",
                                               "levelTarget",
                                               "verifyEnterTimer",
                                               "verifyLastExpendTimer",
                                               "verifyTime",
                                               "verifyDailyTimer",
                                               "verifyDailyLimitTimer",
                                               "verifyAddTime",
                                               "progressingRanking"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(order["orderState"], 1);
    EXPECT_EQ(order["cashType"], 1);
    EXPECT_EQ(order["money"], 300);
    EXPECT_EQ(order["cashOutTimer"], kStart);
    // Two hours in milliseconds, the verification time in key mode, which is the mode the world
    // starts with.
    EXPECT_EQ(order["verifyTime"], 7200000);
}

// Each case opens the book again over the same store and file, so orders pile up from case to
// case. The order costs 300 whatever the balance: 305.5 leaves 5.5, while the 0.4 left of 300.4 is
// dropped and stored as 0. The HUD still rolls by 300 there, not by 300.4.
TEST_F(OrderBook, ADollarOrderSpendsTheThresholdAndRollsTheHudByIt) {
    const struct {
        double balance;
        const char* left;
    } cases[] = {{305.5, "5.5"}, {300.4, "0"}, {300, "0"}, {301, "1"}, {1000.25, "700.25"}};
    for (const auto& c : cases) {
        world.SetBalance(c.balance);
        world.rolled.clear();
        world.Open();
        const int before = world.Book().Count();
        ASSERT_TRUE(world.Book().Add()) << c.balance;
        EXPECT_EQ(world.Balance(), c.left) << c.balance;
        EXPECT_EQ(world.Book().Count(), before + 1);
        EXPECT_EQ(world.rolled, std::vector<double>{300.0}) << c.balance;
    }
    // One cash-out and one refresh per case. The refresh counter is not cleared in the loop, so
    // five starts on top of five orders would show here if a start refreshed too.
    EXPECT_EQ(CashOuts(), 5);
    EXPECT_EQ(world.refreshes, 5);
}

// A balance of 120 could not pay for a 300 order, so creation succeeding shows that the milestone
// skips the threshold. It still counts as a cash-out. The LevelOrderCommon mark is what turns the
// second Add away, without a second event or count.
TEST_F(OrderBook, TheMilestoneOrderSpendsNothingAndIsTakenOnce) {
    world.SetBalance(120);
    world.request = {game::Conditions::Level, 2, 100};
    int announced = 0;
    world.events.AddEventListener("LevelOrderCommonEvent", [&](const std::any&) { ++announced; });
    world.Open();
    ASSERT_TRUE(world.Book().Add());
    EXPECT_EQ(world.Balance(), "120");
    EXPECT_EQ(Get(store, PrefKeys::LevelOrderCommon), 1);
    EXPECT_TRUE(world.rolled.empty());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(world.Book().Order(0)->money, 100);

    EXPECT_FALSE(world.Book().Add());
    EXPECT_EQ(world.Book().Count(), 1);
    EXPECT_EQ(CashOuts(), 1);
    EXPECT_EQ(announced, 1);
}

// The refusal has to come before the file write: an order file left behind without its spending
// would give the player an order at the next start.
TEST_F(OrderBook, ABalanceBelowTheThresholdCreatesAndWritesNothing) {
    for (const char* balance : {"299.99", "0", "not a number"}) {
        // Stored as raw text, because SetBalance formats a number and could not produce the
        // unreadable balance. That text must also survive the refusal unchanged.
        Set(store, PrefKeys::MoneyCount, std::string(balance));
        world.Open();
        EXPECT_FALSE(world.Book().Add()) << balance;
        EXPECT_EQ(world.Balance(), balance);
        EXPECT_EQ(world.Book().Count(), 0);
        EXPECT_FALSE(std::filesystem::exists(world.OrderFile())) << balance;
    }
    EXPECT_EQ(CashOuts(), 0);
    EXPECT_TRUE(world.rolled.empty());
}

TEST_F(OrderBook, ACashOutCountsAndSchedulesTheFourthKeyOnce) {
    // Marks the cash-user upgrade as done. Otherwise the start could run it and write
    // NextKeyLevelCommon itself, and the value below would prove nothing about Add.
    Set(store, PrefKeys::UpdateCashUserCommon, 1);
    world.SetBalance(900);
    world.level = 57;
    world.Open();
    ASSERT_TRUE(world.Book().Add());
    EXPECT_EQ(CashOuts(), 1);
    EXPECT_EQ(Get(store, PrefKeys::NextKeyLevelCommon), 60);
    // 900 pays for two orders. The second one, made at a much higher level, must leave the 60
    // scheduled at level 57 in place, though the count goes on to 2.
    world.level = 83;
    ASSERT_TRUE(world.Book().Add());
    EXPECT_EQ(CashOuts(), 2);
    EXPECT_EQ(Get(store, PrefKeys::NextKeyLevelCommon), 60);
}

// Adding to the largest int would overflow, which is undefined in C++. Both the count and the
// level derived from the hub's level have to stay at the maximum instead.
TEST_F(OrderBook, TheCashOutCountAndTheFourthKeyLevelStopAtTheirMaximum) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Set(store, PrefKeys::UpdateCashUserCommon, 1);
    Set(store, PrefKeys::CashOutTimer, kMax);
    world.SetBalance(900);
    world.level = kMax;
    world.Open();
    ASSERT_TRUE(world.Book().Add());
    EXPECT_EQ(CashOuts(), kMax);
    EXPECT_EQ(Get(store, PrefKeys::NextKeyLevelCommon), kMax);
}

TEST_F(OrderBook, ALostPreferenceStoreKeepsThePlayersOrders) {
    world.SetBalance(650);
    world.Open();
    ASSERT_TRUE(world.Book().Add());
    ASSERT_TRUE(world.Book().Add());
    // Wipes the balance, the OrderInit mark and the booked count, while the order file stays. A
    // start without the mark must not take the player for a new one and discard the file.
    store.DeleteAll();
    world.Open();
    EXPECT_EQ(world.Book().Count(), 2);
    EXPECT_TRUE(Has(store, PrefKeys::OrderInit));
    // A book that had started empty would overwrite both orders at this point.
    world.Book().Save();
    EXPECT_EQ(FileJson()["orderItems"].size(), 2u);
}

TEST_F(OrderBook, NoFileMeansAnEmptyBookAndNoFileCreated) {
    // With the mark set but no file, the start has to accept the missing file as an empty book
    // rather than fail or write one.
    Mark(store, PrefKeys::OrderInit);
    world.Open();
    EXPECT_EQ(world.Book().Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(world.OrderFile()));
}

// A value outside an enumeration goes to the nearer end of its range: state 9 becomes Faliure and
// -1 becomes None, condition -3 becomes ADTimer and 7 becomes Level. The third order is in range
// and keeps its state. The log names the order by index and gives the raw value.
TEST_F(OrderBook, OutOfRangeEnumerationsAreClampedAndLogged) {
    Mark(store, PrefKeys::OrderInit);
    WriteFile({{"orderItems",
                {{{"orderState", 9}, {"activateCondition", -3}, {"cashType", 1}},
                 {{"orderState", -1}, {"activateCondition", 7}},
                 {{"orderState", 3}, {"activateCondition", 1}}}}});
    std::string log;
    engine::Log::SetCapture(&log);
    world.Open();
    ASSERT_EQ(world.Book().Count(), 3);
    EXPECT_EQ(world.Book().Order(0)->orderState, OrderState::Faliure);
    EXPECT_EQ(world.Book().Order(0)->activateCondition, cashout::ActivateCondition::ADTimer);
    EXPECT_EQ(world.Book().Order(1)->orderState, OrderState::None);
    EXPECT_EQ(world.Book().Order(1)->activateCondition, cashout::ActivateCondition::Level);
    EXPECT_EQ(world.Book().Order(2)->orderState, OrderState::Progressing);
    EXPECT_NE(log.find("Order 0: orderState 9 is out of range"), std::string::npos) << log;
    EXPECT_NE(log.find("Order 1: activateCondition 7 is out of range"), std::string::npos) << log;
    // Keys a file lacks keep their defaults.
    EXPECT_EQ(world.Book().Order(2)->activationNeedAD, 50);
}

TEST_F(OrderBook, AFileWithANumberBeyondItsFieldIsKeptAsideNotReadWrapped) {
    Mark(store, PrefKeys::OrderInit);
    // Written as raw text so the digits reach the file exactly. The number exceeds even an
    // unsigned 64-bit integer, so the JSON library would hold it as a floating-point value, and
    // converting that to the field could not give the number back.
    const std::string damaged = R"({"orderItems":[{"verifyEnterTimer":78888888888888880001}]})";
    const auto bytes = RecordStorage::EncodeFile(RecordCipher(), damaged);
    ASSERT_TRUE(bytes && engine::Files::WriteAtomic(world.OrderFile(), *bytes));
    std::string log;
    engine::Log::SetCapture(&log);
    world.Open();
    EXPECT_EQ(world.Book().Count(), 0);
    EXPECT_NE(log.find("\"verifyEnterTimer\" holds"), std::string::npos) << log;
    const auto aside = engine::Files::Read(world.OrderFile().string() + ".unreadable-1");
    ASSERT_TRUE(aside);
    // The copy set aside must decode to the very same text, so nothing of the player's data is
    // lost when the book starts empty.
    EXPECT_EQ(RecordStorage::DecodeFile(RecordCipher(), *aside), damaged);
}

// The file is written before the store, so after a kill it can hold one order more than the store
// has booked. Here the file lists two and the store one: the start keeps the first, rewrites the
// file, and leaves the balance at 700 - 300 = 400.
TEST_F(OrderBook, AnOrderWhoseSpendingNeverLandedIsDroppedAtRestart) {
    world.SetBalance(700);
    world.Open();
    ASSERT_TRUE(world.Book().Add());
    // A second cash-out killed after its file write, before the store spent anything.
    ordered_json file = FileJson();
    file["orderItems"].push_back(file["orderItems"][0]);
    WriteFile(file);
    world.Open();
    EXPECT_EQ(world.Book().Count(), 1);
    EXPECT_EQ(FileJson()["orderItems"].size(), 1u);
    EXPECT_EQ(world.Balance(), "400");
    EXPECT_EQ(CashOuts(), 1);
}

// With no OrderBooked value there is nothing to compare the file with, so both orders stay. The
// start then stores 2 as the count that later starts measure the file against.
TEST_F(OrderBook, AFileFromBeforeTheBookedCountIsTrustedWhole) {
    Mark(store, PrefKeys::OrderInit);
    WriteFile({{"orderItems", {{{"orderState", 1}}, {{"orderState", 2}}}}});
    world.Open();
    EXPECT_EQ(world.Book().Count(), 2);
    EXPECT_EQ(Get(store, PrefKeys::OrderBooked), 2);
}

TEST_F(OrderBook, TheCashUserUpgradeSendsVerifyingOrdersBackToActivationOnce) {
    Mark(store, PrefKeys::OrderInit);
    // Makes this a player who has cashed out before, which the upgrade requires when the balance
    // is not near the threshold.
    Set(store, PrefKeys::CashOutTimer, 1);
    world.level = 45;
    WriteFile({{"orderItems",
                {{{"orderState", 2}, {"verifyLastExpendTimer", 1000}, {"verifyTime", 86400000}},
                 {{"orderState", 3}}}}});
    world.Open();
    // Not used after the second Open, which destroys the manager this order came from.
    const cashout::OrderItem& order = *world.Book().Order(0);
    EXPECT_EQ(order.orderState, OrderState::Activation);
    EXPECT_EQ(order.verifyLastExpendTimer, 0);
    // The day of 86400000 ms from the file is replaced by the two hours of key mode, and the
    // verification fields start afresh.
    EXPECT_EQ(order.verifyTime, 7200000);
    EXPECT_EQ(order.verifyEnterTimer, kStart);
    EXPECT_EQ(world.Book().Order(1)->orderState, OrderState::Progressing);
    EXPECT_EQ(Get(store, PrefKeys::KeyAcountCommon), 3);
    EXPECT_EQ(Get(store, PrefKeys::NextKeyLevelCommon), 50);
    EXPECT_EQ(Get(store, PrefKeys::UpdateCashUserCommon), 1);
    // Read without calling Save: the start itself has to write the changed orders.
    EXPECT_EQ(FileJson()["orderItems"][0]["orderState"], 1);

    // Only once: a later start leaves keys and orders alone.
    Set(store, PrefKeys::KeyAcountCommon, 6);
    world.Open();
    // A second upgrade would have put the keys back to 3.
    EXPECT_EQ(Get(store, PrefKeys::KeyAcountCommon), 6);
}

TEST_F(OrderBook, TheUpgradeSkipsAPlayerWhoNeverCameNearACashOut) {
    world.SetBalance(299.98);
    world.Open();
    // The mark is set even though no keys are given, so the upgrade does not come later, once the
    // balance has grown.
    EXPECT_EQ(Get(store, PrefKeys::UpdateCashUserCommon), 1);
    EXPECT_EQ(Get(store, PrefKeys::KeyAcountCommon), 0);
}

}  // namespace
