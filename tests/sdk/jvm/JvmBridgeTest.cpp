// The Java bridges against stand-ins of the SDK's Java classes, in a real JVM: the call
// mapping, and callbacks fired on Java threads reaching the main thread through Loom.
#include <gtest/gtest.h>
#include <jni.h>

#include <sstream>
#include <thread>

#include "engine/Loom.h"
#include "sdk/TestMgr.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/imp/android/AndroidDevice.h"
#include "sdk/bridge/interf/ShareAndroidProxy.h"
#include "sdk/bridge/interf/ShareMgr.h"
#include "sdk/bridge/proxy/AndroidProxy.h"
#include "sdk/jvm/TestVm.h"

using namespace sdk;
using sdk::bridge::AdType;
using sdk::bridge::imp::android::JniContext;

namespace {

// The VM and its Java statics live for the whole process, while the manager and Loom are new for
// each test. What a test changes on the Java side must therefore be put back.
class JvmBridge : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!jvmtest::TestVm())
            GTEST_SKIP() << "the Java VM cannot be started here (JNI_CreateJavaVM failed)";
        ctx.vm = jvmtest::TestVm();
        env = bridge::imp::android::Env(ctx);
        ASSERT_NE(env, nullptr);
        TestMgr::Instance = &test;
        bridge::Mgr::Instance = &mgr;
        // Drops calls recorded by earlier tests, so later comparisons start from an empty list.
        Take("com/quorvin/bridge/QuorvinBridge");
        Take("com/connect/share/ShareMgr");
    }
    void TearDown() override {
        bridge::Mgr::Instance = nullptr;
        TestMgr::Instance = nullptr;
    }

    // The stand-in's calls since the last take.
    std::vector<std::string> Take(const char* className) { return jvmtest::TakeCalls(env, className); }
    std::vector<std::string> Calls() { return Take("com/quorvin/bridge/QuorvinBridge"); }

    // The first position picks the registered Java callback, the second is the one its events
    // carry, so a test can send events meant for another ad. Event names are separated by commas.
    // The tests look at Loom straight after, so the hand-off must be done when this returns.
    void FireAd(int callbackPosition, int eventPosition, const char* events) {
        jclass cls = env->FindClass("com/quorvin/bridge/QuorvinBridge");
        jmethodID fire = env->GetStaticMethodID(cls, "fireAd", "(IILjava/lang/String;)V");
        jstring text = env->NewStringUTF(events);
        env->CallStaticVoidMethod(cls, fire, callbackPosition, eventPosition, text);
        ASSERT_FALSE(env->ExceptionCheck());
        // This thread stays in native code, so its local references would pile up if they weren't
        // deleted.
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
    }

    // The arguments travel untyped: sig must match both the Java method and the values passed,
    // since the compiler checks neither. C++ promotes a jboolean to int here, which is what the V
    // call reads back.
    void CallStatic(const char* className, const char* method, const char* sig, ...) {
        jclass cls = env->FindClass(className);
        jmethodID id = env->GetStaticMethodID(cls, method, sig);
        va_list args;
        va_start(args, sig);
        env->CallStaticVoidMethodV(cls, id, args);
        va_end(args);
        ASSERT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(cls);
    }

    void SetNtpReady(bool ready) {
        jclass cls = env->FindClass("com/quorvin/bridge/QuorvinBridge");
        env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, "ntpReady", "Z"),
                                   ready ? JNI_TRUE : JNI_FALSE);
        env->DeleteLocalRef(cls);
    }

    // ctx, loom and test stand before mgr because it is built from them or its proxy uses them;
    // mgr is then destroyed first. ctx.vm is filled later, in SetUp.
    JniContext ctx;
    JNIEnv* env = nullptr;
    engine::Loom loom;
    TestMgr test;
    bridge::Mgr mgr{test, {}, [this](bridge::Mgr& m) {
                        return std::make_unique<bridge::proxy::AndroidProxy>(m, ctx, loom);
                    }};
};

}  // namespace

