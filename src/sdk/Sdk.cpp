/*
 * Passes the game's platform calls to the bridge dispatcher, which M() fetches again on each call,
 * so nothing is cached here. Logging and test mode also involve a second object: their setters
 * store the flag in TestMgr when one exists and then tell the bridge. NeedLog reads only the
 * TestMgr flag, and Log goes through SdkLog, so these two work without a bridge instance.
 */
#include "sdk/Sdk.h"

#include "sdk/SdkLog.h"
#include "sdk/TestMgr.h"
#include "sdk/bridge/Mgr.h"

namespace sdk {

namespace {
bridge::Mgr& M() {
    return *bridge::Mgr::Instance;
}
}  // namespace

void Sdk::OnGameInit() {
    // Written only if SDK logging is already on at this moment, because SdkLog checks the switch
    // on each call.
    SdkLog::Log(std::string("OnGameInit():SDK:") + Version);
    M().OnGameInit();
}

void Sdk::OnGameEnter() {
    M().OnGameEnter();
}
int Sdk::GetNotchScreen() {
    return M().GetNotchScreen();
}
bool Sdk::IsUpdateUser() {
    return M().IsUpdateUser();
}
bool Sdk::IsSdkReady() {
    return M().IsSdkReady();
}
bool Sdk::HadInitNtpTime() {
    return M().HadInitNtpTime();
}
int64_t Sdk::GetCurrentNtpTime() {
    return M().GetCurrentNtpTime();
}
void Sdk::Jump2Email(const std::string& email) {
    M().Jump2Email(email);
}
void Sdk::Jump2PrivacyCenter(const std::string& url) {
    M().Jump2PrivacyCenter(url);
}
void Sdk::Jump2TermsUse(const std::string& url) {
    M().Jump2TermsUseCenter(url);
}
void Sdk::Jump2GpMark() {
    M().Jump2GpMark();
}
std::string Sdk::GetAppName() {
    return M().GetAppName();
}
std::string Sdk::GetEmail() {
    return M().GetEmail();
}
std::string Sdk::GetSysLanguageCode() {
    return M().GetSysLanguageCode();
}
void Sdk::SetAppLanguageCode(const std::string& code) {
    M().SetAppLanguageCode(code);
}

void Sdk::SetAppCurrency(const std::string& currencyUnit, float currencyRate, int decimalPoint) {
    M().SetAppCurrency(currencyUnit, currencyRate, decimalPoint);
}

std::string Sdk::GetSysCountryCode() {
    return M().GetSysCountryCode();
}
std::string Sdk::GetNetCountryCode() {
    return M().GetNetCountryCode();
}
bool Sdk::IsNetworkOk() {
    return M().IsNetworkOk();
}

// Without a TestMgr this is false, even after SetNeedLog(true) has reached the bridge.
bool Sdk::NeedLog() {
    return TestMgr::Instance && TestMgr::Instance->NeedLog;
}

void Sdk::SetNeedLog(bool needLog) {
    if (TestMgr::Instance) TestMgr::Instance->NeedLog = needLog;
    M().SetLogState(needLog);
}

// The value is stored as well as forwarded because TestMgr::OnGameInit pushes the stored one to
// the bridge again.
void Sdk::SetTestMode(bool testMode) {
    if (TestMgr::Instance) TestMgr::Instance->TestMode = testMode;
    M().SetAbTest(testMode);
}

void Sdk::Log(const std::string& message) {
    SdkLog::Log(message);
}

}  // namespace sdk
