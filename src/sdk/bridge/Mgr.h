#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/bridge/AbContent.h"
#include "sdk/bridge/interf/IBridge.h"
#include "sdk/bridge/proxy/DefaultProxy.h"

namespace sdk {
class TestMgr;
}

namespace sdk::bridge {

// The process-wide dispatcher to the native SDK: picks the bridge, logs every call and keeps
// the listener tables. Created by the composition root; listener tables are main-thread only.
class Mgr {
  public:
    static Mgr* Instance;

    // Builds the native bridge where there is one; it may post back through the Mgr it gets.
    using NativeFactory = std::function<std::unique_ptr<interf::IBridge>(Mgr&)>;

    Mgr(TestMgr& testMgr, proxy::DefaultProxySettings defaults, NativeFactory native = {});
    ~Mgr();
    Mgr(const Mgr&) = delete;
    Mgr& operator=(const Mgr&) = delete;

    // Chooses the bridge once: the native one when it starts, otherwise the fixed answers.
    void OnGameInit();
    bool IsNative() const { return bridge_ != defaultProxy_.get(); }
    // Automation: moves the desktop network clock forward; the native clock cannot be moved.
    void AdvanceNetworkClock(int64_t ms);
    // Once a frame: the desktop's recorded analytics events reach their file when due.
    void FlushRecordedEvents() { defaultProxy_->FlushRecordedEvents(); }

    void LoadAd(int position);
    bool ShowOpenAd(int position, const ad::AdEvent* adEvent, Action sdkCallback);
    bool ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback);
    bool Load2ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback);
    void LoadRewardAd(int position);
    void Load2ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback,
                           Action sdkFailCallback);
    bool ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback, Action sdkFailCallback);
    void Load2ShowBanner(int position, const ad::AdEvent* staticsMsg);
    void SetBannerVisible(bool isVisible);
    bool HadCache(int position);
    void AdPageShow(int position, const ad::AdEvent* adEvent);
    void AdPageClick(int position, const ad::AdEvent* adEvent);
    std::string GetTestConfig();
    void OnGameEnter();
    void Jump2PrivacyCenter(const std::string& url);
    void Jump2TermsUseCenter(const std::string& url);
    void Jump2Email(const std::string& email);
    void Jump2GpMark();
    void Jump2FbPage();
    bool IsSdkReady();
    int GetNotchScreen();
    int GetAdTimes();
    int GetFullAdTimes();
    std::string GetCrashReporterId();
    bool IsUpdateUser();
    void SetLogState(bool isOpen);
    void PostAbRequest(const std::string& serverIdName);
    std::string GetAbContent(const std::string& serverIdName);
    int64_t GetCurrentNtpTime();
    bool HadInitNtpTime();
    void SetAbTest(bool isTest);
    void Track(int src, const std::string& eventName, const std::string& expands);
    std::string GetAppName();
    std::string GetEmail();
    std::string GetSysLanguageCode();
    void SetAppLanguageCode(const std::string& code);
    void SetAppCurrency(const std::string& currencyUnit, float currencyRate, int decimalPoint);
    std::string GetSysCountryCode();
    std::string GetNetCountryCode();
    bool IsNetworkOk();

    // The value of childKey in the A/B content of serverName, or defaultValue when the content
    // is empty, not a JSON object, lacks the key, holds an empty value or one not convertible
    // to T. Instantiated for int, int64_t, float, double, bool and std::string.
    template <class T>
    T GetAb(const std::string& serverName, const std::string& childKey, T defaultValue);

    void AddAbListener(const std::string& abName, const AbAction& action);
    void RemoveAbListener(const std::string& abName, const AbAction& action);
    void PostAbListener(const std::string& abName, bool isCache);
    void PostAllAbListener(bool isCache);

    void AddNtpListener(const NtpAction& action);
    void RemoveNtpListener(const NtpAction& action);
    void OnNtpCallback();

    void AddAdListener(int position, const AdAction& action);
    void RemoveAdListener(int position, const AdAction& action);
    void PostAdListener(int position, AdType adType);

  private:
    void LogCache(const char* line, int position);
    // The bridge in use. A call that leaves the process may report money just committed, so
    // it waits until that is durable.
    interf::IBridge& Out();

    TestMgr& testMgr_;
    NativeFactory nativeFactory_;
    std::unique_ptr<proxy::DefaultProxy> defaultProxy_;
    std::unique_ptr<interf::IBridge> native_;
    interf::IBridge* bridge_;  // the one in use: the native bridge or the default proxy

    AbContents abContents_;
    std::map<std::string, std::vector<AbAction>> abCallbacks_;
    std::vector<NtpAction> ntpCallbacks_;
    bool ntpRegistered_ = false;
    std::map<int, std::vector<AdAction>> adCallbacks_;
};

}  // namespace sdk::bridge
