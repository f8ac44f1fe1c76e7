#pragma once
#include <mutex>

#include "sdk/bridge/imp/android/JavaCallback.h"
#include "sdk/bridge/interf/IShare.h"

namespace sdk::bridge::imp::android {

// The share module's callback. Each Java call stores its values and hands off; the main thread
// delivers all six stored values as they are when it runs, so a later callback of the same
// kind overwrites values an earlier hand-off has not delivered yet.
class ShareAndroidCallbackImpl final : public JavaCallback<ShareAndroidCallbackImpl> {
  public:
    static constexpr const char* JavaClass = "com/blockpath/bridge/ShareCallback";

    static std::shared_ptr<ShareAndroidCallbackImpl> Create(const JniContext& ctx, engine::Loom& loom,
                                                            interf::ShareCallback action);

    // Java thread.
    void ShowFissionRewardAnimation(int rewardType, double rewardVal);
    void ShowIconAnimation(int animType);
    void OnFissionSwitchStateChange(bool fissionSwitchOpen, bool crossSwitchOpen, double withdrawBalance);

  private:
    ShareAndroidCallbackImpl(const JniContext& ctx, engine::Loom& loom, interf::ShareCallback action)
        : JavaCallback(ctx, loom), action_(std::move(action)) {}

    void Deliver(interf::ShareType type);

    interf::ShareCallback action_;
    std::mutex mutex_;  // the stored values are written on Java threads, read on the main thread
    int _rewardType = 0;
    double _rewardVal = 0;
    int _animType = 0;
    bool _fissionSwitchOpen = false;
    bool _crossSwitchOpen = false;
    double _withdrawBalance = 0;
};

}  // namespace sdk::bridge::imp::android
