/*
 * Connects the native methods of the Java callback classes to C++ objects. Each entry point
 * receives a handle, looks it up in the HandleTable of its class and forwards the arguments to the
 * object found, after turning JNI types into C++ ones. The two public functions bind the entry
 * points by method name and signature through the Register template, and Java can reach an entry
 * point only after its class has been bound.
 */
#include "sdk/bridge/imp/android/Natives.h"

#include "engine/Log.h"
#include "sdk/bridge/imp/android/AbAndroidCallbackImp.h"
#include "sdk/bridge/imp/android/AdAndroidCallbackImp.h"
#include "sdk/bridge/imp/android/NtpAndroidCallbackImp.h"
#include "sdk/bridge/imp/android/ShareAndroidCallbackImpl.h"

namespace sdk::bridge::imp::android {

namespace {

// Entry points called by Java on the SDK's threads; an id of an object that is gone is ignored.
void JNICALL AdEvent(JNIEnv*, jclass, jlong handle, jint type, jint position) {
    // Checked before the cast, so OnJavaEvent never receives a number outside the range from
    // AdShow to AdClick, both ends included.
    if (type < static_cast<jint>(AdType::AdShow) || type > static_cast<jint>(AdType::AdClick)) {
        engine::Log::Error("JNI: unknown ad event " + std::to_string(type));
        return;
    }
    if (auto callback = HandleTable<AdAndroidCallbackImp>::Find(handle)) {
        callback->OnJavaEvent(static_cast<AdType>(type), position);
    }
}

// The jstring is a local reference that is valid only during this call, so its text is converted
// to a C++ string before it is passed on.
void JNICALL AbSuccess(JNIEnv* env, jclass, jlong handle, jstring abName, jboolean isCache) {
    if (auto callback = HandleTable<AbAndroidCallbackImp>::Find(handle)) {
        callback->OnJavaAbSuccess(ToString(env, abName), isCache == JNI_TRUE);
    }
}

void JNICALL NtpGet(JNIEnv*, jclass, jlong handle) {
    if (auto callback = HandleTable<NtpAndroidCallbackImp>::Find(handle)) callback->OnJavaNtpGet();
}

void JNICALL ShareReward(JNIEnv*, jclass, jlong handle, jint rewardType, jdouble rewardVal) {
    if (auto callback = HandleTable<ShareAndroidCallbackImpl>::Find(handle)) {
        callback->ShowFissionRewardAnimation(rewardType, rewardVal);
    }
}

void JNICALL ShareIcon(JNIEnv*, jclass, jlong handle, jint animType) {
    if (auto callback = HandleTable<ShareAndroidCallbackImpl>::Find(handle))
        callback->ShowIconAnimation(animType);
}

void JNICALL ShareState(JNIEnv*, jclass, jlong handle, jboolean fission, jboolean cross, jdouble balance) {
    if (auto callback = HandleTable<ShareAndroidCallbackImpl>::Find(handle)) {
        callback->OnFissionSwitchStateChange(fission == JNI_TRUE, cross == JNI_TRUE, balance);
    }
}

// N is deduced from the array, so the count given to JNI always matches the table.
template <size_t N>
bool Register(JNIEnv* env, const JniContext& ctx, const char* className,
              const JNINativeMethod (&methods)[N]) {
    jclass cls = FindClass(env, ctx, className);
    if (!cls) return false;
    const bool ok = env->RegisterNatives(cls, methods, static_cast<jint>(N)) == JNI_OK;
    env->DeleteLocalRef(cls);
    // ClearException comes first in the condition so that it runs even when ok is false: a failed
    // RegisterNatives can leave a Java exception pending, and most JNI calls are not allowed until
    // it is cleared.
    if (ClearException(env, std::string("binding the natives of ") + className) || !ok) return false;
    return true;
}

// JNINativeMethod takes non-const strings in older headers.
char* S(const char* text) {
    return const_cast<char*>(text);
}

}  // namespace

bool RegisterBridgeNatives(JNIEnv* env, const JniContext& ctx) {
    const JNINativeMethod ad[] = {{S("onEvent"), S("(JII)V"), reinterpret_cast<void*>(&AdEvent)}};
    const JNINativeMethod ab[] = {
        {S("onAbSuccess"), S("(JLjava/lang/String;Z)V"), reinterpret_cast<void*>(&AbSuccess)}};
    const JNINativeMethod ntp[] = {{S("onNtpGet"), S("(J)V"), reinterpret_cast<void*>(&NtpGet)}};
    // Stops at the first class that cannot be bound; the classes before it stay bound.
    return Register(env, ctx, AdAndroidCallbackImp::JavaClass, ad) &&
           Register(env, ctx, AbAndroidCallbackImp::JavaClass, ab) &&
           Register(env, ctx, NtpAndroidCallbackImp::JavaClass, ntp);
}

bool RegisterShareNatives(JNIEnv* env, const JniContext& ctx) {
    const JNINativeMethod share[] = {
        {S("onRewardAnimation"), S("(JID)V"), reinterpret_cast<void*>(&ShareReward)},
        {S("onIconAnimation"), S("(JI)V"), reinterpret_cast<void*>(&ShareIcon)},
        {S("onStateChange"), S("(JZZD)V"), reinterpret_cast<void*>(&ShareState)},
    };
    return Register(env, ctx, ShareAndroidCallbackImpl::JavaClass, share);
}

}  // namespace sdk::bridge::imp::android
