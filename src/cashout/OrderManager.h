#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "cashout/OrderItem.h"
#include "cashout/OrderQueue.h"
#include "economy/OrderAging.h"
#include "foundation/JsonManager.h"

class PrefStore;

namespace config {
class ABManager;
class ABSwitch;
}  // namespace config
namespace economy {
class CommonEvent;
class Data;
class KeyManager;
class NetClock;
}  // namespace economy
namespace engine {
class Random;
}

namespace cashout {

// What the cash-out screen has chosen when the confirmation creates an order.
struct CashOutRequest {
    game::Conditions conditions = game::Conditions::Money;
    int cashType = 0;
    int cashMoney = 0;
};

// The order book: creates orders, keeps them in the enciphered file "Order.json", serves
// the verification clock only while the game is in the foreground, and applies every
// transition of an order. Each change of an order is saved at once.
class OrderManager : public economy::OrderAging {
  public:
    static OrderManager* Instance;

    struct Services {
        PrefStore& store;
        economy::NetClock& clock;
        const engine::Files& files;
        config::ABManager& abManager;
        config::ABSwitch& switches;
        economy::Data& data;
        economy::KeyManager& keys;
        economy::CommonEvent& events;
        engine::Random& random;
    };

    // What the book asks of the hub and the ad layer. Unset ports read as 0 / do nothing.
    struct Ports {
        std::function<game::CashOutMode()> mode;
        std::function<int()> levelIndex;
        std::function<int()> rewardAdTimes;
        std::function<int()> fullAdTimes;
        std::function<CashOutRequest()> request;
        // The hub's moneyOrderInit: buttons and bars refresh.
        std::function<void()> moneyOrderInit;
        // The HUD rolls its balance down by this many dollars.
        std::function<void(double dollars)> balanceSpent;
    };

    // Restores the book (see Restore); the verification clock starts in the foreground.
    OrderManager(Services services, Ports ports);

    // Once the hub has its level: the one-time cash-user upgrade, then the first
    // foreground stretch.
    void Start();

    // ---- the book
    const OrderCount& Book() const { return book_; }
    int Count() const { return static_cast<int>(book_.orderItems.size()); }
    // Nothing when there is no such order.
    const OrderItem* Order(int index) const;
    bool Save();
    void Read();
    void Delete();

    // Creates an order from the cash-out request: spends the dollar threshold or takes the
    // level milestone, and counts the cash-out. False (nothing written) when the balance
    // is below the threshold, the milestone order exists or the file cannot be written.
    bool Add();

    // Reward videos + interstitials watched + the test count.
    int GetAdTimes();
    int A_Test();
    void SetA_Test(int value);

    // ---- verification clock and the application's lifecycle
    void SetVerify();
    void ResetVerify();
    void OnPause();
    void OnResume();
    void OnQuit();
    bool InForeground() const { return !background_; }

    // ---- transitions; each checks the order's state first and saves what it changed.
    // Activation -> Verify when the ads, the level or the keys held complete it.
    bool ActivateByAds(int index);
    bool ActivateByLevel(int index);
    bool ActivateByKeys(int index, int keySlots);
    // Activation -> Faliure once its deadline has passed (foreground only).
    bool ExpireActivation(int index);
    // Verify -> Progressing once the verification is served (foreground only).
    bool FinishVerify(int index);
    // A verification video completed for the order: one hour off, counted for the day.
    bool RewardVerifyVideo(int index);
    // Developer test buttons of a row: a day off the activation deadline, the day's videos
    // back to 0, 59 minutes off the verification.
    bool TestShortenActivation(int index);
    bool TestRestartVideos(int index);
    bool TestShortenVerify(int index);
    // The queue position of a queued or expired order now (draws and saves its start).
    std::optional<QueueReading> Ranking(int index);

    // Set by the open cash-out screen, which adds the new order's row.
    std::function<void(int index)> orderAdded;

    // The daily refresh at a day boundary.
    void AgeOrdersForNewDay(int64_t nowMs) override;

    game::CashOutMode Mode() const;
    int64_t Now() const;

  private:
    // Reads the file (also when "OrderInit" is missing but the file exists), clamps
    // enumerations and reconciles an order whose spending never reached the store.
    void Restore();
    // The store's half of Add, landing whole or not at all: the balance or the milestone
    // key, the cash-out count, the next key level and the number of orders booked.
    bool BookSpending(bool levelOrder);
    void UpgradeCashUser();
    void ScheduleFourthKey();
    bool EnterVerify(OrderItem& order);
    OrderItem* Find(int index, OrderState state);
    // Closes the running stretch of one verifying order.
    void Book(OrderItem& order, int64_t nowMs) const;

    Services s_;
    Ports ports_;
    JsonManager jsonManager_;
    OrderCount book_;
    // A foreground stretch of the verification clock is running: from Start or a resume to
    // the next pause or quit. The first daily refresh at start-up runs before it, so the
    // time the game was closed is never served.
    bool serving_ = false;
    // Between a pause and a resume no timed transition runs.
    bool background_ = false;
    int a_test = 0;
};

}  // namespace cashout
