#pragma once
// Test wiring of the SDK layer's single objects, the way the composition root does it.
#include <functional>
#include <memory>
#include <string>

#include "sdk/TestMgr.h"
#include "sdk/bridge/Mgr.h"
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

}  // namespace sdk::testing
