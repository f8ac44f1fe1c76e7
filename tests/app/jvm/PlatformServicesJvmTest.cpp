// The Android side of the composition root, against the JVM stand-ins of the app's activity,
// vibrator, crash reporter, SDK and share module: with a host the platform group picks the
// Java services and the start-up starts the app's crash reporter; without one it is the
// desktop's.
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>

#include "app/PlatformServices.h"
#include "app/SdkServices.h"
#include "engine/Files.h"
#include "engine/Loom.h"
#include "engine/World.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/StorageTestDir.h"
#include "foundation/Vibration.h"
#include "sdk/bridge/imp/android/AndroidDevice.h"
#include "sdk/bridge/imp/android/Jni.h"
#include "sdk/jvm/TestVm.h"

namespace {

using sdk::bridge::imp::android::AndroidVibration;
using sdk::bridge::imp::android::JniContext;

class PlatformServicesJvm : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skip returns from here with env still null. TearDown runs even then, which is why it
        // checks env first.
        if (!jvmtest::TestVm()) GTEST_SKIP() << "the Java VM cannot be started here";
        host.vm = jvmtest::TestVm();
        env = sdk::bridge::imp::android::Env(host);
        ASSERT_NE(env, nullptr);
        Static("install", "(Ljava/lang/String;)V", "full");
        // Taking the calls also empties the record. The results are dropped here so that neither
        // an earlier test nor the install above shows up in the exact comparisons below.
        Calls("com/blockpath/standin/Device");
        Calls("com/quorvin/bridge/QuorvinBridge");
        Calls("com/connect/share/ShareMgr");
    }
    void TearDown() override {
        if (env) Static("uninstall", "()V", nullptr);
    }

    // The signature has to agree with text: with a text the method takes one String, and with null
    // it takes nothing.
    void Static(const char* method, const char* signature, const char* text) {
        jclass cls = env->FindClass("com/blockpath/standin/Device");
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        jstring arg = text ? env->NewStringUTF(text) : nullptr;
        if (arg)
            env->CallStaticVoidMethod(cls, id, arg);
        else
            env->CallStaticVoidMethod(cls, id);
        // A pending Java exception has to be noticed before further JNI work. The assertion leaves
        // only this helper, so the caller carries on after the recorded failure.
        ASSERT_FALSE(env->ExceptionCheck());
        // Native code that was not called from Java gets no automatic release of local references
        // while its thread stays attached, so they are released by hand.
        if (arg) env->DeleteLocalRef(arg);
        env->DeleteLocalRef(cls);
    }
    std::vector<std::string> Calls(const char* className) { return jvmtest::TakeCalls(env, className); }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // What the desktop would build in their place; the test sees whether it was asked.
    app::PlatformServices::Desktop Desktop() {
        // The share factory returns null and only counts its calls. It captures the fixture, so it
        // must not be used after the test ends.
        return {world.Tweens(), prefs, [this] {
                    ++desktopShares;
                    return std::unique_ptr<sdk::bridge::interf::IShare>();
                }};
    }
    // Carries the platform's choices over to the SDK services, so the platform has to be built
    // first.
    app::SdkServices::Settings SdkSettings(const app::PlatformServices& platform) {
        app::SdkServices::Settings settings;
        settings.saveDir = dir.path();
        settings.share = platform.Share();
        settings.bridge = platform.Bridge();
        settings.crashReporter = platform.CrashReporter();
        return settings;
    }

    JniContext host;
    JNIEnv* env = nullptr;
    engine::Loom loom;
    engine::World world;
    MemoryPrefStore prefs;
    testutil::TempDir dir;
    engine::Files files{BP_DATA_DIR, dir.path()};
    int desktopShares = 0;
};

TEST_F(PlatformServicesJvm, OnAnAndroidHostTheJavaServicesServeTheGame) {
    app::PlatformServices platform(Desktop(), host, loom);
    EXPECT_TRUE(platform.OnAndroidHost());
    auto* vibrator = dynamic_cast<AndroidVibration*>(&platform.GetVibration());
    // The cast tells which concrete class was picked behind the common vibration interface.
    ASSERT_NE(vibrator, nullptr) << "the Java vibrator is chosen";
    EXPECT_TRUE(vibrator->Available());
    EXPECT_EQ(Vibration::Instance, vibrator);
    Vibration::Instance->Vibrate(10);
    // The list must match exactly: Available and Vibrate together look the system service up once,
    // then vibrate once for 10.
    EXPECT_EQ(Calls("com/blockpath/standin/Device"),
              (std::vector<std::string>{"getSystemService(vibrator)", "vibrate(10)"}));

    app::SdkServices sdk(SdkSettings(platform), prefs, files);
    sdk.Start([] { return false; }, [] {});
    // The vibration calls were taken above, so the crash reporter's start must be the only new
    // entry.
    EXPECT_EQ(Calls("com/blockpath/standin/Device"),
              std::vector<std::string>{std::string("crashReporter.start(") +
                                       QGF::QSDKManager::CrashReporterAppId + ")"});
    EXPECT_EQ(std::string(QGF::QSDKManager::CrashReporterAppId).size(), 10u);
    EXPECT_TRUE(sdk.Bridge().IsNative()) << "the Java SDK answers";
    // Only the presence of this call is checked, so the start-up may make other bridge calls as
    // well.
    EXPECT_TRUE(Has(Calls("com/quorvin/bridge/QuorvinBridge"), "OnGameInit"));
    sdk.Manager().CheckShare();
    EXPECT_TRUE(Has(Calls("com/connect/share/ShareMgr"), "CheckShare"));
    EXPECT_EQ(desktopShares, 0);
}

TEST_F(PlatformServicesJvm, WithoutAHostTheDesktopsServicesServeTheGame) {
    app::PlatformServices platform(Desktop(), std::nullopt, loom);
    EXPECT_FALSE(platform.OnAndroidHost());
    EXPECT_EQ(dynamic_cast<AndroidVibration*>(&platform.GetVibration()), nullptr);
    EXPECT_NE(dynamic_cast<ShakeVibration*>(Vibration::Instance), nullptr);
    EXPECT_FALSE(platform.Bridge());
    EXPECT_FALSE(platform.CrashReporter());

    app::SdkServices sdk(SdkSettings(platform), prefs, files);
    sdk.Start([] { return false; }, [] {});
    sdk.Manager().CheckShare();
    EXPECT_FALSE(sdk.Bridge().IsNative());
    // The count covers the whole path from filling the settings to CheckShare, so the factory must
    // run exactly once.
    EXPECT_EQ(desktopShares, 1) << "the desktop's share module is asked for";
    EXPECT_TRUE(Calls("com/blockpath/standin/Device").empty()) << "nothing reaches the Java side";
    EXPECT_TRUE(Calls("com/quorvin/bridge/QuorvinBridge").empty());
}

}  // namespace