TEST_F(JvmBridge, CallsMapOntoTheJavaMethods) {
    mgr.OnGameInit();
    ASSERT_TRUE(mgr.IsNative());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OnGameInit", "GetTestConfig", "SetLogState false",
                                                 "SetAbTest false"}));
    ad::AdEvent event;
    event.Put1("fl_settle");
    int continued = 0;
    mgr.LoadAd(20);
    // One call makes two Java calls: the cache is asked about 10 before the ad is shown. The
    // reward ad below goes straight to Load2ShowRewardAd.
    EXPECT_TRUE(mgr.Load2ShowAd(10, &event, [&] { ++continued; }));
    mgr.Load2ShowRewardAd(
        21, nullptr, [] {}, [] {});
    mgr.AdPageShow(21, &event);
    mgr.AdPageClick(21, nullptr);
    mgr.SetBannerVisible(true);
    mgr.Track(512, "game_start", "eb_key1,3#eb_key2,1#");
    mgr.SetAppCurrency("R$", 5.5f, 2);
    mgr.Jump2Email("");
    mgr.Jump2PrivacyCenter("");
    mgr.Jump2TermsUseCenter("");
    mgr.Jump2GpMark();
    mgr.OnGameEnter();
    // A null event arrives as empty text, which leaves the double space in the reward line and the
    // trailing one after AdPageClick 21.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "LoadAd 20", "HadCache 10", "Load2ShowAd 10 ext_key1,fl_settle# cb",
                           "Load2ShowRewardAd 21  cb", "AdPageShow 21 ext_key1,fl_settle#", "AdPageClick 21 ",
                           "SetBannerVisible true", "Track 512 game_start eb_key1,3#eb_key2,1#",
                           "SetAppCurrency R$ 5.5 2", "Jump2Email ", "Jump2PrivacyCenter ",
                           "Jump2TermsUseCenter ", "Jump2GpMark", "OnGameEnter"}));
    EXPECT_EQ(continued, 0) << "an interstitial continues on its close event, not on the call";

    EXPECT_EQ(mgr.GetAbContent("ad_control"), R"({"lucky_gold_switch":1,"audit_mode_switch":0})");
    EXPECT_EQ(mgr.GetCurrentNtpTime(), 1767225600123);
    EXPECT_TRUE(mgr.HadInitNtpTime());
    // False shows that the answer comes from Java, because the fixed answers say true.
    EXPECT_FALSE(mgr.IsSdkReady());
    EXPECT_EQ(mgr.GetNotchScreen(), 42);
    EXPECT_EQ(mgr.GetAdTimes(), 7);
    EXPECT_EQ(mgr.GetFullAdTimes(), 3);
    EXPECT_TRUE(mgr.IsUpdateUser());
    EXPECT_EQ(mgr.GetNetCountryCode(), "TH");
    EXPECT_EQ(mgr.GetSysCountryCode(), "VN");
    EXPECT_EQ(mgr.GetSysLanguageCode(), "th");
    EXPECT_TRUE(mgr.IsNetworkOk());
    // The 1 is read out of the ad_control JSON above; getting the default 2 would mean that the
    // key wasn't found.
    EXPECT_EQ(mgr.GetAb<int>("ad_control", "lucky_gold_switch", 2), 1);
}

TEST_F(JvmBridge, RewardThenCloseOnAJavaThreadPaysOnceOnTheMainThread) {
    mgr.OnGameInit();
    const auto mainThread = std::this_thread::get_id();
    int paid = 0, failed = 0;
    bool paidOnMain = false;
    std::vector<AdType> posted;
    auto listener = MakeListener<AdType>([&](AdType t) { posted.push_back(t); });
    mgr.AddAdListener(21, listener);
    mgr.Load2ShowRewardAd(
        21, nullptr,
        [&] {
            ++paid;
            paidOnMain = std::this_thread::get_id() == mainThread;
        },
        [&] { ++failed; });
    // The three events are queued and none is handled yet. Draining posts each to the listener,
    // but pays once for reward and close together.
    FireAd(21, 21, "show,reward,close");
    EXPECT_EQ(paid, 0) << "nothing runs on the Java thread";
    loom.Drain(0);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(paidOnMain);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(posted, (std::vector<AdType>{AdType::AdShow, AdType::AdReward, AdType::AdClose}));
    // A close that arrives after the payment finds the action spent, so paid stays 1.
    loom.Drain(0);
    FireAd(21, 21, "close");
    loom.Drain(0);
    EXPECT_EQ(paid, 1);
}

TEST_F(JvmBridge, FailureRunsTheFailureActionOnceAndForeignPositionsAreIgnored) {
    mgr.OnGameInit();
    int paid = 0, failed = 0;
    mgr.Load2ShowRewardAd(
        21, nullptr, [&] { ++paid; }, [&] { ++failed; });
    FireAd(21, 22, "reward,fail");  // another position's events reach this object
    // Position 22 doesn't match the 21 the callback was registered for, so the events are dropped
    // before anything is queued in Loom.
    EXPECT_EQ(loom.PendingCount(), 0u);
    // The first fail uses up the failure action; the second finds nothing to run.
    FireAd(21, 21, "fail,fail");
    loom.Drain(0);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failed, 1);
}

