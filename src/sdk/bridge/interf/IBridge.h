/*
 * Declares the calls the game can make to the publishing SDK: ads, banners, links to other apps,
 * A/B values, network time, tracking and device facts. Results come back either as return values
 * or through the actions handed to the show and listener calls. OnGameInit has to succeed before
 * an implementation's other answers mean anything, as its result decides whether that bridge is
 * used.
 */
#pragma once
#include <cstdint>
#include <string>

#include "sdk/ad/AdEvent.h"
#include "sdk/bridge/AdType.h"

namespace sdk::bridge::interf {

// The contract with the native publishing SDK, in the order of its slots. An absent ad
// event is a null pointer. Only OnGameInit reports failure: a bridge that cannot reach its
// native side answers false and the dispatcher falls back to the fixed answers.
class IBridge {
  public:
    // Virtual because implementations are owned and destroyed through this interface.
    virtual ~IBridge() = default;

    virtual void LoadAd(int position) = 0;
    // For the show calls the returned bool is about the request, while sdkCallback is the
    // continuation to run later. An implementation may drop the continuation when no ad is cached
    // for the position, so the caller has to look at the result too.
    virtual bool ShowOpenAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) = 0;
    virtual bool ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) = 0;
    // True when the ad is shown.
    virtual bool Load2ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) = 0;
    virtual void LoadRewardAd(int position) = 0;
    // Has no return value, unlike ShowRewardAd, so the outcome can reach the caller only through
    // the two callbacks.
    virtual void Load2ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback,
                                   Action sdkFailCallback) = 0;
    virtual bool ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback,
                              Action sdkFailCallback) = 0;
    virtual void Load2ShowBanner(int position, const ad::AdEvent* staticsMsg) = 0;
    virtual void SetBannerVisible(bool isVisible) = 0;
    virtual bool HadCache(int position) = 0;
    virtual void AdPageShow(int position, const ad::AdEvent* adEvent) = 0;
    virtual void AdPageClick(int position, const ad::AdEvent* adEvent) = 0;
    // An implementation need not store action: the Android one ignores it and gives its callback
    // object the dispatcher instead. The same holds for AddAbListener.
    virtual void AddAdListener(int position, AdAction action) = 0;
    virtual bool OnGameInit() = 0;
    virtual std::string GetTestConfig() = 0;
    virtual void OnGameEnter() = 0;
    virtual void Jump2PrivacyCenter(const std::string& url) = 0;
    virtual void Jump2TermsUseCenter(const std::string& url) = 0;
    virtual void Jump2Email(const std::string& email) = 0;
    virtual void Jump2GpMark() = 0;
    virtual void Jump2FbPage(const std::string& url) = 0;
    virtual bool IsLoadingReady() = 0;
    virtual int GetNotchScreen() = 0;
    virtual int GetAdTimes() = 0;
    virtual int GetFullAdTimes() = 0;
    virtual std::string GetCrashReporterId() = 0;
    virtual bool IsUpdateUser() = 0;
    virtual void SetLogState(bool isOpen) = 0;
    virtual void PostAbRequest(const std::string& serverIdName) = 0;
    virtual std::string GetAbContent(const std::string& serverIdName) = 0;
    // Milliseconds since 1970-01-01 UTC.
    virtual int64_t GetCurrentNtpTime() = 0;
    virtual bool HadInitNtpTime() = 0;
    virtual void AddAbListener(const std::string& abName, AbAction action) = 0;
    virtual void AddNtpListener(Action action) = 0;
    virtual void SetAbTest(bool isTest) = 0;
    virtual void Track(int src, const std::string& eventName, const std::string& expands) = 0;
    virtual std::string GetAppName() = 0;
    virtual std::string GetEmail() = 0;
    virtual std::string GetSysLanguageCode() = 0;
    virtual void SetAppLanguageCode(const std::string& code) = 0;
    // currencyRate travels as a float, so it has about seven significant digits.
    virtual void SetAppCurrency(const std::string& currencyUnit, float currencyRate, int decimalPoint) = 0;
    virtual std::string GetSysCountryCode() = 0;
    virtual std::string GetNetCountryCode() = 0;
    virtual bool IsNetworkOk() = 0;
};

}  // namespace sdk::bridge::interf
