#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Tween.h"
#include "sdk/QGF/AdsTypes.h"
#include "sdk/SdkAb.h"
#include "sdk/ad/AdEvent.h"
#include "sdk/analy/Track.h"
#include "sdk/bridge/AdType.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/interf/IShare.h"

namespace sdk::bridge::interf {
class ShareMgr;
}
namespace sdk::analy {
class BuryPoint;
}

namespace QGF {

class QAds;

// The game's single entry to the SDK layer: ads, analytics, A/B values, store and mail
// links, share, and the start-up sequence. The composition root wires the layer in this order
// and sets each Instance:
//
//   sdk::TestMgr test;
//   sdk::bridge::Mgr mgr(test, settings);          // + a factory of AndroidProxy on the device
//   QGF::QAds ads(mgr, store, files, sdk::DeviceClockMs);
//   sdk::bridge::interf::ShareMgr share(mgr);      // + a factory of ShareAndroidProxy on the device
//   QGF::QSDKManager manager(mgr, ads, share);
//   sdk::analy::BuryPoint bury(store, manager, mgr);
//   manager.SetEnterHooks({netGainSwitch, initDevPanel, &bury});
//   manager.OnGameInit();
//
//   int interval = QSDKManager::Instance->GetAB<int>("bonus_interval_level", 3);
//   QSDKManager::Instance->Track512Commit("game_start", "12", "3");
//   int64_t now = sdk::Sdk::GetCurrentNtpTime();
class QSDKManager {
  public:
    static QSDKManager* Instance;
    // Application id of the crash reporter on the device.
    static constexpr const char* CrashReporterAppId = "7c3e91a05d";
    static_assert(std::string_view(CrashReporterAppId).size() == 10,
                  "the crash reporter needs its application id");

    static constexpr float LoadingSeconds = 15.0f;
    // How much faster the rest of the bar runs once the SDK reports ready.
    static constexpr float ReadySpeed = 3.5f;

    // What the end of loading reaches in the layers above (set by the composition root).
    struct EnterHooks {
        std::function<bool()> netGainSwitch;  // money mode on
        sdk::Action initDevPanel;             // the developer test panel's initialisation
        sdk::analy::BuryPoint* buryPoint = nullptr;
    };

    QSDKManager(sdk::bridge::Mgr& mgr, QAds& ads, sdk::bridge::interf::ShareMgr& share);

    void SetEnterHooks(EnterHooks hooks) { hooks_ = std::move(hooks); }
    // The device's crash reporter, started with CrashReporterAppId at the start of OnGameInit
    // (on Android: sdk::bridge::imp::android::StartCrashReporter). The desktop has none here:
    // its crash reports come from the engine's signal handler.
    void SetCrashReporter(std::function<bool(const std::string& appId)> start) {
        crashReporter_ = std::move(start);
    }

    // Start-up, first step: starts the device's crash reporter, the bridge, reads the SDK test
    // configuration, prepares the splash ad from the second start on.
    void OnGameInit();
    // Start-up, second step: runs the loading bar (a node of the scene, moved from x = -width to
    // 0 over 15 s, 3.5 times faster once the SDK is ready) and, when it completes, runs callback,
    // builds the ad placements, may show the splash ad and reports the kind of user.
    // progressText, if given, receives the percentage ("42 %") at every step.
    void OnGameEnter(engine::Node* progress, sdk::Action callback,
                     std::function<void(const std::string&)> progressText = {});
    // The running loading-bar tween (invalid before OnGameEnter).
    const engine::Tween& LoadTween() const { return _loadTween; }

    bool IsSdkReady();
    bool IsRateOpen();
    bool IsFunOpen();
    bool IsUpdateUser();

    // A remote value under the ads configuration's A/B server name; defaultValue when absent.
    // T: int, int64_t, float, double, bool, std::string.
    template <class T>
    T GetAB(const std::string& key, T defaultValue) {
        return mgr_.GetAb<T>(ServerIdName(), key, defaultValue);
    }
    void AddAbListener(const sdk::bridge::AbAction& action);
    void RemoveAbListener(const sdk::bridge::AbAction& action);

    void Jump2Email(const std::string& email);
    void Jump2PrivacyCenter(const std::string& url);
    void Jump2TermsUse(const std::string& url);
    void Jump2GpMark();
    void Jump2FbPage();

    // Sends an analytics event; absent values are left out.
    void Track512Commit(const std::string& name, const std::optional<std::string>& value1 = {},
                        const std::optional<std::string>& value2 = {},
                        const sdk::analy::TrackParams& param = {});
    void Track513Commit(const std::string& name, const std::optional<std::string>& value1 = {},
                        const std::optional<std::string>& value2 = {},
                        const sdk::analy::TrackParams& param = {});

    void OnUIShow(RewardAdsType type, const sdk::ad::AdEvent* adEvent = nullptr);
    void OnUIShow(FullAdsType type, const sdk::ad::AdEvent* adEvent = nullptr);
    void OnAdClick(RewardAdsType type, sdk::Action rewardAction, sdk::Action failAction,
                   const sdk::ad::AdEvent* adEvent = nullptr);
    void OnAdClick(FullAdsType type, sdk::Action rewardAction, sdk::Action failAction,
                   const sdk::ad::AdEvent* adEvent = nullptr);

    void CheckShare();
    void EnterShare(int from);
    void SetShareAppSwitch(bool open);
    void AddShareListener(const sdk::bridge::interf::ShareAction& action);
    void RemoveShareListener(const sdk::bridge::interf::ShareAction& action);

  private:
    const std::string& ServerIdName() const;
    void OnLoadingDone(const sdk::Action& callback);
    void Commit(int src, const std::string& name, const std::optional<std::string>& value1,
                const std::optional<std::string>& value2, const sdk::analy::TrackParams& param);

    sdk::bridge::Mgr& mgr_;
    QAds& ads_;
    sdk::bridge::interf::ShareMgr& share_;
    EnterHooks hooks_;
    std::function<bool(const std::string&)> crashReporter_;
    engine::Tween _loadTween;
};

}  // namespace QGF
