/*
 * Takes an A/B update for one server name from the Java side to the manager: the Java thread
 * records the cache flag, and queued work posts the update on the main thread.
 */
#include "sdk/bridge/imp/android/AbAndroidCallbackImp.h"

#include "sdk/bridge/Mgr.h"

namespace sdk::bridge::imp::android {

std::shared_ptr<AbAndroidCallbackImp> AbAndroidCallbackImp::Create(const JniContext& ctx, engine::Loom& loom,
                                                                   Mgr& mgr, std::string abName) {
    // A plain new, since make_shared cannot reach the private constructor.
    return Publish(
        std::shared_ptr<AbAndroidCallbackImp>(new AbAndroidCallbackImp(ctx, loom, mgr, std::move(abName))),
        JavaClass);
}

void AbAndroidCallbackImp::OnJavaAbSuccess(const std::string& abName, bool isCache) {
    _isCache = isCache;
    if (abName != _abName) return;
    HandOff([isCache](AbAndroidCallbackImp& self) { self.mgr_.PostAbListener(self._abName, isCache); });
}

}  // namespace sdk::bridge::imp::android
