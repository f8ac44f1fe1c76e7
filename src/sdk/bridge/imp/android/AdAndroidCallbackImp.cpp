/*
 * Moves ad events of one position from the Java thread to the main thread and settles the caller's
 * pending actions there. OnJavaEvent logs the event and records its type, then queues
 * OnMainThread, so the actions are run and cleared there without a lock. Reward, close and fail
 * each use up both actions; click and show leave them in place.
 */
#include "sdk/bridge/imp/android/AdAndroidCallbackImp.h"

#include <sstream>
#include <thread>

#include "sdk/SdkLog.h"
#include "sdk/bridge/Mgr.h"

namespace sdk::bridge::imp::android {

std::shared_ptr<AdAndroidCallbackImp> AdAndroidCallbackImp::Create(const JniContext& ctx, engine::Loom& loom,
                                                                   Mgr& mgr, int position) {
    return Publish(std::shared_ptr<AdAndroidCallbackImp>(new AdAndroidCallbackImp(ctx, loom, mgr, position)),
                   JavaClass);
}

void AdAndroidCallbackImp::OnJavaEvent(AdType type, int position) {
    if (position != Position) return;
    const std::string at = Text(position);
    switch (type) {
        case AdType::AdReward:
            SdkLog::Log("--OnRewarded," + at);
            break;
        case AdType::AdClose:
            SdkLog::Log("--OnAdClosed," + at);
            break;
        case AdType::AdFail:
            SdkLog::Log("--OnAdFail," + at);
            break;
        case AdType::AdClick:
            SdkLog::Log("--OnAdClick," + at);
            break;
        case AdType::AdShow: {
            std::ostringstream thread;
            thread << std::this_thread::get_id();
            SdkLog::Log("--OnAdShow," + at + "--thread:" + thread.str());
            break;
        }
    }
    _adType = type;
    // The type is captured by value: _adType may already hold a later event when the queued work
    // runs.
    HandOff([type](AdAndroidCallbackImp& self) { self.OnMainThread(type); });
}

void AdAndroidCallbackImp::OnMainThread(AdType type) {
    // Taken out first: the action may start the next ad on this position.
    auto take = [this] {
        std::pair<sdk::Action, sdk::Action> both{std::move(Action), std::move(FailAction)};
        // A moved-from std::function has an unspecified value, so both are emptied explicitly.
        Action = nullptr;
        FailAction = nullptr;
        return both;
    };
    switch (type) {
        case AdType::AdReward: {
            const bool reward = IsReward;
            auto [success, fail] = take();
            if (reward && success) success();
            break;
        }
        // With IsReward false the close runs success; with IsReward true it only empties both
        // actions. A reward video that sent its reward first finds them already empty here.
        case AdType::AdClose: {
            const bool reward = IsReward;
            auto [success, fail] = take();
            if (!reward && success) success();
            break;
        }
        case AdType::AdFail: {
            auto [success, fail] = take();
            if (fail) fail();
            break;
        }
        case AdType::AdClick:
        case AdType::AdShow:
            break;
    }
    mgr_.PostAdListener(Position, type);
}

}  // namespace sdk::bridge::imp::android
