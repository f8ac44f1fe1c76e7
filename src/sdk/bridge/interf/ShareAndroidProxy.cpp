/*
 * Forwards the share calls to a Java object by method name and JNI signature. OnGameInit must run
 * first, because it binds the native callbacks and fetches the global reference that the other
 * methods use.
 */
#include "sdk/bridge/interf/ShareAndroidProxy.h"

#include "engine/Log.h"
#include "sdk/bridge/imp/android/Natives.h"
#include "sdk/bridge/imp/android/ShareAndroidCallbackImpl.h"

namespace sdk::bridge::interf {

using namespace imp::android;

// A global reference is not released by the garbage collector's own work, so it has to be deleted
// here.
ShareAndroidProxy::~ShareAndroidProxy() {
    if (!_androidJavaObject) return;
    if (JNIEnv* env = Env(ctx_)) env->DeleteGlobalRef(_androidJavaObject);
}

void ShareAndroidProxy::OnGameInit() {
    JNIEnv* env = Env(ctx_);
    // The natives are bound before the module is fetched; if binding fails, the reference stays
    // null.
    if (!env || !RegisterShareNatives(env, ctx_)) {
        engine::Log::Warning("裂变--the share module's callback class is missing; share is off");
        return;
    }
    _androidJavaObject = FetchEntryObject(env, ctx_, EntryClass);
    if (!_androidJavaObject) engine::Log::Warning("裂变--the share module is not available; share is off");
}

void ShareAndroidProxy::CheckShare() {
    CallVoid(Env(ctx_), _androidJavaObject, "CheckShare", "()V");
}

void ShareAndroidProxy::EnterShare(int from) {
    CallVoid(Env(ctx_), _androidJavaObject, "EnterShare", "(I)V", jint{from});
}

void ShareAndroidProxy::SetShareAppSwitch(bool open) {
    CallVoid(Env(ctx_), _androidJavaObject, "SetShareAppSwitch", "(Z)V",
             jboolean(open ? JNI_TRUE : JNI_FALSE));
}

void ShareAndroidProxy::AddFissionAppListener(ShareCallback action) {
    if (!_androidJavaObject) return;
    auto callback = ShareAndroidCallbackImpl::Create(ctx_, loom_, std::move(action));
    // Kept in the vector so that the callback object outlives this function and later Java events
    // still find it.
    callbacks_.push_back(callback);
    CallVoid(Env(ctx_), _androidJavaObject, "AddFissionAppListener",
             "(Lcom/connect/share/interf/IShareCallback;)V", callback->JavaObject());
}

}  // namespace sdk::bridge::interf
