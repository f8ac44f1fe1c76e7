#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "sdk/bridge/interf/IBridge.h"
#include "sdk/bridge/proxy/AnalyticsFile.h"

namespace sdk::bridge::proxy {

// What the platform reports off the device; filled by the composition root from the
// command line (--clock, --lang, --country, --save).
struct DefaultProxySettings {
    // Start of the network clock in ms since 1970-01-01 UTC; absent = the device clock.
    std::optional<int64_t> clockStartMs;
    // Game time in seconds; a fixed network clock advances with it.
    std::function<double()> gameSeconds;
    std::string sysLanguage = "en";
    std::string country = "US";
    // Where analytics.jsonl goes; empty = events are not recorded.
    std::filesystem::path saveDir;
};

// Fixed answers for every platform without the native SDK: ads succeed at once, the
// network is always up, A/B content is the built-in set.
class DefaultProxy : public interf::IBridge {
  public:
    static constexpr const char* DefaultAbContent =
        R"({"fun_rate_switch": 1, "lucky_gold_switch": 1, "audit_mode_switch": 0})";
    static constexpr const char* DefaultAppName = "Blockpath";

    explicit DefaultProxy(DefaultProxySettings settings = {});

    // Moves the network clock forward (automation); negative amounts are ignored.
    void AdvanceClock(int64_t ms);
    // Writes the recorded events once their flush interval has passed (once a frame).
    void FlushRecordedEvents() { analytics_.FlushIfDue(); }

    void LoadAd(int) override {}
    bool ShowOpenAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) override;
    bool ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) override;
    bool Load2ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) override;
    void LoadRewardAd(int) override {}
    void Load2ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback,
                           Action sdkFailCallback) override;
    bool ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback,
                      Action sdkFailCallback) override;
    void Load2ShowBanner(int, const ad::AdEvent*) override {}
    void SetBannerVisible(bool) override {}
    bool HadCache(int) override { return true; }
    void AdPageShow(int, const ad::AdEvent*) override {}
    void AdPageClick(int, const ad::AdEvent*) override {}
    void AddAdListener(int, AdAction) override {}
    bool OnGameInit() override { return true; }
    std::string GetTestConfig() override { return R"({"log":false,"testmode":false,"adtest":false})"; }
    void OnGameEnter() override {}
    // No store, browser or mail app here: the jumps are logged (never their address).
    void Jump2PrivacyCenter(const std::string&) override;
    void Jump2TermsUseCenter(const std::string&) override;
    void Jump2Email(const std::string&) override;
    void Jump2GpMark() override;
    void Jump2FbPage(const std::string&) override {}
    bool IsLoadingReady() override { return true; }
    int GetNotchScreen() override { return 0; }
    int GetAdTimes() override { return rewardAdTimes; }
    int GetFullAdTimes() override { return fullAdTimes; }
    std::string GetCrashReporterId() override { return {}; }
    bool IsUpdateUser() override { return false; }
    void SetLogState(bool) override {}
    void PostAbRequest(const std::string&) override {}
    std::string GetAbContent(const std::string&) override { return DefaultAbContent; }
    int64_t GetCurrentNtpTime() override;
    bool HadInitNtpTime() override { return true; }
    void AddAbListener(const std::string&, AbAction) override {}
    void AddNtpListener(Action action) override;
    void SetAbTest(bool) override {}
    void Track(int src, const std::string& eventName, const std::string& expands) override;
    std::string GetAppName() override { return DefaultAppName; }
    std::string GetEmail() override { return {}; }
    std::string GetSysLanguageCode() override { return settings_.sysLanguage; }
    void SetAppLanguageCode(const std::string&) override {}
    void SetAppCurrency(const std::string&, float, int) override {}
    std::string GetSysCountryCode() override { return settings_.country; }
    std::string GetNetCountryCode() override { return settings_.country; }
    bool IsNetworkOk() override { return true; }

    int fullAdTimes = 0;
    int rewardAdTimes = 0;

  private:
    double GameSeconds() const;

    DefaultProxySettings settings_;
    double gameSecondsAtStart_ = 0;
    int64_t advancedMs_ = 0;
    AnalyticsFile analytics_;
};

}  // namespace sdk::bridge::proxy
