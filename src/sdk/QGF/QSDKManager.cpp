/*
 * Fronts the SDK layer for the game, mostly by forwarding calls to the bridge, the ads and the
 * share manager. Its own logic is the start-up sequence and the analytics commit. OnGameInit must
 * come first, since it prepares the splash ad; OnGameEnter then drives the loading bar, and
 * OnLoadingDone finishes the start-up when the bar completes. The A/B calls use the server name
 * that QAds takes from its configuration.
 */
#include "sdk/QGF/QSDKManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "sdk/QGF/QAds.h"
#include "sdk/Sdk.h"
#include "sdk/Text.h"
#include "sdk/analy/BuryPoint.h"
#include "sdk/analy/SdkTrack.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/interf/ShareMgr.h"

namespace QGF {

QSDKManager* QSDKManager::Instance = nullptr;

QSDKManager::QSDKManager(sdk::bridge::Mgr& mgr, QAds& ads, sdk::bridge::interf::ShareMgr& share)
    : mgr_(mgr), ads_(ads), share_(share) {}

// Returns a reference to the string inside QAds, so callers see the name as it is at the time of
// the call.
const std::string& QSDKManager::ServerIdName() const {
    return ads_.ServerIdName;
}

// A crash reporter that fails to start is only logged; start-up continues. It runs before the
// other steps so that it already covers them.
void QSDKManager::OnGameInit() {
    if (crashReporter_) {
        if (crashReporter_(CrashReporterAppId))
            engine::Log::Info(std::string("SDK>>>>crash reporter started: ") + CrashReporterAppId);
        else
            engine::Log::Error("SDK>>>>the crash reporter did not start");
    }
    sdk::Sdk::OnGameInit();
    ads_.InitOpenAds();
}

void QSDKManager::OnGameEnter(engine::Node* progress, sdk::Action callback,
                              std::function<void(const std::string&)> progressText) {
    // A second call while the bar runs is dropped together with its callback, so the end of
    // loading is not run twice by overlapping bars.
    if (_loadTween.IsActive()) {
        engine::Log::Warning("SDK>>>>the loading bar is already running");
        return;
    }
    // Without a node in a world there is nothing to animate, so the finishing steps run at once
    // inside this call and the game still gets its callback.
    engine::World* world = progress ? progress->GetWorld() : nullptr;
    if (!world) {
        engine::Log::Error("SDK>>>>the loading bar is not in a scene; loading ends at once");
        OnLoadingDone(callback);
        return;
    }
    const float width = progress->Size().x;
    progress->SetLocalX(-width);
    // The bar may be destroyed while the tween runs, so the closure keeps a handle and looks the
    // node up at each step instead of holding the raw pointer.
    engine::NodeHandle bar = progress->Handle();
    // The tween is kept in a member because the update closure changes its speed. The closures
    // also capture this, so the manager must stay alive while the bar runs.
    _loadTween = world->Tweens().LocalMoveX(progress, 0.0f, LoadingSeconds).SetEase(engine::Ease::Linear);
    _loadTween
        .OnUpdate([this, bar, width, progressText] {
            engine::Node* node = bar.Get();
            if (node && progressText && width > 0) {
                // The position runs from -width to 0, so adding width gives the distance covered.
                // With width 400 and x at -100 this is 300 / 400 * 100, shown as "75 %". The width
                // test avoids a division by zero.
                const int percent = static_cast<int>((node->LocalPosition().x + width) / width * 100.0f);
                progressText(sdk::Text(percent) + " %");
            }
            // Checked at every update, so the bar speeds up from the moment the SDK is ready. If
            // it is ready from the beginning, 15 s shrink to about 4.3 s.
            if (sdk::Sdk::IsSdkReady()) _loadTween.SetSpeed(ReadySpeed);
        })
        .OnComplete([this, callback] { OnLoadingDone(callback); });
}

// The callback runs before the ad positions are built, so ad requests made inside it find no
// banner, interstitial or reward position yet. Init comes before ShowOpenAd and makes sure the
// configuration has been read.
void QSDKManager::OnLoadingDone(const sdk::Action& callback) {
    if (callback) callback();
    ads_.Init();
    ads_.ShowOpenAd(nullptr);
    sdk::Sdk::OnGameEnter();
    if (hooks_.initDevPanel) hooks_.initDevPanel();
    if (hooks_.buryPoint) {
        // An unset netGainSwitch counts as false.
        hooks_.buryPoint->AdUser(hooks_.netGainSwitch && hooks_.netGainSwitch());
    } else {
        engine::Log::Warning("SDK>>>>no analytics catalogue wired; the kind of user is not reported");
    }
}

bool QSDKManager::IsSdkReady() {
    return mgr_.IsSdkReady();
}
bool QSDKManager::IsRateOpen() {
    return sdk::SdkAb::IsRateOpen(mgr_);
}
bool QSDKManager::IsFunOpen() {
    return sdk::SdkAb::IsFunOpen(mgr_);
}
bool QSDKManager::IsUpdateUser() {
    return mgr_.IsUpdateUser();
}

// The listener is filed under the server name current at this moment, and removal uses the name
// current then. QAds sets that name when it reads its configuration, so add and remove should both
// come after OnGameInit.
void QSDKManager::AddAbListener(const sdk::bridge::AbAction& action) {
    mgr_.AddAbListener(ServerIdName(), action);
}
void QSDKManager::RemoveAbListener(const sdk::bridge::AbAction& action) {
    mgr_.RemoveAbListener(ServerIdName(), action);
}

void QSDKManager::Jump2Email(const std::string& email) {
    mgr_.Jump2Email(email);
}
void QSDKManager::Jump2PrivacyCenter(const std::string& url) {
    mgr_.Jump2PrivacyCenter(url);
}
void QSDKManager::Jump2TermsUse(const std::string& url) {
    mgr_.Jump2TermsUseCenter(url);
}
void QSDKManager::Jump2GpMark() {
    mgr_.Jump2GpMark();
}
void QSDKManager::Jump2FbPage() {
    mgr_.Jump2FbPage();
}

// Any src other than Src513 is sent as a 512 event. The log shows an absent value as empty
// brackets, while the track receives the optionals themselves and can tell absent from empty.
void QSDKManager::Commit(int src, const std::string& name, const std::optional<std::string>& value1,
                         const std::optional<std::string>& value2, const sdk::analy::TrackParams& param) {
    std::string text = std::string(src == sdk::analy::Track::Src513 ? "SDK>>>>发送513埋点事件:"
                                                                    : "SDK>>>>发送512埋点事件:") +
                       name + "  ***参数1:[" + value1.value_or("") + "]  ***参数2:[" + value2.value_or("") +
                       "]";
    for (const auto& [key, value] : param) text += "\n额外参数Key:" + key + "***额外参数Value:" + value;
    auto track = src == sdk::analy::Track::Src513 ? sdk::analy::SdkTrack::Track513(name, value1, value2)
                                                  : sdk::analy::SdkTrack::Track512(name, value1, value2);
    track.Put(param);
    track.Commit(mgr_);
    engine::Log::Info("SDK>>>>" + text);
}

void QSDKManager::Track512Commit(const std::string& name, const std::optional<std::string>& value1,
                                 const std::optional<std::string>& value2,
                                 const sdk::analy::TrackParams& param) {
    Commit(sdk::analy::Track::Src512, name, value1, value2, param);
}

// Each call first logs a reminder to check that the event is really specified as 513, then sends
// it the same way as a 512 event.
void QSDKManager::Track513Commit(const std::string& name, const std::optional<std::string>& value1,
                                 const std::optional<std::string>& value2,
                                 const sdk::analy::TrackParams& param) {
    engine::Log::Info(
        "<color=green>SDK>>>>513事件为特殊事件，请确认文档中是否有标明此埋点为513，否则需要改为调用512</"
        "color>");
    Commit(sdk::analy::Track::Src513, name, value1, value2, param);
}

void QSDKManager::OnUIShow(RewardAdsType type, const sdk::ad::AdEvent* adEvent) {
    ads_.OnUIShow(type, adEvent);
}
void QSDKManager::OnUIShow(FullAdsType type, const sdk::ad::AdEvent* adEvent) {
    ads_.OnUIShow(type, adEvent);
}

// The actions are moved on to QAds, which decides whether and when they run; nothing is kept here.
void QSDKManager::OnAdClick(RewardAdsType type, sdk::Action rewardAction, sdk::Action failAction,
                            const sdk::ad::AdEvent* adEvent) {
    ads_.OnAdClick(type, std::move(rewardAction), std::move(failAction), adEvent);
}

void QSDKManager::OnAdClick(FullAdsType type, sdk::Action rewardAction, sdk::Action failAction,
                            const sdk::ad::AdEvent* adEvent) {
    ads_.OnAdClick(type, std::move(rewardAction), std::move(failAction), adEvent);
}

void QSDKManager::CheckShare() {
    share_.CheckShare();
}
void QSDKManager::EnterShare(int from) {
    share_.EnterShare(from);
}
void QSDKManager::SetShareAppSwitch(bool open) {
    share_.SetShareAppSwitch(open);
}
// Share listeners are compared by handle, so removal needs the same handle that was added, not a
// new one around an equal function.
void QSDKManager::AddShareListener(const sdk::bridge::interf::ShareAction& action) {
    share_.AddListener(action);
}
void QSDKManager::RemoveShareListener(const sdk::bridge::interf::ShareAction& action) {
    share_.RemoveListener(action);
}

}  // namespace QGF
