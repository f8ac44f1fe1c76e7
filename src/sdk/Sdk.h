#pragma once
#include <cstdint>
#include <string>

namespace sdk {

// The static face of the bridge for the game: one-line operations forwarding to
// bridge::Mgr::Instance (which the composition root must have set).
class Sdk {
  public:
    static constexpr const char* Version = "Quorvin8.1.1";

    static void OnGameInit();
    static void OnGameEnter();
    static int GetNotchScreen();
    static bool IsUpdateUser();
    static bool IsSdkReady();
    static bool HadInitNtpTime();
    // Network time in milliseconds since 1970-01-01 UTC.
    static int64_t GetCurrentNtpTime();
    static void Jump2Email(const std::string& email);
    static void Jump2PrivacyCenter(const std::string& url);
    static void Jump2TermsUse(const std::string& url);
    static void Jump2GpMark();
    static std::string GetAppName();
    static std::string GetEmail();
    static std::string GetSysLanguageCode();
    static void SetAppLanguageCode(const std::string& code);
    static void SetAppCurrency(const std::string& currencyUnit, float currencyRate, int decimalPoint);
    static std::string GetSysCountryCode();
    static std::string GetNetCountryCode();
    static bool IsNetworkOk();

    static bool NeedLog();
    static void SetNeedLog(bool needLog);
    static void SetTestMode(bool testMode);
    static void Log(const std::string& message);
};

}  // namespace sdk
