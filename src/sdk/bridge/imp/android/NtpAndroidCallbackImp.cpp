/*
 * Carries a Java notification without arguments over to a stored action, which may be empty and is
 * then skipped.
 */
#include "sdk/bridge/imp/android/NtpAndroidCallbackImp.h"

namespace sdk::bridge::imp::android {

std::shared_ptr<NtpAndroidCallbackImp> NtpAndroidCallbackImp::Create(const JniContext& ctx,
                                                                     engine::Loom& loom, sdk::Action action) {
    return Publish(
        std::shared_ptr<NtpAndroidCallbackImp>(new NtpAndroidCallbackImp(ctx, loom, std::move(action))),
        JavaClass);
}

void NtpAndroidCallbackImp::OnJavaNtpGet() {
    // The lambda works on the self it is handed and does not capture this.
    HandOff([](NtpAndroidCallbackImp& self) {
        if (self._action) self._action();
    });
}

}  // namespace sdk::bridge::imp::android
