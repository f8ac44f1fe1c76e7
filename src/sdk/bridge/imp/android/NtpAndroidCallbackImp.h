#pragma once
#include "sdk/Listener.h"
#include "sdk/bridge/imp/android/JavaCallback.h"

namespace sdk::bridge::imp::android {

// Runs its action on the main thread when the SDK has the network time.
class NtpAndroidCallbackImp final : public JavaCallback<NtpAndroidCallbackImp> {
  public:
    static constexpr const char* JavaClass = "com/blockpath/bridge/NtpCallback";

    static std::shared_ptr<NtpAndroidCallbackImp> Create(const JniContext& ctx, engine::Loom& loom,
                                                         sdk::Action action);

    // Java thread.
    void OnJavaNtpGet();

  private:
    NtpAndroidCallbackImp(const JniContext& ctx, engine::Loom& loom, sdk::Action action)
        : JavaCallback(ctx, loom), _action(std::move(action)) {}

    sdk::Action _action;
};

}  // namespace sdk::bridge::imp::android
