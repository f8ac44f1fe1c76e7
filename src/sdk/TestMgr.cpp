/*
 * Fetches the test configuration through the bridge, derives the logging switch from it, and sends
 * the logging and test-mode switches back.
 */
#include "sdk/TestMgr.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/bridge/Mgr.h"

namespace sdk {

TestMgr* TestMgr::Instance = nullptr;

namespace {

bool ReadLogSwitch(const std::string& config) {
    // Empty text means no configuration, so it returns before the warning below.
    if (config.empty()) return false;
    auto json = engine::ParseJson(config);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Warning("SdkMgr:test configuration is not a JSON object; SDK logging stays off");
        return false;
    }
    auto it = json.find("glintlog");
    // Only a JSON true counts; the number 1 or the text "true" leaves logging off.
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

void TestMgr::OnGameInit(bridge::Mgr& mgr) {
    _testConfig = mgr.GetTestConfig();
    // The configuration can turn logging on but not off, so an earlier SetNeedLog(true) survives.
    NeedLog = NeedLog.load() || ReadLogSwitch(_testConfig);
    mgr.SetLogState(NeedLog);
    mgr.SetAbTest(TestMode);
}

}  // namespace sdk
