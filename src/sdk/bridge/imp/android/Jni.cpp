/*
 * Connects native threads to the Java VM and wraps the class, object and string work the bridge
 * needs. The other helpers take the environment that Env gives for the calling thread, and classes
 * are looked up through FindClass. ClearException follows the steps that may throw, because few
 * JNI functions may be called while an exception is pending. Objects meant to be kept are returned
 * as global references that the caller must delete.
 */
#include "sdk/bridge/imp/android/Jni.h"

#include <string>

#include "engine/Log.h"

namespace sdk::bridge::imp::android {

JNIEnv* Env(const JniContext& ctx) {
    if (!ctx.vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = ctx.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    // A thread the VM does not know yet, such as one started in native code, is attached here;
    // GetEnv alone would not give it an environment.
    if (state == JNI_EDETACHED &&
        ctx.vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        return env;
    }
    engine::Log::Error("JNI: this thread cannot reach the Java VM");
    return nullptr;
}

bool ClearException(JNIEnv* env, const std::string& what) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::Log::Error("JNI: " + what + " failed with a Java exception");
    return true;
}

std::string ToString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    // Copied out first, as the characters are invalid once released.
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

jclass FindClass(JNIEnv* env, const JniContext& ctx, const char* name) {
    if (!env) return nullptr;
    jclass cls = nullptr;
    if (ctx.classLoader) {
        // loadClass wants dots where JNI names have slashes: com/blockpath/bridge/AdCallback
        // becomes com.blockpath.bridge.AdCallback.
        std::string dotted(name);
        for (char& c : dotted) {
            if (c == '/') c = '.';
        }
        JString javaName(env, dotted);
        jclass loaderClass = env->GetObjectClass(ctx.classLoader);
        jmethodID loadClass =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        env->DeleteLocalRef(loaderClass);
        if (loadClass)
            cls = static_cast<jclass>(env->CallObjectMethod(ctx.classLoader, loadClass, javaName.get()));
    } else {
        cls = env->FindClass(name);
    }
    if (ClearException(env, std::string("looking up ") + name) || !cls) {
        engine::Log::Error(std::string("JNI: class ") + name + " is not available");
        return nullptr;
    }
    return cls;
}

jobject FetchEntryObject(JNIEnv* env, const JniContext& ctx, const char* className) {
    jclass cls = FindClass(env, ctx, className);
    if (!cls) return nullptr;
    const std::string type = std::string("L") + className + ";";
    // The field must be declared with the class's own type: for com/a/B the descriptor is
    // Lcom/a/B; and a field declared as a supertype is not found.
    jfieldID field = env->GetStaticFieldID(cls, "sInstance", type.c_str());
    jobject instance = field ? env->GetStaticObjectField(cls, field) : nullptr;
    env->DeleteLocalRef(cls);
    if (ClearException(env, std::string(className) + ".sInstance") || !instance) {
        engine::Log::Error(std::string("JNI: ") + className + ".sInstance is not set");
        return nullptr;
    }
    jobject global = env->NewGlobalRef(instance);
    env->DeleteLocalRef(instance);
    jclass objectClass = env->GetObjectClass(global);
    jmethodID onGameInit = env->GetMethodID(objectClass, "OnGameInit", "()V");
    env->DeleteLocalRef(objectClass);
    if (onGameInit) env->CallVoidMethod(global, onGameInit);
    if (ClearException(env, std::string(className) + ".OnGameInit") || !onGameInit) {
        // The reference is given back when OnGameInit is missing or throws, so a non-null result
        // has completed OnGameInit.
        env->DeleteGlobalRef(global);
        return nullptr;
    }
    return global;
}

jobject NewHandleObject(JNIEnv* env, const JniContext& ctx, const char* className, jlong handle) {
    jclass cls = FindClass(env, ctx, className);
    if (!cls) return nullptr;
    // The Java class needs a constructor taking one long, the handle.
    jmethodID ctor = env->GetMethodID(cls, "<init>", "(J)V");
    jobject local = ctor ? env->NewObject(cls, ctor, handle) : nullptr;
    env->DeleteLocalRef(cls);
    if (ClearException(env, std::string("creating ") + className) || !local) return nullptr;
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace sdk::bridge::imp::android
