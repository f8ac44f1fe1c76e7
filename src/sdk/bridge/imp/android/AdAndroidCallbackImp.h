#pragma once
#include <atomic>

#include "sdk/bridge/AdType.h"
#include "sdk/bridge/imp/android/JavaCallback.h"

namespace sdk::bridge {
class Mgr;
}

namespace sdk::bridge::imp::android {

// The ad callback of one position, reused for every call on it. The main thread runs the
// caller's action for the event and then posts it to the position's listeners: a reward video
// pays on the reward event, an interstitial continues on the close event, a failure runs the
// failure action; each at most once.
class AdAndroidCallbackImp final : public JavaCallback<AdAndroidCallbackImp> {
  public:
    static constexpr const char* JavaClass = "com/blockpath/bridge/AdCallback";

    static std::shared_ptr<AdAndroidCallbackImp> Create(const JniContext& ctx, engine::Loom& loom, Mgr& mgr,
                                                        int position);

    // Java thread: events for another position are ignored.
    void OnJavaEvent(AdType type, int position);
    // Main thread.
    void OnMainThread(AdType type);

    // Main-thread state, set by the proxy before each call.
    sdk::Action Action;
    sdk::Action FailAction;
    bool IsReward = false;
    const int Position;
    std::atomic<AdType> _adType{AdType::AdShow};  // the last event received

  private:
    AdAndroidCallbackImp(const JniContext& ctx, engine::Loom& loom, Mgr& mgr, int position)
        : JavaCallback(ctx, loom), Position(position), mgr_(mgr) {}

    Mgr& mgr_;
};

}  // namespace sdk::bridge::imp::android