TEST_F(JvmBridge, InterstitialContinuesOnCloseOnlyWhenAnAdWasCached) {
    mgr.OnGameInit();
    int cached = 0, uncached = 0;
    mgr.Load2ShowAd(10, nullptr, [&] { ++cached; });
    mgr.Load2ShowAd(99, nullptr, [&] { ++uncached; });  // the stand-in has no ad cached for 99
    // Both positions get a close, but 99 had no cached ad when it was called, so its continuation
    // doesn't run.
    FireAd(10, 10, "show,close");
    FireAd(99, 99, "close");
    loom.Drain(0);
    EXPECT_EQ(cached, 1);
    EXPECT_EQ(uncached, 0);
}

TEST_F(JvmBridge, OneJavaAbListenerPerNameAndUpdatesReachTheMainThread) {
    mgr.OnGameInit();
    Calls();
    std::vector<std::string> seen;
    auto a = MakeListener<bool>([&](bool cache) { seen.push_back(cache ? "a cache" : "a"); });
    auto b = MakeListener<bool>([&](bool cache) { seen.push_back(cache ? "b cache" : "b"); });
    // Four adds give two Java registrations: eid is registered with a, b joins it, and the repeat
    // of a changes nothing. b also waits on rate, but firing eid runs it once.
    mgr.AddAbListener("eid", a);
    mgr.AddAbListener("eid", b);
    mgr.AddAbListener("eid", a);
    mgr.AddAbListener("rate", b);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"AddAbListener eid cb", "AddAbListener rate cb"}));
    jstring name = env->NewStringUTF("eid");
    CallStatic("com/quorvin/bridge/QuorvinBridge", "fireAb", "(Ljava/lang/String;Z)V", name, JNI_TRUE);
    env->DeleteLocalRef(name);
    EXPECT_TRUE(seen.empty());
    loom.Drain(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"a cache", "b cache"}));
}

TEST_F(JvmBridge, NetworkTimeListenerRunsWhenTheTimeArrives) {
    // Cleared before the start so that the time isn't there yet when the listener is added.
    SetNtpReady(false);
    mgr.OnGameInit();
    int runs = 0;
    mgr.AddNtpListener(MakeListener<>([&] { ++runs; }));
    EXPECT_EQ(runs, 0);
    CallStatic("com/quorvin/bridge/QuorvinBridge", "fireNtp", "()V");
    loom.Drain(0);
    EXPECT_EQ(runs, 1);
    // ntpReady is a Java static, so later tests would still see false. The checks above don't
    // leave the test on failure, so this line is reached.
    SetNtpReady(true);
}

TEST_F(JvmBridge, MissingEntryObjectFallsBackToTheFixedAnswers) {
    jclass cls = env->FindClass("com/quorvin/bridge/QuorvinBridge");
    jfieldID field = env->GetStaticFieldID(cls, "sInstance", "Lcom/quorvin/bridge/QuorvinBridge;");
    // A global reference keeps the Java object alive while the field that held it is null.
    jobject saved = env->NewGlobalRef(env->GetStaticObjectField(cls, field));
    env->SetStaticObjectField(cls, field, nullptr);
    mgr.OnGameInit();
    // Restored before the checks, since later tests need the entry object. OnGameInit has already
    // settled on the fallback, so this doesn't bring native mode back.
    env->SetStaticObjectField(cls, field, saved);
    env->DeleteGlobalRef(saved);
    env->DeleteLocalRef(cls);
    EXPECT_FALSE(mgr.IsNative());
    EXPECT_TRUE(mgr.IsSdkReady());
}

TEST_F(JvmBridge, ShareModuleCallbacksReachListenersThroughLoom) {
    mgr.OnGameInit();
    bridge::interf::ShareMgr share(
        mgr, [this] { return std::make_unique<bridge::interf::ShareAndroidProxy>(ctx, loom); });
    std::vector<std::string> got;
    share.AddListener(MakeListener<bridge::interf::ShareType, int, double, int, bool, bool, double>(
        [&](bridge::interf::ShareType type, int rewardType, double rewardVal, int, bool fission, bool,
            double balance) {
            std::ostringstream line;
            line << static_cast<int>(type) << " " << rewardType << " " << rewardVal << " " << fission << " "
                 << balance;
            got.push_back(line.str());
        }));
    share.EnterShare(1);
    // Each line below reads type, reward type, reward value, fission, balance: 12.5 is the state's
    // balance, 3 and 0.75 are the reward's.
    CallStatic("com/connect/share/ShareMgr", "fireStateThenReward", "(ZZDID)V", JNI_TRUE, JNI_FALSE, 12.5, 3,
               0.75);
    EXPECT_TRUE(got.empty());
    loom.Drain(0);
    // Each hand-off delivers the values stored when it runs: the state change already sees the reward's.
    EXPECT_EQ(got, (std::vector<std::string>{"2 3 0.75 1 12.5", "0 3 0.75 1 12.5"}));
    // Each delivered event tells the module the switch, which gives the two entries at the end;
    // EnterShare on the manager adds none.
    EXPECT_EQ(Take("com/connect/share/ShareMgr"),
              (std::vector<std::string>{"OnGameInit", "AddFissionAppListener cb", "EnterShare 1",
                                        "SetShareAppSwitch true", "SetShareAppSwitch true"}));
}

