/*
 * Declares the IBridge implementation that reaches the Java SDK through JNI. The private helpers
 * take a Java method name and are split by what goes in and comes back: text, a bool, an int, or
 * an ad event with its callbacks. Answers that arrive later come in through callback objects,
 * which the class holds by shared_ptr in its three containers. The manager and the loom are held
 * by reference, so both have to outlive the proxy.
 */
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/Loom.h"
#include "sdk/bridge/imp/android/Jni.h"
#include "sdk/bridge/interf/IBridge.h"

namespace sdk::bridge {
class Mgr;
}
namespace sdk::bridge::imp::android {
// Forward declarations are enough here, because the header names these types only in references
// and shared_ptr, and neither needs the full class. Code that creates or calls them does.
class AdAndroidCallbackImp;
class AbAndroidCallbackImp;
class NtpAndroidCallbackImp;
}  // namespace sdk::bridge::imp::android

namespace sdk::bridge::proxy {

// The bridge to the Java SDK object (the static field "sInstance" of
// com.quorvin.bridge.QuorvinBridge). Ad events travel as their wire text; every ad position
// has one callback object, reused for every call on it. A Java exception in a call is logged
// and cleared, and the call answers a safe value: no ad cached, no network, empty texts.
class AndroidProxy final : public interf::IBridge {
  public:
    // Slashes instead of dots: the form in which JNI takes class names.
    static constexpr const char* EntryClass = "com/quorvin/bridge/QuorvinBridge";

    AndroidProxy(Mgr& mgr, imp::android::JniContext ctx, engine::Loom& loom);
    ~AndroidProxy() override;

    void LoadAd(int position) override;
    bool ShowOpenAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) override;
    bool ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) override;
    bool Load2ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) override;
    void LoadRewardAd(int position) override;
    void Load2ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback,
                           Action sdkFailCallback) override;
    bool ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback,
                      Action sdkFailCallback) override;
    void Load2ShowBanner(int position, const ad::AdEvent* staticsMsg) override;
    void SetBannerVisible(bool isVisible) override;
    bool HadCache(int position) override;
    void AdPageShow(int position, const ad::AdEvent* adEvent) override;
    void AdPageClick(int position, const ad::AdEvent* adEvent) override;
    void AddAdListener(int position, AdAction action) override;
    bool OnGameInit() override;
    std::string GetTestConfig() override;
    void OnGameEnter() override;
    void Jump2PrivacyCenter(const std::string& url) override;
    void Jump2TermsUseCenter(const std::string& url) override;
    void Jump2Email(const std::string& email) override;
    void Jump2GpMark() override;
    void Jump2FbPage(const std::string& url) override;
    bool IsLoadingReady() override;
    int GetNotchScreen() override;
    int GetAdTimes() override;
    int GetFullAdTimes() override;
    std::string GetCrashReporterId() override;
    bool IsUpdateUser() override;
    void SetLogState(bool isOpen) override;
    void PostAbRequest(const std::string& serverIdName) override;
    std::string GetAbContent(const std::string& serverIdName) override;
    int64_t GetCurrentNtpTime() override;
    bool HadInitNtpTime() override;
    void AddAbListener(const std::string& abName, AbAction action) override;
    void AddNtpListener(Action action) override;
    void SetAbTest(bool isTest) override;
    void Track(int src, const std::string& eventName, const std::string& expands) override;
    std::string GetAppName() override;
    std::string GetEmail() override;
    std::string GetSysLanguageCode() override;
    void SetAppLanguageCode(const std::string& code) override;
    void SetAppCurrency(const std::string& currencyUnit, float currencyRate, int decimalPoint) override;
    std::string GetSysCountryCode() override;
    std::string GetNetCountryCode() override;
    bool IsNetworkOk() override;

  private:
    // The object stays owned by _adCallbacks. The map stores pointers, so adding other positions
    // does not move it.
    imp::android::AdAndroidCallbackImp& CallbackFor(int position);
    bool ShowWithContinuation(const char* method, int position, const ad::AdEvent* adEvent,
                              Action sdkCallback);
    // The result leaves through shown instead of a return value; of the two public reward calls,
    // ShowRewardAd returns a bool and Load2ShowRewardAd returns nothing.
    void ShowReward(const char* method, int position, const ad::AdEvent* adEvent, Action sdkCallback,
                    Action sdkFailCallback, bool* shown);
    // A JNIEnv is valid only on the thread it belongs to, so it is asked for through this call and
    // has no field of its own.
    JNIEnv* Env() const;
    std::string CallString(const char* method) const;
    // The caller picks the fallback because the safe answer differs by question; CallInt and
    // CallString take none.
    bool CallBool(const char* method, bool fallback) const;
    int CallInt(const char* method) const;
    void CallWithText(const char* method, const std::string& text) const;

    Mgr& mgr_;
    imp::android::JniContext ctx_;
    engine::Loom& loom_;
    // A global reference stays valid across threads and after the native call that made it, until
    // DeleteGlobalRef; a local one would end with that call.
    jobject _androidJavaObject = nullptr;  // global reference
    std::map<int, std::shared_ptr<imp::android::AdAndroidCallbackImp>> _adCallbacks;
    // Unlike the map above, this list has no key, so two listeners for the same A/B name can stand
    // side by side.
    std::vector<std::shared_ptr<imp::android::AbAndroidCallbackImp>> abCallbacks_;
    std::vector<std::shared_ptr<imp::android::NtpAndroidCallbackImp>> ntpCallbacks_;
};

}  // namespace sdk::bridge::proxy
