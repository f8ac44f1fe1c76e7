/*
 * Checks what QSDKManager adds on top of the bridge: the server name for A/B reads, the log text
 * around tracked events, and the start of the crash reporter. The FakeNative shows what was passed
 * on, while a LogCapture collects what was logged.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "sdk/Sdk.h"
#include "sdk/SdkLog.h"
#include "sdk/SdkRig.h"

using sdk::testing::LayerRig;

namespace {

// Captures the debug log for the life of the object.
struct LogCapture {
    // The log receives the address of text, so a capture has to stay in place while it is alive.
    // Declared after the rig, it misses the rig's own start and ends before the rig does.
    LogCapture() { engine::Log::SetCapture(&text); }
    ~LogCapture() { engine::Log::SetCapture(nullptr); }
    std::string text;
};

}  // namespace

TEST(QSDKManagerAb, ReadsUnderTheAdsConfigurationServerName) {
    LayerRig rig;
    // Must precede OnGameInit: the server name "ad_control" expected below comes from this
    // configuration.
    rig.UseShippedConfig();
    rig.manager.OnGameInit();
    rig.sdk.fake->abContent = R"({"nthx_s": 4})";
    EXPECT_EQ(rig.manager.GetAB<int>("nthx_s", 1), 4);
    EXPECT_EQ(rig.sdk.fake->lastAbName, "ad_control");
    // The content lacks this key, so the caller's default is returned.
    EXPECT_EQ(rig.manager.GetAB<int>("bonus_interval_level", 3), 3);
    rig.sdk.fake->abContent = "";
    EXPECT_FLOAT_EQ(rig.manager.GetAB<float>("nthx_s", 1.5f), 1.5f);
}

TEST(QSDKManagerTrack, LogsTheEventWithItsValuesAndSendsIt) {
    LayerRig rig;
    LogCapture log;
    rig.manager.Track512Commit("get_gift", "1_0_2_0", "iP_LV_NS_Dy", {{"from", "box"}});
    rig.manager.Track513Commit("c_share_icon");
    EXPECT_EQ(rig.sdk.fake->tracked,
              (std::vector<std::string>{"512 get_gift eb_key1,1_0_2_0#eb_key2,iP_LV_NS_Dy#from,box#",
                                        "513 c_share_icon "}));
    EXPECT_NE(
        log.text.find("SDK>>>>SDK>>>>发送512埋点事件:get_gift  ***参数1:[1_0_2_0]  ***参数2:[iP_LV_NS_Dy]\n"
                      "额外参数Key:from***额外参数Value:box"),
        std::string::npos)
        << log.text;
    EXPECT_NE(log.text.find("SDK>>>>513事件为特殊事件"), std::string::npos);
    EXPECT_NE(log.text.find("SDK>>>>SDK>>>>发送513埋点事件:c_share_icon  ***参数1:[]  ***参数2:[]"),
              std::string::npos);
}

TEST(SdkLogSwitch, WritesOnlyWhileSdkLoggingIsOn) {
    LayerRig rig;
    LogCapture log;
    sdk::SdkLog::Log("quiet");
    EXPECT_EQ(log.text, "");
    sdk::Sdk::SetNeedLog(true);
    // Switching logging on also reaches the native side.
    EXPECT_TRUE(rig.sdk.fake->logState);
    // Each argument gets a line of its own and a bool is written as True; the "SdkMgr:" prefix
    // stands only once per call.
    sdk::SdkLog::Log("--AdPageShow,", 21, true);
    rig.sdk.mgr.Track(512, "game_start", "eb_key1,1#");
    EXPECT_EQ(log.text,
              "SdkMgr:--AdPageShow,\n21\nTrue\nSdkMgr:--Track-eventName：game_start--espands:eb_key1,1#\n");
}

TEST(QSDKManagerCrashReporter, StartsTheDevicesReporterWithTheAppIdAndSaysWhenItCannot) {
    // The id is handed over in both rounds, and only the logged message depends on the reporter's
    // answer.
    for (const bool starts : {true, false}) {
        LayerRig rig;
        LogCapture log;
        std::vector<std::string> ids;
        // Set before OnGameInit, because that call is what starts the reporter.
        rig.manager.SetCrashReporter([&](const std::string& id) {
            ids.push_back(id);
            return starts;
        });
        rig.manager.OnGameInit();
        EXPECT_EQ(ids, std::vector<std::string>{QGF::QSDKManager::CrashReporterAppId});
        EXPECT_EQ(log.text.find("SDK>>>>crash reporter started: 7c3e91a05d") != std::string::npos, starts)
            << log.text;
        // Checked in both rounds, so the failure message must also be absent after a successful
        // start.
        EXPECT_EQ(log.text.find("SDK>>>>the crash reporter did not start") != std::string::npos, !starts);
    }
    LayerRig desktop;  // none set: nothing to start, nothing logged about it
    LogCapture log;
    desktop.manager.OnGameInit();
    EXPECT_EQ(log.text.find("crash reporter"), std::string::npos);
}
