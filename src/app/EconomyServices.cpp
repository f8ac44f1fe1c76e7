/*
 * Builds the switches, reward data, events, keys and clocks as one object graph, then publishes
 * five of them through their static Instance or Events pointers. Members are constructed in
 * declaration order and take references to earlier ones, so that order matters. StartDay comes
 * later, once the caller has an order book to give.
 */
#include "app/EconomyServices.h"

#include "economy/EconomyLimits.h"

namespace app {

EconomyServices::EconomyServices(PrefStore& store, engine::Random& random, QGF::QSDKManager& sdk,
                                 std::function<int()> levelIndex, const std::filesystem::path& dataDir)
    : sdkSource_(sdk),
      abManager_(store),
      preferences_(store),
      abSwitch_(store, sdkSource_, abManager_, preferences_),
      data_(store, random, abManager_, preferences_, abSwitch_, std::move(levelIndex),
            economy::LoadEconomyLimits(dataDir / economy::kEconomyConfigFile)),
      keys_(store, events_),
      timeTool_(store, netClock_, nullptr) {
    config::ABSwitch::Instance = &abSwitch_;
    economy::Data::Instance = &data_;
    economy::CommonEvent::Events = &events_;
    economy::KeyManager::Instance = &keys_;
    economy::TimeTool::Instance = &timeTool_;
    // Runs after the pointers above are set, so whatever it reaches through them is already there.
    data_.Start();
}

// The orders go in before the refresh, so the first refresh already works with them.
void EconomyServices::StartDay(economy::OrderAging* orders) {
    timeTool_.SetOrders(orders);
    timeTool_.RefreshData();
}

EconomyServices::~EconomyServices() {
    timeTool_.SetOrders(nullptr);
    economy::TimeTool::Instance = nullptr;
    economy::KeyManager::Instance = nullptr;
    economy::CommonEvent::Events = nullptr;
    economy::Data::Instance = nullptr;
    config::ABSwitch::Instance = nullptr;
}

}  // namespace app