namespace {

// The device services the app hands over on its host class, against stand-ins.
class JvmDevice : public JvmBridge {
  protected:
    // The name picks the kind of vibrator; null installs an activity without a vibrator service.
    // NewStringUTF is skipped for null, and the Java method gets the null itself.
    void Install(const char* vibrator) {
        jclass cls = env->FindClass("com/blockpath/standin/Device");
        jmethodID install = env->GetStaticMethodID(cls, "install", "(Ljava/lang/String;)V");
        jstring kind = vibrator ? env->NewStringUTF(vibrator) : nullptr;
        env->CallStaticVoidMethod(cls, install, kind);
        ASSERT_FALSE(env->ExceptionCheck());
        if (kind) env->DeleteLocalRef(kind);
        env->DeleteLocalRef(cls);
    }
    // The installed device is static Java state, so it is removed for the next test. env is null
    // when the VM didn't start, because TearDown runs even after a skipped SetUp.
    void TearDown() override {
        if (env) CallStatic("com/blockpath/standin/Device", "uninstall", "()V");
        JvmBridge::TearDown();
    }
    std::vector<std::string> DeviceCalls() { return Take("com/blockpath/standin/Device"); }
};

}  // namespace

TEST_F(JvmDevice, EveryVibratorOperationIsOneJavaCall) {
    Install("full");
    bridge::imp::android::AndroidVibration vibration(ctx);
    ASSERT_TRUE(vibration.Available());
    const long pattern[] = {0, 50, 100, 50};
    vibration.Vibrate();
    vibration.Vibrate(10);
    vibration.Vibrate(pattern, 1);
    vibration.Cancel();
    // The service is asked for once and the four operations reuse it. The pattern crosses with its
    // full length of four and the repeat index 1.
    EXPECT_EQ(DeviceCalls(),
              (std::vector<std::string>{"getSystemService(vibrator)", "vibrate()", "vibrate(10)",
                                        "vibrate([0, 50, 100, 50],1)", "cancel()"}));
}

TEST_F(JvmDevice, AVibratorWithoutTheBareCallGetsTheUsualLength) {
    // This kind has no vibrate() without arguments, so the bare call falls back to
    // kDefaultMilliseconds.
    Install("lengths");
    bridge::imp::android::AndroidVibration vibration(ctx);
    vibration.Vibrate();
    EXPECT_EQ(DeviceCalls(),
              (std::vector<std::string>{"getSystemService(vibrator)",
                                        "vibrate(" + std::to_string(Vibration::kDefaultMilliseconds) + ")"}));
    // An exception left pending would make most later JNI calls invalid, so one raised while
    // trying the bare call must be cleared.
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JvmDevice, NoActivityOrNoServiceMakesEveryCallANoOp) {
    bridge::imp::android::AndroidVibration none(ctx);  // nothing installed on the host
    EXPECT_FALSE(none.Available());
    none.Vibrate(10);
    none.Cancel();
    Install(nullptr);  // an activity without a vibrator service
    bridge::imp::android::AndroidVibration noService(ctx);
    EXPECT_FALSE(noService.Available());
    noService.Vibrate();
    // The single entry belongs to the second object: without an activity, the first records no
    // Java call at all.
    EXPECT_EQ(DeviceCalls(), (std::vector<std::string>{"getSystemService(vibrator)"}));
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JvmDevice, TheAppsCrashReporterStartsWithTheAppId) {
    // Relies on earlier tests having uninstalled their device in TearDown. The refused start
    // leaves no call behind, so the list below holds one entry.
    EXPECT_FALSE(bridge::imp::android::StartCrashReporter(ctx, "7c3e91a05d")) << "none registered yet";
    Install("full");
    EXPECT_TRUE(bridge::imp::android::StartCrashReporter(ctx, "7c3e91a05d"));
    EXPECT_EQ(DeviceCalls(), (std::vector<std::string>{"crashReporter.start(7c3e91a05d)"}));
    EXPECT_FALSE(env->ExceptionCheck());
}
