#pragma once
#include <jni.h>

#include <span>
#include <string>

#include "foundation/Vibration.h"
#include "sdk/bridge/imp/android/Jni.h"

namespace sdk::bridge::imp::android {

// The Java class through which the app hands the game its activity and crash reporter.
inline constexpr const char* kGameHostClass = "com/blockpath/bridge/GameHost";

// The phone's vibrator service, taken from the host activity when this is created. Every call
// is one Java call; a missing activity, service or method is logged and the call does nothing.
class AndroidVibration final : public Vibration {
  public:
    explicit AndroidVibration(JniContext ctx);
    ~AndroidVibration() override;
    AndroidVibration(const AndroidVibration&) = delete;
    AndroidVibration& operator=(const AndroidVibration&) = delete;

    bool Available() const { return vibrator_ != nullptr; }
    void Vibrate() override;
    void Vibrate(long milliseconds) override;
    void Vibrate(std::span<const long> pattern, int repeat) override;
    void Cancel() override;

  private:
    JniContext ctx_;
    jobject vibrator_ = nullptr;  // global reference
};

// Starts the crash reporter the app registered on the host class; false (logged) without one.
bool StartCrashReporter(const JniContext& ctx, const std::string& appId);

}  // namespace sdk::bridge::imp::android
