/*
 * Stands between the game and the SDK. Requests are passed through Out() to the bridge that
 * OnGameInit selected, the native one or the default proxy, many of them with a log line first.
 * Events travel the other way: listeners are held here by A/B name, by ad position or for network
 * time, and the Post methods and OnNtpCallback call them. GetAb builds on GetAbContent to turn one
 * key of a server's JSON into a typed value or the caller's default.
 */
#include "sdk/bridge/Mgr.h"

#include "engine/BackgroundSync.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/SdkLog.h"
#include "sdk/TestMgr.h"
#include "sdk/bridge/AbContent.h"

namespace sdk::bridge {

Mgr* Mgr::Instance = nullptr;

// bridge_ only borrows the proxy that defaultProxy_ owns. It is set from the start, so calls made
// before OnGameInit get the default answers.
Mgr::Mgr(TestMgr& testMgr, proxy::DefaultProxySettings defaults, NativeFactory native)
    : testMgr_(testMgr),
      nativeFactory_(std::move(native)),
      defaultProxy_(std::make_unique<proxy::DefaultProxy>(std::move(defaults))),
      bridge_(defaultProxy_.get()) {}

Mgr::~Mgr() = default;

// AwaitAll runs before a call reaches the native bridge. Using bridge_ directly would skip that
// step, so new forwarding methods should go through here.
interf::IBridge& Mgr::Out() {
    if (IsNative()) engine::BackgroundSync::AwaitAll();
    return *bridge_;
}

void Mgr::LogCache(const char* line, int position) {
    // Asking for the cache is a call into the SDK: only when the line is written.
    if (SdkLog::Enabled()) SdkLog::Log(line + Text(Out().HadCache(position)));
}

void Mgr::OnGameInit() {
    // The proxy is in place while the factory runs, because the factory receives this object and
    // may call back into it.
    bridge_ = defaultProxy_.get();
    if (nativeFactory_) {
        native_ = nativeFactory_(*this);
        // A null result from the factory and a failed start are treated alike: native_ is dropped
        // and bridge_ stays on the proxy.
        if (native_ && native_->OnGameInit()) {
            bridge_ = native_.get();
        } else {
            engine::Log::Error("SdkMgr:native SDK cannot be reached, running on the default answers");
            native_.reset();
        }
    }
    // The proxy is started only when it is the one that will serve.
    if (bridge_ == defaultProxy_.get()) defaultProxy_->OnGameInit();
    // Comes last, so the test manager meets an object whose bridge is already chosen.
    testMgr_.OnGameInit(*this);
}

void Mgr::AdvanceNetworkClock(int64_t ms) {
    // Only the proxy has a clock that can be moved; with a native bridge the request is logged and
    // dropped.
    if (IsNative()) {
        engine::Log::Warning("SdkMgr:the native network clock cannot be moved");
        return;
    }
    defaultProxy_->AdvanceClock(ms);
}

void Mgr::LoadAd(int position) {
    SdkLog::Log("--loadFullAd");
    Out().LoadAd(position);
}

bool Mgr::ShowOpenAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) {
    // The cache is queried before the request goes out, so the log tells the state the request
    // started from.
    LogCache("--ShowOpenAd--hadCache:", position);
    return Out().ShowOpenAd(position, adEvent, std::move(sdkCallback));
}

bool Mgr::ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) {
    LogCache("--ShowFullAd--hadCache:", position);
    return Out().ShowAd(position, adEvent, std::move(sdkCallback));
}

bool Mgr::Load2ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) {
    LogCache("--load2ShowFullAd--hadCache:", position);
    return Out().Load2ShowAd(position, adEvent, std::move(sdkCallback));
}

void Mgr::LoadRewardAd(int position) {
    SdkLog::Log("--LoadRewardAd");
    Out().LoadRewardAd(position);
}

void Mgr::Load2ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback,
                            Action sdkFailCallback) {
    // adEvent may be null, so its text is asked for only after the test; the pointer itself is
    // passed on unchanged.
    SdkLog::Log(adEvent ? "--Load2ShowRewsardAd--staticsBean==" + adEvent->WireText()
                        : std::string("--Load2ShowRewsardAd--staticsBean==null"));
    LogCache("--Load2ShowRewsardAd--hadCache:", position);
    Out().Load2ShowRewardAd(position, adEvent, std::move(sdkCallback), std::move(sdkFailCallback));
}

bool Mgr::ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback, Action sdkFailCallback) {
    LogCache("--ShowRewardAd--hadCache:", position);
    return Out().ShowRewardAd(position, adEvent, std::move(sdkCallback), std::move(sdkFailCallback));
}

void Mgr::Load2ShowBanner(int position, const ad::AdEvent* staticsMsg) {
    LogCache("--Load2ShowBanner--hadCache:", position);
    Out().Load2ShowBanner(position, staticsMsg);
}

void Mgr::SetBannerVisible(bool isVisible) {
    SdkLog::Log("--setBannerVisible," + Text(isVisible));
    Out().SetBannerVisible(isVisible);
}

