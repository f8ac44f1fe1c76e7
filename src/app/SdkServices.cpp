/*
 * Builds the SDK layer as a chain in which the bridge manager comes first and ads, sharing, the
 * SDK manager and analytics are built on top of it. Construction only wires and publishes the
 * parts; Start hands over the loading hooks and begins game initialisation. The destructor
 * withdraws the Instance pointers in reverse order while all members still exist.
 */
#include "app/SdkServices.h"

#include "sdk/DeviceClock.h"

namespace app {
namespace {

sdk::bridge::proxy::DefaultProxySettings ProxySettings(const SdkServices::Settings& s) {
    sdk::bridge::proxy::DefaultProxySettings proxy;
    proxy.clockStartMs = s.clockStartMs;
    proxy.gameSeconds = s.gameSeconds;
    proxy.sysLanguage = s.language;
    proxy.country = s.country;
    proxy.saveDir = s.saveDir;
    return proxy;
}

}  // namespace

SdkServices::SdkServices(const Settings& settings, PrefStore& store, const engine::Files& files)
    : mgr_(test_, ProxySettings(settings), settings.bridge),
      ads_(mgr_, store, files, sdk::DeviceClockMs),
      share_(mgr_, settings.share),
      manager_(mgr_, ads_, share_),
      bury_(store, manager_, mgr_) {
    sdk::TestMgr::Instance = &test_;
    sdk::bridge::Mgr::Instance = &mgr_;
    QGF::QAds::Instance = &ads_;
    sdk::bridge::interf::ShareMgr::Instance = &share_;
    QGF::QSDKManager::Instance = &manager_;
    sdk::analy::BuryPoint::Instance = &bury_;
    // Set during construction, so the reporter is in place before Start can run.
    manager_.SetCrashReporter(settings.crashReporter);
}

SdkServices::~SdkServices() {
    sdk::analy::BuryPoint::Instance = nullptr;
    QGF::QSDKManager::Instance = nullptr;
    sdk::bridge::interf::ShareMgr::Instance = nullptr;
    QGF::QAds::Instance = nullptr;
    sdk::bridge::Mgr::Instance = nullptr;
    sdk::TestMgr::Instance = nullptr;
}

void SdkServices::Start(std::function<bool()> netGainSwitch, std::function<void()> initDevPanel) {
    // The hooks go in before OnGameInit, so they are there for any loading it sets off. The
    // analytics object is passed as a plain pointer and stays owned here.
    manager_.SetEnterHooks({std::move(netGainSwitch), std::move(initDevPanel), &bury_});
    manager_.OnGameInit();
}

}  // namespace app
