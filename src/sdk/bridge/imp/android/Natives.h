#pragma once
#include "sdk/bridge/imp/android/Jni.h"

namespace sdk::bridge::imp::android {

// Binds the native methods of the game's Java callback classes. False (logged) when a class
// is missing from the app.
bool RegisterBridgeNatives(JNIEnv* env, const JniContext& ctx);
bool RegisterShareNatives(JNIEnv* env, const JniContext& ctx);

}  // namespace sdk::bridge::imp::android
