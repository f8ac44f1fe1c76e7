#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/interf/ShareMgr.h"
#if BP_HAS_JNI
#include "sdk/bridge/imp/android/Jni.h"
#endif

class PrefStore;
class ShakeVibration;
class Vibration;

namespace engine {
class Loom;
class Node;
class TweenManager;
}  // namespace engine

namespace app {

// What the platform gives the game, behind the interfaces the desktop fills too: the
// vibrator (Vibration::Instance), the native SDK bridge and share module, and the device's
// crash reporter. On an Android host (a Java VM the platform entry hands over) they are the
// Java ones; otherwise the desktop's: the board shake, the bridge's fixed answers, the
// clipboard share, and no device crash reporter (the engine's signal handler writes the
// desktop's crash reports).
class PlatformServices {
  public:
    struct Desktop {
        engine::TweenManager& tweens;  // the board shake, silenced by the "Shake" switch
        const PrefStore& prefs;
        sdk::bridge::interf::ShareMgr::NativeFactory share;  // the clipboard share
    };

    explicit PlatformServices(Desktop desktop);
#if BP_HAS_JNI
    using JniHost = sdk::bridge::imp::android::JniContext;
    // With a host the Java services are chosen; the loom takes their callbacks to the main thread.
    PlatformServices(Desktop desktop, std::optional<JniHost> host, engine::Loom& loom);
#endif
#ifdef __ANDROID__
    // The app's Java VM and class loader, from the activity the game runs in.
    static std::optional<JniHost> AndroidHost();
#endif
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    bool OnAndroidHost() const;
    Vibration& GetVibration() const {
        return *vibration_;
    }
    // The node the desktop's shake moves; a device vibrator ignores it.
    void SetShakeTarget(engine::Node* target);

    // Empty where the platform has none (the desktop's bridge answers on its own).
    sdk::bridge::Mgr::NativeFactory Bridge() const;
    sdk::bridge::interf::ShareMgr::NativeFactory Share() const;
    std::function<bool(const std::string& appId)> CrashReporter() const;

  private:
    Desktop desktop_;
    std::unique_ptr<Vibration> vibration_;
    ShakeVibration* shake_ = nullptr;  // the desktop's vibration, when it is the one
#if BP_HAS_JNI
    std::optional<JniHost> host_;
    engine::Loom* loom_ = nullptr;
#endif
};

}  // namespace app
