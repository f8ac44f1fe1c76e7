/*
 * Chooses between the desktop's services and the Android app's Java ones, and hands the choice out
 * as factories. The desktop's shake is set up first in every case; a host given to the second
 * constructor then replaces it. After that `host_` decides what Bridge, Share and CrashReporter
 * return, and `shake_` is non-null only while the desktop's vibration is in use. Builds without
 * JNI contain just the desktop path.
 */
#include "app/PlatformServices.h"

#include "engine/Log.h"
#include "foundation/Vibration.h"
#if BP_HAS_JNI
#include "sdk/bridge/imp/android/AndroidDevice.h"
#include "sdk/bridge/interf/ShareAndroidProxy.h"
#include "sdk/bridge/proxy/AndroidProxy.h"
#endif
#ifdef __ANDROID__
#include <SDL_system.h>
#endif

#if defined(__ANDROID__) && !BP_HAS_JNI
#error "the Android build needs the Java bridges (jni.h)"
#endif

namespace app {

// The raw pointer is taken before ownership moves, because `vibration_` knows only the base type
// while SetShakeTarget needs the derived one.
PlatformServices::PlatformServices(Desktop desktop) : desktop_(std::move(desktop)) {
    auto shake = std::make_unique<ShakeVibration>(desktop_.tweens, desktop_.prefs);
    shake_ = shake.get();
    vibration_ = std::move(shake);
    Vibration::Instance = vibration_.get();
}

#if BP_HAS_JNI
// Delegates first, so without a host the object is already complete with the desktop's services
// and can return at once.
PlatformServices::PlatformServices(Desktop desktop, std::optional<JniHost> host, engine::Loom& loom)
    : PlatformServices(std::move(desktop)) {
    if (!host) return;
    host_ = host;
    loom_ = &loom;
    engine::Log::Info(
        "platform: an Android host; the vibrator, SDK, share module and crash reporter are the app's");
    // Cleared first, because the assignment below destroys the shake it points to.
    shake_ = nullptr;
    vibration_ = std::make_unique<sdk::bridge::imp::android::AndroidVibration>(*host_);
    Vibration::Instance = vibration_.get();
}
#endif

#ifdef __ANDROID__
// Not built on this machine: it needs the NDK and SDL's Android glue.
std::optional<PlatformServices::JniHost> PlatformServices::AndroidHost() {
    // SDL hands out the activity as a local reference, which is why the paths below delete it.
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    JavaVM* vm = nullptr;
    if (!env || !activity || env->GetJavaVM(&vm) != JNI_OK) {
        engine::Log::Error("platform: no Java VM from the activity; running on the desktop's services");
        if (activity) env->DeleteLocalRef(activity);
        return std::nullopt;
    }
    // Threads the game attaches see only the system class loader; the app's classes need its own.
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getLoader = env->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(activity, getLoader) : nullptr;
    // A local reference is valid only on this thread and for a limited time, so the loader is
    // promoted to a global one that other threads can use. If no loader was obtained, the host is
    // still returned, with a null loader.
    JniHost host{vm, loader ? env->NewGlobalRef(loader) : nullptr};
    if (loader) env->DeleteLocalRef(loader);
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(activity);
    return host;
}
#endif

PlatformServices::~PlatformServices() {
    // Leaves Instance alone if someone else has since put another vibration there.
    if (Vibration::Instance == vibration_.get()) Vibration::Instance = nullptr;
}

bool PlatformServices::OnAndroidHost() const {
#if BP_HAS_JNI
    return host_.has_value();
#else
    return false;
#endif
}

void PlatformServices::SetShakeTarget(engine::Node* target) {
    // With the Java vibrator in use `shake_` is null and the target is ignored.
    if (shake_) shake_->SetTarget(target);
}

// The factory copies the host and the loom pointer, so it can be called after this object is gone,
// as long as the loom is still alive.
sdk::bridge::Mgr::NativeFactory PlatformServices::Bridge() const {
#if BP_HAS_JNI
    if (host_)
        return [ctx = *host_,
                loom = loom_](sdk::bridge::Mgr& mgr) -> std::unique_ptr<sdk::bridge::interf::IBridge> {
            return std::make_unique<sdk::bridge::proxy::AndroidProxy>(mgr, ctx, *loom);
        };
#endif
    return {};
}

sdk::bridge::interf::ShareMgr::NativeFactory PlatformServices::Share() const {
#if BP_HAS_JNI
    if (host_)
        return [ctx = *host_, loom = loom_]() -> std::unique_ptr<sdk::bridge::interf::IShare> {
            return std::make_unique<sdk::bridge::interf::ShareAndroidProxy>(ctx, *loom);
        };
#endif
    // Unlike the bridge and the crash reporter, sharing falls back to the factory the desktop
    // supplied.
    return desktop_.share;
}

// An empty function means there is no reporter, so callers must test it before calling.
std::function<bool(const std::string&)> PlatformServices::CrashReporter() const {
#if BP_HAS_JNI
    if (host_)
        return [ctx = *host_](const std::string& appId) {
            return sdk::bridge::imp::android::StartCrashReporter(ctx, appId);
        };
#endif
    return {};
}

}  // namespace app