bool Mgr::HadCache(int position) {
    return Out().HadCache(position);
}

void Mgr::AdPageShow(int position, const ad::AdEvent* adEvent) {
    SdkLog::Log("--AdPageShow," + Text(position));
    Out().AdPageShow(position, adEvent);
}

void Mgr::AdPageClick(int position, const ad::AdEvent* adEvent) {
    SdkLog::Log("--AdPageClick," + Text(position));
    Out().AdPageClick(position, adEvent);
}

std::string Mgr::GetTestConfig() {
    return Out().GetTestConfig();
}

void Mgr::OnGameEnter() {
    SdkLog::Log("--OnGameEnter");
    Out().OnGameEnter();
}

void Mgr::Jump2PrivacyCenter(const std::string& url) {
    SdkLog::Log("--Jump2PrivacyCenter");
    Out().Jump2PrivacyCenter(url);
}

void Mgr::Jump2TermsUseCenter(const std::string& url) {
    SdkLog::Log("--Jump2TermsUseCenter");
    Out().Jump2TermsUseCenter(url);
}

void Mgr::Jump2Email(const std::string& email) {
    SdkLog::Log("--Jump2Email");
    Out().Jump2Email(email);
}

void Mgr::Jump2GpMark() {
    SdkLog::Log("--Jump2GpMark");
    Out().Jump2GpMark();
}

void Mgr::Jump2FbPage() {
    SdkLog::Log("--Jump2FbPage");
    Out().Jump2FbPage("");
}

bool Mgr::IsSdkReady() {
    SdkLog::Log("--IsLoadingReady");
    return Out().IsLoadingReady();
}

int Mgr::GetNotchScreen() {
    SdkLog::Log("--GetNotchScreen");
    return Out().GetNotchScreen();
}

int Mgr::GetAdTimes() {
    SdkLog::Log("--GetAdTimes");
    return Out().GetAdTimes();
}

int Mgr::GetFullAdTimes() {
    SdkLog::Log("--GetFullAdTimes");
    return Out().GetFullAdTimes();
}

std::string Mgr::GetCrashReporterId() {
    return Out().GetCrashReporterId();
}

bool Mgr::IsUpdateUser() {
    SdkLog::Log("--IsUpdateUser");
    return Out().IsUpdateUser();
}

void Mgr::SetLogState(bool isOpen) {
    Out().SetLogState(isOpen);
}
void Mgr::PostAbRequest(const std::string& serverIdName) {
    Out().PostAbRequest(serverIdName);
}
std::string Mgr::GetAbContent(const std::string& serverIdName) {
    return Out().GetAbContent(serverIdName);
}
int64_t Mgr::GetCurrentNtpTime() {
    return Out().GetCurrentNtpTime();
}
bool Mgr::HadInitNtpTime() {
    return Out().HadInitNtpTime();
}
void Mgr::SetAbTest(bool isTest) {
    Out().SetAbTest(isTest);
}

// The pairs arrive already joined by Track::Expands: an event built with the values 3 and 12 comes
// here as "eb_key1,3#eb_key2,12#".
void Mgr::Track(int src, const std::string& eventName, const std::string& expands) {
    SdkLog::Log("--Track-eventName：" + eventName + "--espands:" + expands);
    Out().Track(src, eventName, expands);
}

std::string Mgr::GetAppName() {
    return Out().GetAppName();
}
std::string Mgr::GetEmail() {
    return Out().GetEmail();
}
std::string Mgr::GetSysLanguageCode() {
    return Out().GetSysLanguageCode();
}
void Mgr::SetAppLanguageCode(const std::string& code) {
    Out().SetAppLanguageCode(code);
}

void Mgr::SetAppCurrency(const std::string& currencyUnit, float currencyRate, int decimalPoint) {
    Out().SetAppCurrency(currencyUnit, currencyRate, decimalPoint);
}

std::string Mgr::GetSysCountryCode() {
    return Out().GetSysCountryCode();
}
std::string Mgr::GetNetCountryCode() {
    return Out().GetNetCountryCode();
}
bool Mgr::IsNetworkOk() {
    return Out().IsNetworkOk();
}

// The default is returned in three cases: the server has no content, the key is missing or empty,
// or the value cannot be read as T. Only the last, along with content that is not a JSON object,
// leaves a warning.
template <class T>
T Mgr::GetAb(const std::string& serverName, const std::string& childKey, T defaultValue) {
    std::string content = GetAbContent(serverName);
    if (content.empty()) {
        SdkLog::Log("--GetAb-default：serverName:" + serverName + "--value:" + Text(defaultValue));
        return defaultValue;
    }
    // The content comes from the server: its length is not ours to choose.
    SdkLog::Log("--GetAb-noDefault：serverName:" + serverName + "--value:" + engine::Excerpt(content, 1024));
    std::string problem;
    auto value = abContents_.Read<T>(serverName, content, childKey, &problem);
    // Read leaves problem empty for a missing key, so ordinary gaps in the configuration do not
    // fill the log.
    if (!problem.empty())
        engine::Log::Warning("SdkMgr:" + serverName + ": " + problem + ", using the default");
    return value ? *value : defaultValue;
}

