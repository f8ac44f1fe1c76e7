#pragma once
#include <jni.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace sdk::bridge::imp::android {

// How native code reaches Java: the VM, and optionally the app's class loader (threads
// attached from native code only see the system class loader, which lacks the app's classes).
struct JniContext {
    JavaVM* vm = nullptr;
    jobject classLoader = nullptr;  // global reference, or null to use FindClass
};

// The calling thread's environment, attaching the thread when needed; null without a VM.
JNIEnv* Env(const JniContext& ctx);

// A class by its slashed name ("com/quorvin/bridge/QuorvinBridge"), as a local reference;
// null (logged, no pending exception) when it cannot be found.
jclass FindClass(JNIEnv* env, const JniContext& ctx, const char* name);

// Clears a pending Java exception; answers whether there was one (logged with `what`).
bool ClearException(JNIEnv* env, const std::string& what);

std::string ToString(JNIEnv* env, jstring text);

// A local Java string for the length of one call.
class JString {
  public:
    JString(JNIEnv* env, const std::string& text) : env_(env), ref_(env->NewStringUTF(text.c_str())) {}
    ~JString() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    JString(const JString&) = delete;
    JString& operator=(const JString&) = delete;
    jstring get() const { return ref_; }

  private:
    JNIEnv* env_;
    jstring ref_;
};

inline jvalue J(jint v) {
    jvalue j;
    j.i = v;
    return j;
}
inline jvalue J(jboolean v) {
    jvalue j;
    j.z = v;
    return j;
}
inline jvalue J(jfloat v) {
    jvalue j;
    j.f = v;
    return j;
}
inline jvalue J(jlong v) {
    jvalue j;
    j.j = v;
    return j;
}
inline jvalue J(jobject v) {
    jvalue j;
    j.l = v;
    return j;
}

// Calls an instance method. A missing method or a Java exception is logged and cleared, and
// the call answers `fallback`. R: void, bool, int, int64_t or std::string.
template <class R, class... Args>
R CallMethod(JNIEnv* env, jobject object, const char* name, const char* signature, R fallback, Args... args) {
    const std::string what = std::string("Java call ") + name + signature;
    if (!env || !object) return fallback;
    jclass cls = env->GetObjectClass(object);
    jmethodID method = env->GetMethodID(cls, name, signature);
    env->DeleteLocalRef(cls);
    if (!method) {
        ClearException(env, what + " is missing");
        return fallback;
    }
    const jvalue values[sizeof...(Args) + 1] = {J(args)...};
    R result = fallback;
    if constexpr (std::is_same_v<R, bool>) {
        result = env->CallBooleanMethodA(object, method, values) == JNI_TRUE;
    } else if constexpr (std::is_same_v<R, int>) {
        result = env->CallIntMethodA(object, method, values);
    } else if constexpr (std::is_same_v<R, int64_t>) {
        result = env->CallLongMethodA(object, method, values);
    } else {
        static_assert(std::is_same_v<R, std::string>, "unsupported Java result type");
        auto text = static_cast<jstring>(env->CallObjectMethodA(object, method, values));
        if (!ClearException(env, what)) result = ToString(env, text);
        if (text) env->DeleteLocalRef(text);
        return result;
    }
    return ClearException(env, what) ? fallback : result;
}

template <class... Args>
void CallVoid(JNIEnv* env, jobject object, const char* name, const char* signature, Args... args) {
    const std::string what = std::string("Java call ") + name + signature;
    if (!env || !object) return;
    jclass cls = env->GetObjectClass(object);
    jmethodID method = env->GetMethodID(cls, name, signature);
    env->DeleteLocalRef(cls);
    if (!method) {
        ClearException(env, what + " is missing");
        return;
    }
    const jvalue values[sizeof...(Args) + 1] = {J(args)...};
    env->CallVoidMethodA(object, method, values);
    ClearException(env, what);
}

// Reads the static field "sInstance" of an entry class and calls its OnGameInit(); answers the
// object as a global reference, or null (logged) when any step fails.
jobject FetchEntryObject(JNIEnv* env, const JniContext& ctx, const char* className);

// Creates `new className(handle)` as a global reference (null, logged, on failure).
jobject NewHandleObject(JNIEnv* env, const JniContext& ctx, const char* className, jlong handle);

// Native objects that Java callbacks name by a number: Java may call back on any thread, even
// after the native object is gone, so it holds an id, never a pointer.
template <class T>
class HandleTable {
  public:
    static jlong Add(const std::shared_ptr<T>& object) {
        std::lock_guard lock(mutex_);
        const jlong id = ++next_;
        objects_[id] = object;
        return id;
    }
    static std::shared_ptr<T> Find(jlong id) {
        std::lock_guard lock(mutex_);
        auto it = objects_.find(id);
        return it == objects_.end() ? nullptr : it->second.lock();
    }
    static void Remove(jlong id) {
        std::lock_guard lock(mutex_);
        objects_.erase(id);
    }

  private:
    static inline std::mutex mutex_;
    static inline std::unordered_map<jlong, std::weak_ptr<T>> objects_;
    static inline jlong next_ = 0;
};

}  // namespace sdk::bridge::imp::android
