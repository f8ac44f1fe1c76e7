#pragma once
// Test wiring of the SDK layer's single objects, the way the composition root does it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Files.h"
#include "foundation/PowerCutMemoryStore.h"
#include "sdk/QGF/QAds.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/TestMgr.h"
#include "sdk/analy/BuryPoint.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/interf/ShareMgr.h"
#include "sdk/bridge/proxy/DefaultProxy.h"

namespace sdk::testing {

// A native bridge stand-in: the fixed answers, with a settable A/B content and a record of
// the registrations that reach the native side.
class FakeNative : public bridge::proxy::DefaultProxy {
  public:
    bool OnGameInit() override { return initSucceeds; }
    std::string GetAbContent(const std::string& name) override {
        lastAbName = name;
        return abContent;
    }
    void AddAbListener(const std::string& abName, bridge::AbAction) override {
        abRegistrations.push_back(abName);
    }
    void AddAdListener(int position, bridge::AdAction) override { adRegistrations.push_back(position); }
    std::string GetTestConfig() override { return testConfig; }
    void SetLogState(bool isOpen) override { logState = isOpen; }
    void LoadAd(int position) override { calls.push_back("LoadAd " + std::to_string(position)); }
    bool Load2ShowAd(int position, const ad::AdEvent* event, Action) override {
        calls.push_back("Load2ShowAd " + std::to_string(position) + " " + ad::WireText(event));
        return showsFullAds;
    }
    void Load2ShowRewardAd(int position, const ad::AdEvent* event, Action reward, Action fail) override {
        calls.push_back("Load2ShowRewardAd " + std::to_string(position) + " " + ad::WireText(event));
        pendingReward = std::move(reward);
        pendingFail = std::move(fail);
    }
    void Track(int src, const std::string& name, const std::string& expands) override {
        tracked.push_back(std::to_string(src) + " " + name + " " + expands);
    }
    bool IsNetworkOk() override { return networkOk; }
    void Jump2Email(const std::string& email) override {
        calls.push_back("Jump2Email " + email);
        DefaultProxy::Jump2Email(email);
    }
    bool IsLoadingReady() override { return loadingReady; }
    void Load2ShowBanner(int position, const ad::AdEvent* event) override {
        calls.push_back("Load2ShowBanner " + std::to_string(position) + " " + ad::WireText(event));
    }
    void SetBannerVisible(bool visible) override {
        calls.push_back(visible ? "SetBannerVisible 1" : "SetBannerVisible 0");
    }
    void AdPageShow(int position, const ad::AdEvent* event) override {
        calls.push_back("AdPageShow " + std::to_string(position) + " " + ad::WireText(event));
    }
    void AdPageClick(int position, const ad::AdEvent* event) override {
        calls.push_back("AdPageClick " + std::to_string(position) + " " + ad::WireText(event));
    }

    bool initSucceeds = true;
    std::string abContent;
    std::string lastAbName;
    std::string testConfig = "{}";
    bool logState = false;
    std::vector<std::string> abRegistrations;
    std::vector<int> adRegistrations;
    // Ad calls in order, with their event texts; interstitials are shown when showsFullAds.
    std::vector<std::string> calls;
    bool showsFullAds = true;
    Action pendingReward, pendingFail;
    // Analytics events as "src name expands".
    std::vector<std::string> tracked;
    bool networkOk = true;
    bool loadingReady = true;
};

// Owns a TestMgr and a Mgr and publishes them for the static faces while alive.
struct SdkRig {
    // withFake: start on a FakeNative, prepared by setup before the bridge starts.
    explicit SdkRig(bridge::proxy::DefaultProxySettings settings = {}, bool withFake = false,
                    std::function<void(FakeNative&)> setup = {})
        : mgr(test, std::move(settings),
              withFake ? bridge::Mgr::NativeFactory([this, setup](bridge::Mgr&) {
                  auto f = std::make_unique<FakeNative>();
                  if (setup) setup(*f);
                  fake = f.get();
                  return f;
              })
                       : bridge::Mgr::NativeFactory()) {
        TestMgr::Instance = &test;
        bridge::Mgr::Instance = &mgr;
        mgr.OnGameInit();
    }
    ~SdkRig() {
        bridge::Mgr::Instance = nullptr;
        TestMgr::Instance = nullptr;
    }

    TestMgr test;
    FakeNative* fake = nullptr;
    bridge::Mgr mgr;
};

// The whole layer over a memory store (which also tells what a power cut would leave of it)
// and a temporary data directory (no ads configuration unless one is written there before
// Ads() is first used).
struct LayerRig {
    LayerRig()
        : dir(std::filesystem::temp_directory_path() / ("bp_sdk_layer_" + std::to_string(::getpid()) + "_" +
                                                        std::to_string(reinterpret_cast<uintptr_t>(this)))),
          files(dir, dir / "save"),
          ads(sdk.mgr, store, files, [] { return int64_t{1'700'000'000'000}; }),
          share(sdk.mgr),
          manager(sdk.mgr, ads, share),
          bury(store, manager, sdk.mgr) {
        QGF::QAds::Instance = &ads;
        bridge::interf::ShareMgr::Instance = &share;
        QGF::QSDKManager::Instance = &manager;
        analy::BuryPoint::Instance = &bury;
    }
    ~LayerRig() {
        analy::BuryPoint::Instance = nullptr;
        QGF::QSDKManager::Instance = nullptr;
        bridge::interf::ShareMgr::Instance = nullptr;
        QGF::QAds::Instance = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Puts the shipped ads configuration into the data directory (read when ads start).
    void UseShippedConfig() {
        std::filesystem::create_directories(dir / "QConfig");
        std::filesystem::copy_file(std::filesystem::path(BP_SOURCE_DIR) / "data/QConfig/QAdsConfig.json",
                                   dir / "QConfig/QAdsConfig.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Event names sent so far, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& line : sdk.fake->tracked) {
            auto a = line.find(' ');
            auto b = line.find(' ', a + 1);
            names.push_back(line.substr(a + 1, b - a - 1));
        }
        return names;
    }

    SdkRig sdk{{}, true};
    testutil::PowerCutMemoryStore store;
    std::filesystem::path dir;
    engine::Files files;
    QGF::QAds ads;
    bridge::interf::ShareMgr share;
    QGF::QSDKManager manager;
    analy::BuryPoint bury;
};

}  // namespace sdk::testing