// These types must also be instantiated for AbContents::Read, which GetAb calls with the same T.
template int Mgr::GetAb<int>(const std::string&, const std::string&, int);
template int64_t Mgr::GetAb<int64_t>(const std::string&, const std::string&, int64_t);
template float Mgr::GetAb<float>(const std::string&, const std::string&, float);
template double Mgr::GetAb<double>(const std::string&, const std::string&, double);
template bool Mgr::GetAb<bool>(const std::string&, const std::string&, bool);
template std::string Mgr::GetAb<std::string>(const std::string&, const std::string&, std::string);

// The first listener for a name is also registered with the bridge; later ones only join the list
// here, without duplicates.
void Mgr::AddAbListener(const std::string& abName, const AbAction& action) {
    SdkLog::Log("--AddAbListener:" + abName);
    // Null is turned away here because the Post methods call each stored listener without testing
    // it.
    if (!action) return;
    auto it = abCallbacks_.find(abName);
    // The entry outlives its last listener, so finding it means the bridge was already told about
    // this name, even if the list is now empty.
    if (it != abCallbacks_.end()) {
        AddUnique(it->second, action);
        return;
    }
    abCallbacks_[abName].push_back(action);
    Out().AddAbListener(abName, action);
}

void Mgr::RemoveAbListener(const std::string& abName, const AbAction& action) {
    SdkLog::Log("--RemoveAbListener:" + abName);
    auto it = abCallbacks_.find(abName);
    // Only the list here changes; the bridge is not told, and an unknown name is ignored.
    if (it != abCallbacks_.end()) RemoveItem(it->second, action);
}

// The round runs over the listeners present when it began. One removed by an earlier listener in
// the same round is still called, and one added during it waits for the next post.
void Mgr::PostAbListener(const std::string& abName, bool isCache) {
    auto it = abCallbacks_.find(abName);
    if (it == abCallbacks_.end()) return;
    auto copy = it->second;  // a listener may remove itself
    for (const auto& action : copy) (*action)(isCache);
}

void Mgr::PostAllAbListener(bool isCache) {
    // The whole map is copied, since a listener may add a name or change a list, which would
    // disturb iteration over the live containers.
    auto copy = abCallbacks_;
    for (const auto& [name, actions] : copy) {
        for (const auto& action : actions) (*action)(isCache);
    }
}

void Mgr::AddNtpListener(const NtpAction& action) {
    SdkLog::Log("--AddNtpListener:");
    if (!action) return;
    // Once the time is known the listener runs before this method returns and is not stored, so
    // callers must be ready for an immediate call.
    if (HadInitNtpTime()) {
        (*action)();
        return;
    }
    // Stored before the bridge is asked, so that an answer given during registration already finds
    // it.
    AddUnique(ntpCallbacks_, action);
    if (!ntpRegistered_) {
        // Raised before the call, so a listener added while the bridge is registering does not
        // register a second time. One registration serves the whole list.
        ntpRegistered_ = true;
        // The callback captures this, so this object must outlive the bridge's use of it.
        Out().AddNtpListener([this] { OnNtpCallback(); });
    }
}

void Mgr::RemoveNtpListener(const NtpAction& action) {
    SdkLog::Log("--RemoveNtpListener:");
    RemoveItem(ntpCallbacks_, action);
}

void Mgr::OnNtpCallback() {
    // Listeners may add or remove entries while running, hence the copy. The list is not cleared
    // afterwards, so another callback would call those still in it again.
    auto copy = ntpCallbacks_;
    for (const auto& action : copy) (*action)();
}

void Mgr::AddAdListener(int position, const AdAction& action) {
    if (!action) return;
    auto it = adCallbacks_.find(position);
    // As with A/B names, the position's list remains when emptied. A listener removed and added
    // again for position 3 therefore joins the old list without another bridge registration.
    if (it != adCallbacks_.end()) {
        AddUnique(it->second, action);
        return;
    }
    adCallbacks_[position].push_back(action);
    Out().AddAdListener(position, action);
}

void Mgr::RemoveAdListener(int position, const AdAction& action) {
    // Removing from a position that never had a listener does nothing, so callers may detach
    // without checking first.
    auto it = adCallbacks_.find(position);
    if (it != adCallbacks_.end()) RemoveItem(it->second, action);
}

void Mgr::PostAdListener(int position, AdType adType) {
    auto it = adCallbacks_.find(position);
    // An event for a position without a list is dropped, not kept for listeners that come later.
    if (it == adCallbacks_.end()) return;
    auto copy = it->second;  // a listener may remove itself
    for (const auto& action : copy) (*action)(adType);
}

}  // namespace sdk::bridge
