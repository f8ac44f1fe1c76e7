#pragma once
#include <atomic>
#include <string>

#include "sdk/bridge/imp/android/JavaCallback.h"

namespace sdk::bridge {
class Mgr;
}

namespace sdk::bridge::imp::android {

// The one Java A/B listener of a server name; its updates reach Mgr::PostAbListener on the
// main thread.
class AbAndroidCallbackImp final : public JavaCallback<AbAndroidCallbackImp> {
  public:
    static constexpr const char* JavaClass = "com/blockpath/bridge/AbCallback";

    static std::shared_ptr<AbAndroidCallbackImp> Create(const JniContext& ctx, engine::Loom& loom, Mgr& mgr,
                                                        std::string abName);

    // Java thread.
    void OnJavaAbSuccess(const std::string& abName, bool isCache);

    const std::string _abName;
    std::atomic<bool> _isCache{false};

  private:
    AbAndroidCallbackImp(const JniContext& ctx, engine::Loom& loom, Mgr& mgr, std::string abName)
        : JavaCallback(ctx, loom), _abName(std::move(abName)), mgr_(mgr) {}

    Mgr& mgr_;
};

}  // namespace sdk::bridge::imp::android
