/*
 * Exercises the bridge and the static faces above it through an SdkRig, which publishes a TestMgr
 * and a Mgr and starts the bridge as it is built. A rig without the fake runs on the fixed
 * answers; one built with true runs on a FakeNative, whose abContent steers the A/B reads and
 * whose vectors record what reached the native side. Static calls such as Sdk::GetCurrentNtpTime
 * belong inside the life of a rig, because its destructor clears the Instance pointers again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "sdk/Sdk.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkRig.h"
#include "sdk/analy/SdkTrack.h"
#include "sdk/bridge/Mgr.h"

using namespace sdk;
using sdk::testing::SdkRig;

TEST(DefaultProxy, AdsSucceedAtOnceAndAreCounted) {
    SdkRig rig;
    int rewards = 0, fails = 0, closes = 0;
    // The default proxy runs the reward callback at once, so this call and the ShowRewardAd below
    // each add 1 to rewards and leave fails at 0.
    rig.mgr.Load2ShowRewardAd(
        3, nullptr, [&] { ++rewards; }, [&] { ++fails; });
    // The result is false although the close callback does run, so a false here does not mean that
    // the callback was dropped.
    EXPECT_FALSE(rig.mgr.Load2ShowAd(4, nullptr, [&] { ++closes; }));
    EXPECT_TRUE(rig.mgr.ShowRewardAd(
        3, nullptr, [&] { ++rewards; }, [&] { ++fails; }));
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(closes, 1);
    // Two reward ads give 2 here and the single full ad gives 1 below: the two counters are kept
    // apart.
    EXPECT_EQ(rig.mgr.GetAdTimes(), 2);
    EXPECT_EQ(rig.mgr.GetFullAdTimes(), 1);
    EXPECT_TRUE(rig.mgr.HadCache(4));
    EXPECT_TRUE(Sdk::IsSdkReady());
    EXPECT_TRUE(Sdk::IsNetworkOk());
    EXPECT_FALSE(rig.mgr.IsNative());
}

TEST(DefaultProxy, BuiltInAbContentOpensMoneyModeOutsideAudit) {
    SdkRig rig;
    EXPECT_TRUE(SdkAb::IsRateOpen());
    EXPECT_TRUE(SdkAb::IsFunOpen());
    EXPECT_FALSE(SdkAb::IsAuditMode());
}

TEST(DefaultProxy, ReportsTheSettingsLanguageAndCountry) {
    bridge::proxy::DefaultProxySettings settings;
    settings.sysLanguage = "th";
    settings.country = "BR";
    SdkRig rig(settings);
    EXPECT_EQ(Sdk::GetSysLanguageCode(), "th");
    EXPECT_EQ(Sdk::GetNetCountryCode(), "BR");
    EXPECT_EQ(Sdk::GetSysCountryCode(), "BR");
}

TEST(DefaultProxy, FixedNetworkClockFollowsGameTimeAndMovesForward) {
    double gameTime = 10.0;
    bridge::proxy::DefaultProxySettings settings;
    settings.clockStartMs = 1'700'000'000'000;
    settings.gameSeconds = [&] { return gameTime; };
    SdkRig rig(settings);
    // The game clock already stands at 10 s, yet the reading is exactly the start value: the clock
    // counts the game time passed since the rig was built. At 12.5 s it has therefore moved on by
    // 2'500 ms.
    EXPECT_EQ(Sdk::GetCurrentNtpTime(), 1'700'000'000'000);
    gameTime = 12.5;
    EXPECT_EQ(Sdk::GetCurrentNtpTime(), 1'700'000'002'500);
    // One day in milliseconds, added on top of the 2'500 ms that game time has already
    // contributed.
    rig.mgr.AdvanceNetworkClock(86'400'000);
    EXPECT_EQ(Sdk::GetCurrentNtpTime(), 1'700'086'402'500);
    rig.mgr.AdvanceNetworkClock(-5'000);  // the clock only moves forward
    EXPECT_EQ(Sdk::GetCurrentNtpTime(), 1'700'086'402'500);
}

TEST(DefaultProxy, NetworkClockStopsAtTheLastInstantItHandles) {
    double gameTime = 0.0;
    bridge::proxy::DefaultProxySettings settings;
    // One second before the limit, so the five seconds of game time below would overshoot it by
    // four; the reading has to be held at the limit instead.
    settings.clockStartMs = engine::kLatestWallClockMs - 1'000;
    settings.gameSeconds = [&] { return gameTime; };
    SdkRig rig(settings);
    gameTime = 5.0;
    EXPECT_EQ(Sdk::GetCurrentNtpTime(), engine::kLatestWallClockMs);
    // A plain sum of these advances would overflow int64_t. Repeating the call also covers adding
    // to an offset that is already as large as it can get.
    for (int i = 0; i < 3; ++i) rig.mgr.AdvanceNetworkClock(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Sdk::GetCurrentNtpTime(), engine::kLatestWallClockMs);
}

TEST(DefaultProxy, DeviceClockModeIsNearSystemTime) {
    SdkRig rig;
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    // Without a clockStartMs the clock follows the device. The tolerance of 5 s covers the time
    // between the two readings on a slow machine.
    EXPECT_NEAR(static_cast<double>(Sdk::GetCurrentNtpTime()), static_cast<double>(now), 5000.0);
}

TEST(DefaultProxy, WritesOneJsonLinePerTrackedEvent) {
    // The process id keeps test runs in parallel apart, and clearing the directory first keeps
    // lines of an earlier run out of the count below.
    auto dir = std::filesystem::temp_directory_path() / ("bp_sdk_analytics_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The rig lives only in this inner block, so the proxy that writes the file is gone before
        // the file is read.
        bridge::proxy::DefaultProxySettings settings;
        settings.saveDir = dir;
        SdkRig rig(settings);
        analy::SdkTrack::Track512Commit("game_start", "1", "1");
        analy::SdkTrack::Track513Commit("s_share_icon");
        // The nullopt leaves eb_key2 out altogether instead of sending it empty, and the extra
        // pair follows under its own key. Its quote must come out escaped, or the line would not
        // be valid JSON.
        analy::SdkTrack::Track512Commit("c_redeem", "2", std::nullopt, {{"note", "a\"b"}});
    }
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"src":512,"name":"game_start","expands":"eb_key1,1#eb_key2,1#"})");
    EXPECT_EQ(lines[1], R"({"src":513,"name":"s_share_icon","expands":""})");
    EXPECT_EQ(lines[2], R"({"src":512,"name":"c_redeem","expands":"eb_key1,2#note,a\"b#"})");
    std::filesystem::remove_all(dir);
}

// One A/B content and the three switch states expected from it.
struct AbCase {
    const char* name;
    const char* content;
    bool audit, rate, fun;
};

class AbSwitches : public ::testing::TestWithParam<AbCase> {};

TEST_P(AbSwitches, FollowTheRemoteIntOrTheDefaults) {
    SdkRig rig({}, true);
    ASSERT_NE(rig.fake, nullptr);
    // Set after the bridge has started: the switches ask for the content when they are queried, so
    // no restart is needed.
    rig.fake->abContent = GetParam().content;
    EXPECT_EQ(SdkAb::IsAuditMode(), GetParam().audit);
    EXPECT_EQ(SdkAb::IsRateOpen(), GetParam().rate);
    EXPECT_EQ(SdkAb::IsFunOpen(), GetParam().fun);
}

// A switch is on only at 1, so the 2 in outOfRangeInt turns audit off rather than falling back to
// the default. Whole numbers written as text count, and true counts as 1. Missing keys, null,
// empty texts and fractions take the defaults: in fractionAndBool the 1.5 gives way to the default
// 1, and audit stays on.
INSTANTIATE_TEST_SUITE_P(
    Contents, AbSwitches,
    ::testing::Values(
        AbCase{"empty", "", true, false, false},  // defaults 1, 2, 2
        AbCase{"unreadable", "not json at all", true, false, false},
        AbCase{"notAnObject", "[1,2]", true, false, false},
        AbCase{"allInts", R"({"audit_mode_switch":0,"fun_rate_switch":1,"lucky_gold_switch":1})", false, true,
               true},
        AbCase{"intTexts", R"({"audit_mode_switch":"1","lucky_gold_switch":"1"})", true, false, true},
        AbCase{"emptyTextAndNull", R"({"audit_mode_switch":"","lucky_gold_switch":null})", true, false,
               false},
        AbCase{"outOfRangeInt", R"({"audit_mode_switch":2,"fun_rate_switch":0})", false, false, false},
        AbCase{"fractionAndBool", R"({"audit_mode_switch":1.5,"fun_rate_switch":true})", true, true, false}),
    [](const ::testing::TestParamInfo<AbCase>& info) { return std::string(info.param.name); });

TEST(MgrGetAb, ConvertsToTheCallersType) {
    SdkRig rig({}, true);
    rig.fake->abContent = R"({"f":2.25,"s":"abc","i":"12","big":1e12,"b":"false","frac":1.5})";
    EXPECT_FLOAT_EQ(rig.mgr.GetAb<float>("srv", "f", 1.0f), 2.25f);
    EXPECT_EQ(rig.fake->lastAbName, "srv");
    EXPECT_FLOAT_EQ(rig.mgr.GetAb<float>("srv", "s", 1.0f), 1.0f);
    EXPECT_EQ(rig.mgr.GetAb<int>("srv", "i", 0), 12);
    // A fraction is not cut to 1 but refused, which leaves the caller's default.
    EXPECT_EQ(rig.mgr.GetAb<int>("srv", "frac", 7), 7);
    // 1e12 does not fit an int, so the default comes back instead of a truncated number; the same
    // value fits the int64_t read below.
    EXPECT_EQ(rig.mgr.GetAb<int>("srv", "big", 7), 7);
    EXPECT_EQ(rig.mgr.GetAb<int64_t>("srv", "big", 7), 1'000'000'000'000);
    EXPECT_EQ(rig.mgr.GetAb<std::string>("srv", "s", "x"), "abc");
    EXPECT_EQ(rig.mgr.GetAb<std::string>("srv", "missing", "x"), "x");
    // The default is true, so a false can only have come from the text "false".
    EXPECT_FALSE(rig.mgr.GetAb<bool>("srv", "b", true));
}

// Each server's content is parsed once and kept: a content that changed since must be read anew.
TEST(MgrGetAb, ReadsAServersContentAgainOnceItChanged) {
    SdkRig rig({}, true);
    // Server b is read between two reads of a to show that contents are kept per server. The
    // repeated broken content must give the default both times, and a must recover once its
    // content is readable again.
    struct Step {
        const char* server;
        const char* content;
        int value;
    } steps[] = {
        {"a", R"({"i":1})", 1}, {"b", R"({"i":2})", 2}, {"a", R"({"i":1})", 1}, {"a", R"({"i":3})", 3},
        {"a", "broken", 7},     {"a", "broken", 7},     {"a", R"({"i":3})", 3}, {"b", R"({"i":3})", 3},
    };
    for (const Step& step : steps) {
        rig.fake->abContent = step.content;
        std::string log;
        engine::Log::SetCapture(&log);
        EXPECT_EQ(rig.mgr.GetAb<int>(step.server, "i", 7), step.value) << step.server << " " << step.content;
        // The log was given the address of a local string, so capturing has to end before that
        // string goes out of scope.
        engine::Log::SetCapture(nullptr);
        // Broken content is named at every read, as before it was kept.
        EXPECT_EQ(log.find("A/B content is not a JSON object") != std::string::npos, step.value == 7) << log;
    }
}

TEST(MgrGetAb, TheServersContentIsLoggedInShort) {
    SdkRig rig({}, true);
    rig.test.NeedLog = true;
    const std::string shortContent = R"({"i":12})";
    // The padding makes the content over 100'000 characters long. The value must still be read
    // from all of it, while the log stays below 1200 characters and shows at least the first 20 of
    // the content.
    const std::string longContent = R"({"i":12,"pad":")" + std::string(100'000, 'x') + R"("})";
    for (const std::string* content : {&shortContent, &longContent}) {
        std::string log;
        engine::Log::SetCapture(&log);
        rig.fake->abContent = *content;
        EXPECT_EQ(rig.mgr.GetAb<int>("srv", "i", 0), 12);
        engine::Log::SetCapture(nullptr);
        EXPECT_NE(log.find("--GetAb-noDefault：serverName:srv--value:" + content->substr(0, 20)),
                  std::string::npos)
            << log.substr(0, 200);
        EXPECT_LT(log.size(), 1200u);
    }
}

TEST(MgrListeners, OneNativeAbListenerPerNameAndNoDuplicates) {
    SdkRig rig({}, true);
    int calls = 0;
    auto action = MakeListener<bool>([&](bool) { ++calls; });
    rig.mgr.AddAbListener("eid", action);
    // Adding the same listener again under the same name neither registers a second time on the
    // native side nor makes it run twice per post.
    rig.mgr.AddAbListener("eid", action);
    rig.mgr.AddAbListener("audit_mode", action);
    EXPECT_EQ(rig.fake->abRegistrations, (std::vector<std::string>{"eid", "audit_mode"}));
    rig.mgr.PostAbListener("eid", true);
    EXPECT_EQ(calls, 1);
    // Reaches the listener once under "eid" and once under "audit_mode", which takes calls from 1
    // to 3.
    rig.mgr.PostAllAbListener(false);
    EXPECT_EQ(calls, 3);
    rig.mgr.RemoveAbListener("eid", action);
    rig.mgr.PostAbListener("eid", true);
    EXPECT_EQ(calls, 3);
}

TEST(MgrListeners, AdListenerMayRemoveItselfWhilePosted) {
    SdkRig rig({}, true);
    std::vector<std::string> seen;
    // Declared before it is assigned because the lambda needs the handle to remove itself.
    bridge::AdAction first;
    first = MakeListener<bridge::AdType>([&](bridge::AdType) {
        seen.push_back("first");
        rig.mgr.RemoveAdListener(7, first);
    });
    auto second = MakeListener<bridge::AdType>([&](bridge::AdType) { seen.push_back("second"); });
    rig.mgr.AddAdListener(7, first);
    rig.mgr.AddAdListener(7, second);
    // The first listener removes itself in the middle of this round, and the second must still be
    // reached; the next post then finds only the second.
    rig.mgr.PostAdListener(7, bridge::AdType::AdReward);
    rig.mgr.PostAdListener(7, bridge::AdType::AdClose);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "second"}));
    // Two listeners on one position still make a single native registration.
    EXPECT_EQ(rig.fake->adRegistrations, (std::vector<int>{7}));
    first.reset();
}

TEST(MgrInit, FallsBackToTheFixedAnswersWhenTheNativeSdkDoesNotStart) {
    TestMgr test;
    bridge::Mgr mgr(test, {}, [](bridge::Mgr&) {
        auto f = std::make_unique<sdk::testing::FakeNative>();
        // The failed start makes Mgr give up the proxy from this factory and answer from the
        // default one.
        f->initSucceeds = false;
        f->abContent = "";
        return f;
    });
    mgr.OnGameInit();
    EXPECT_FALSE(mgr.IsNative());
    EXPECT_EQ(mgr.GetAbContent("x"), bridge::proxy::DefaultProxy::DefaultAbContent);
}

TEST(TestMgrConfig, LogSwitchComesFromGlintlog) {
    struct Case {
        const char* config;
        bool needLog;
    } cases[] = {{R"({"glintlog":true})", true},
                 {R"({"glintlog":false,"log":true})", false},
                 {"{broken", false},
                 {"", false}};
    for (const auto& c : cases) {
        // The configuration goes in through setup because it is read while the rig's constructor
        // starts the bridge; setting it afterwards would be too late.
        SdkRig rig({}, true, [&](sdk::testing::FakeNative& f) { f.testConfig = c.config; });
        EXPECT_EQ(rig.test.NeedLog.load(), c.needLog) << c.config;
        // The switch is also handed on to the native side, not just kept in TestMgr.
        EXPECT_EQ(rig.fake->logState, c.needLog) << c.config;
    }
}
