/*
 * Reaches two Java objects through static fields of the host class: the activity, which yields the
 * vibrator service, and the crash reporter. The constructor looks the service up once and keeps a
 * global reference that the destructor frees. The vibration methods then resolve their Java method
 * by name on each call, so a vibrator class lacking one of them still serves the others.
 */
#include "sdk/bridge/imp/android/AndroidDevice.h"

#include <vector>

#include "engine/Log.h"

namespace sdk::bridge::imp::android {
namespace {

// A static object field of the host class, as a local reference; null (logged) when unset.
jobject HostField(JNIEnv* env, const JniContext& ctx, const char* name, const char* type) {
    jclass cls = FindClass(env, ctx, kGameHostClass);
    if (!cls) return nullptr;
    jfieldID field = env->GetStaticFieldID(cls, name, type);
    jobject value = field ? env->GetStaticObjectField(cls, field) : nullptr;
    env->DeleteLocalRef(cls);
    // A missing field raises NoSuchFieldError, while one never assigned just reads as null; both
    // end here.
    if (ClearException(env, std::string(kGameHostClass) + "." + name) || !value) {
        engine::Log::Error(std::string("JNI: ") + kGameHostClass + "." + name + " is not set");
        return nullptr;
    }
    return value;
}

jobject VibratorService(JNIEnv* env, const JniContext& ctx) {
    jobject activity = HostField(env, ctx, "currentActivity", "Ljava/lang/Object;");
    if (!activity) return nullptr;
    jclass cls = env->GetObjectClass(activity);
    jmethodID getService =
        env->GetMethodID(cls, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    env->DeleteLocalRef(cls);
    jobject service = nullptr;
    if (getService) {
        JString name(env, "vibrator");
        service = env->CallObjectMethod(activity, getService, name.get());
    }
    env->DeleteLocalRef(activity);
    if (ClearException(env, "getSystemService(\"vibrator\")") || !service) {
        engine::Log::Error("JNI: the activity has no vibrator service");
        return nullptr;
    }
    // A local reference dies when the native call returns to Java, so an object kept in a member
    // needs a global one.
    jobject global = env->NewGlobalRef(service);
    env->DeleteLocalRef(service);
    return global;
}

bool HasMethod(JNIEnv* env, jobject object, const char* name, const char* signature) {
    jclass cls = env->GetObjectClass(object);
    jmethodID method = env->GetMethodID(cls, name, signature);
    env->DeleteLocalRef(cls);
    // GetMethodID throws when the method is missing. That is an ordinary answer here, so the
    // exception is cleared without a log line.
    if (!method) env->ExceptionClear();
    return method != nullptr;
}

}  // namespace

AndroidVibration::AndroidVibration(JniContext ctx) : ctx_(ctx) {
    if (JNIEnv* env = Env(ctx_)) vibrator_ = VibratorService(env, ctx_);
}

AndroidVibration::~AndroidVibration() {
    if (!vibrator_) return;
    if (JNIEnv* env = Env(ctx_)) env->DeleteGlobalRef(vibrator_);
}

void AndroidVibration::Vibrate() {
    JNIEnv* env = Env(ctx_);
    // HasMethod uses both without a check, unlike CallVoid, which tolerates null.
    if (!env || !vibrator_) return;
    // Vibrators that only take lengths get the usual one.
    if (HasMethod(env, vibrator_, "vibrate", "()V"))
        CallVoid(env, vibrator_, "vibrate", "()V");
    else
        Vibrate(kDefaultMilliseconds);
}

void AndroidVibration::Vibrate(long milliseconds) {
    CallVoid(Env(ctx_), vibrator_, "vibrate", "(J)V", static_cast<jlong>(milliseconds));
}

void AndroidVibration::Vibrate(std::span<const long> pattern, int repeat) {
    JNIEnv* env = Env(ctx_);
    if (!env || !vibrator_) return;
    // long has 32 bits on 32-bit Android while jlong has 64, so the values are converted one by
    // one.
    std::vector<jlong> values(pattern.begin(), pattern.end());
    jlongArray array = env->NewLongArray(static_cast<jsize>(values.size()));
    // A null array comes with a pending OutOfMemoryError, which must be cleared before further JNI
    // calls.
    if (!array) {
        ClearException(env, "vibration pattern");
        return;
    }
    env->SetLongArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    CallVoid(env, vibrator_, "vibrate", "([JI)V", static_cast<jobject>(array), static_cast<jint>(repeat));
    env->DeleteLocalRef(array);
}

void AndroidVibration::Cancel() {
    CallVoid(Env(ctx_), vibrator_, "cancel", "()V");
}

bool StartCrashReporter(const JniContext& ctx, const std::string& appId) {
    JNIEnv* env = Env(ctx);
    if (!env) return false;
    jobject reporter = HostField(env, ctx, "crashReporter", "Lcom/blockpath/bridge/GameHost$CrashReporter;");
    if (!reporter) return false;
    JString id(env, appId);
    CallVoid(env, reporter, "start", "(Ljava/lang/String;)V", static_cast<jobject>(id.get()));
    env->DeleteLocalRef(reporter);
    // True means the reporter was found and called; an exception thrown by start is logged by
    // CallVoid and does not change the answer.
    return true;
}

}  // namespace sdk::bridge::imp::android
