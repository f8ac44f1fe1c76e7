#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "sdk/QGF/QAds.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/TestMgr.h"
#include "sdk/analy/BuryPoint.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/interf/ShareMgr.h"

class PrefStore;

namespace engine {
class Files;
}

namespace app {

// The SDK layer in the order its parts depend on each other, with every Instance set for
// the life of this object. On the desktop the bridge answers with its fixed values.
class SdkServices {
  public:
    struct Settings {
        std::optional<int64_t> clockStartMs;  // --clock; absent = the device clock
        std::function<double()> gameSeconds;  // advances a fixed network clock
        std::string language;
        std::string country;
        std::filesystem::path saveDir;
        // The share module in place of the fixed answers, when the platform has one.
        sdk::bridge::interf::ShareMgr::NativeFactory share;
        // The native SDK bridge and the device's crash reporter, where the platform has them.
        sdk::bridge::Mgr::NativeFactory bridge;
        std::function<bool(const std::string& appId)> crashReporter;
    };

    SdkServices(const Settings& settings, PrefStore& store, const engine::Files& files);
    ~SdkServices();
    SdkServices(const SdkServices&) = delete;
    SdkServices& operator=(const SdkServices&) = delete;

    // Start-up: the bridge, the SDK test configuration and the splash ad.
    // netGainSwitch tells the end of loading whether money mode is on; initDevPanel runs
    // at the end of every loading.
    void Start(std::function<bool()> netGainSwitch, std::function<void()> initDevPanel);

    QGF::QSDKManager& Manager() { return manager_; }
    sdk::bridge::Mgr& Bridge() { return mgr_; }

  private:
    sdk::TestMgr test_;
    sdk::bridge::Mgr mgr_;
    QGF::QAds ads_;
    sdk::bridge::interf::ShareMgr share_;
    QGF::QSDKManager manager_;
    sdk::analy::BuryPoint bury_;
};

}  // namespace app
