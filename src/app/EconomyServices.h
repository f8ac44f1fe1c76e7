#pragma once
#include <filesystem>
#include <functional>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/PreferenceManager.h"
#include "config/SdkLayerSource.h"
#include "economy/CommonEvent.h"
#include "economy/Data.h"
#include "economy/KeyManager.h"
#include "economy/SdkNetClock.h"
#include "economy/TimeTool.h"

class PrefStore;

namespace QGF {
class QSDKManager;
}
namespace engine {
class Random;
}

namespace app {

// The remote switches and the reward economy over the preference store and the SDK layer,
// with every Instance set for the life of this object.
class EconomyServices {
  public:
    EconomyServices(PrefStore& store, engine::Random& random, QGF::QSDKManager& sdk,
                    std::function<int()> levelIndex, const std::filesystem::path& dataDir);
    ~EconomyServices();
    EconomyServices(const EconomyServices&) = delete;
    EconomyServices& operator=(const EconomyServices&) = delete;

    config::ABSwitch& Switches() { return abSwitch_; }
    config::SdkSource& Remote() { return sdkSource_; }
    economy::Data& Rewards() { return data_; }
    economy::KeyManager& Keys() { return keys_; }
    config::ABManager& AbEntries() { return abManager_; }
    economy::CommonEvent& Events() { return events_; }
    economy::NetClock& Clock() { return netClock_; }

    // Hands the daily refresh its order book (null: none) and runs the first refresh.
    void StartDay(economy::OrderAging* orders);

  private:
    config::SdkLayerSource sdkSource_;
    config::ABManager abManager_;
    config::PreferenceManager preferences_;
    config::ABSwitch abSwitch_;
    economy::Data data_;
    economy::CommonEvent events_;
    economy::KeyManager keys_;
    economy::SdkNetClock netClock_;
    economy::TimeTool timeTool_;
};

}  // namespace app
