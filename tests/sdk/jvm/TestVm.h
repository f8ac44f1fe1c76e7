#pragma once
// The test's Java VM with the stand-ins of the platform's Java classes on its class path,
// and what the stand-ins were called with.
#include <jni.h>

#include <sstream>
#include <string>
#include <vector>

#include "sdk/bridge/imp/android/Jni.h"

namespace jvmtest {

// One VM per process (a process cannot start a second one); null when it cannot start here.
inline JavaVM* TestVm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + BP_SDK_TEST_CLASSES;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* started = nullptr;
        JNIEnv* env = nullptr;
        return JNI_CreateJavaVM(&started, reinterpret_cast<void**>(&env), &args) == JNI_OK ? started
                                                                                           : nullptr;
    }();
    return vm;
}

// A stand-in's calls since the last take (its static takeCalls()), one per line.
inline std::vector<std::string> TakeCalls(JNIEnv* env, const char* className) {
    jclass cls = env->FindClass(className);
    jmethodID take = env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, take));
    std::istringstream in(sdk::bridge::imp::android::ToString(env, text));
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace jvmtest
