#pragma once
// The order book over a memory store (or any store), a fake network clock and a save
// directory of its own, with the hub's and the ad layer's answers as plain fields.
#include <gtest/gtest.h>

#include <memory>

#include "cashout/OrderManager.h"
#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/FakeSdkSource.h"
#include "config/PreferenceManager.h"
#include "economy/CommonEvent.h"
#include "economy/Data.h"
#include "economy/KeyManager.h"
#include "economy/NetClock.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "foundation/StorageTestDir.h"

namespace ordertest {

inline constexpr int64_t kMinute = 60000;
inline constexpr int64_t kHour = 60 * kMinute;
inline constexpr int64_t kDay = 24 * kHour;
// 1 March 2026, 09:00 UTC.
inline constexpr int64_t kStart = 1772355600000LL;

class FakeClock : public economy::NetClock {
  public:
    int64_t GetCurrentNtpTime() override { return now; }
    int64_t now = kStart;
};

// Everything the book needs, over the store it is given.
class OrderWorld {
  public:
    explicit OrderWorld(PrefStore& store, const std::filesystem::path& dir)
        : store_(store), files_(dir / "data", dir / "save") {
        std::filesystem::create_directories(dir / "save");
    }

    // A start of the game; beforeStart runs between the book's creation and its Start, where
    // the first daily refresh comes.
    cashout::OrderManager& Open(const std::function<void(cashout::OrderManager&)>& beforeStart = {}) {
        manager_.reset();
        manager_ = std::make_unique<cashout::OrderManager>(
            cashout::OrderManager::Services{store_, clock, files_, abManager_, switches_, data_, keys_,
                                            events, random_},
            Ports());
        if (beforeStart) beforeStart(*manager_);
        manager_->Start();
        return *manager_;
    }
    cashout::OrderManager& Book() { return *manager_; }

    cashout::OrderManager::Ports Ports() {
        cashout::OrderManager::Ports ports;
        ports.mode = [this] { return mode; };
        ports.levelIndex = [this] { return level; };
        ports.rewardAdTimes = [this] { return rewardAds; };
        ports.fullAdTimes = [this] { return fullAds; };
        ports.request = [this] {
            if (beforeRequest) beforeRequest();
            return request;
        };
        ports.balanceSpent = [this](double dollars) { rolled.push_back(dollars); };
        ports.moneyOrderInit = [this] { ++refreshes; };
        return ports;
    }

    void SetBalance(double dollars) { Set(store_, PrefKeys::MoneyCount, NumberText::Format(dollars)); }
    std::string Balance() const { return Get(store_, PrefKeys::MoneyCount); }
    // The activation switch: 1 = by level.
    void SetLevelActivation(bool on) {
        abManager_.SetABSwitch(config::ABLabel::ActivateCondition, false);
        abManager_.SetABLocal(config::ABLabel::ActivateCondition, on ? 1.0f : 0.0f);
    }
    std::filesystem::path OrderFile() const { return files_.SavePath("Order.json"); }

    FakeClock clock;
    game::CashOutMode mode = game::CashOutMode::Keys;
    int level = 12;
    int rewardAds = 0;
    int fullAds = 0;
    cashout::CashOutRequest request{game::Conditions::Money, 1, 300};
    std::function<void()> beforeRequest;
    std::vector<double> rolled;
    int refreshes = 0;
    economy::CommonEvent events;

  private:
    PrefStore& store_;
    engine::Files files_;
    FakeSdkSource sdk_;
    engine::Random random_{99};
    config::ABManager abManager_{store_};
    config::PreferenceManager preferences_{store_};
    config::ABSwitch switches_{store_, sdk_, abManager_, preferences_};
    economy::Data data_{store_,
                        random_,
                        abManager_,
                        preferences_,
                        switches_,
                        [this] { return level; },
                        economy::EconomyLimits{1000, 300, 24}};
    economy::KeyManager keys_{store_, events};
    std::unique_ptr<cashout::OrderManager> manager_;
};

// A memory store, a temporary directory and the world over them.
class OrderRig : public ::testing::Test {
  protected:
    MemoryPrefStore store;
    testutil::TempDir dir;
    OrderWorld world{store, dir.path()};
};

}  // namespace ordertest
