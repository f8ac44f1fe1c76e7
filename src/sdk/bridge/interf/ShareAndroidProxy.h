#pragma once
#include <memory>
#include <vector>

#include "engine/Loom.h"
#include "sdk/bridge/imp/android/Jni.h"
#include "sdk/bridge/interf/IShare.h"

namespace sdk::bridge::imp::android {
class ShareAndroidCallbackImpl;
}

namespace sdk::bridge::interf {

// The native share module (the static field "sInstance" of com.connect.share.ShareMgr). A
// module that is missing or fails to start is logged and every call is skipped.
class ShareAndroidProxy final : public IShare {
  public:
    static constexpr const char* EntryClass = "com/connect/share/ShareMgr";

    ShareAndroidProxy(imp::android::JniContext ctx, engine::Loom& loom) : ctx_(ctx), loom_(loom) {}
    ~ShareAndroidProxy() override;

    void OnGameInit() override;
    void CheckShare() override;
    void EnterShare(int from) override;
    void SetShareAppSwitch(bool open) override;
    void AddFissionAppListener(ShareCallback action) override;

  private:
    imp::android::JniContext ctx_;
    engine::Loom& loom_;
    jobject _androidJavaObject = nullptr;  // global reference
    std::vector<std::shared_ptr<imp::android::ShareAndroidCallbackImpl>> callbacks_;
};

}  // namespace sdk::bridge::interf
