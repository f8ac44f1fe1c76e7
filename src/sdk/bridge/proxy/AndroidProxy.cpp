/*
 * Implements the bridge by calling methods of one Java object by name and JNI signature.
 * OnGameInit binds the native callbacks and fetches that object; the remaining methods convert
 * arguments, call and return a fallback when the call fails. Ads use one callback object per
 * position, which holds the continuations of the latest show call, while each A/B and network time
 * listener gets a callback object of its own. The proxy keeps these objects so that later Java
 * events can still reach them.
 */
#include "sdk/bridge/proxy/AndroidProxy.h"

#include "sdk/DeviceClock.h"
#include "sdk/bridge/imp/android/AbAndroidCallbackImp.h"
#include "sdk/bridge/imp/android/AdAndroidCallbackImp.h"
#include "sdk/bridge/imp/android/Natives.h"
#include "sdk/bridge/imp/android/NtpAndroidCallbackImp.h"

namespace sdk::bridge::proxy {

using namespace imp::android;

namespace {
// Signatures shared by several methods. The letters in brackets are the arguments and the last
// part is the result: kAdSig takes an int, a string and a callback and returns a boolean, while
// kRewardSig differs only in returning nothing. They must match the Java declarations exactly, or
// the method lookup fails.
constexpr const char* kAdSig = "(ILjava/lang/String;Lcom/quorvin/bridge/interf/IAdCallback;)Z";
constexpr const char* kRewardSig = "(ILjava/lang/String;Lcom/quorvin/bridge/interf/IAdCallback;)V";
constexpr const char* kEventSig = "(ILjava/lang/String;)V";
constexpr const char* kStringSig = "()Ljava/lang/String;";
constexpr const char* kTextArgSig = "(Ljava/lang/String;)V";
}  // namespace

AndroidProxy::AndroidProxy(Mgr& mgr, JniContext ctx, engine::Loom& loom)
    : mgr_(mgr), ctx_(ctx), loom_(loom) {}

// The global reference keeps the Java object alive until it is deleted. It is null when OnGameInit
// did not run or failed, and then there is nothing to release.
AndroidProxy::~AndroidProxy() {
    if (!_androidJavaObject) return;
    if (JNIEnv* env = Env()) env->DeleteGlobalRef(_androidJavaObject);
}

// Wraps the free function of the same name, which this member hides inside the class; hence the
// qualified call.
JNIEnv* AndroidProxy::Env() const {
    return imp::android::Env(ctx_);
}

bool AndroidProxy::OnGameInit() {
    JNIEnv* env = Env();
    // Binding comes before the fetch, so once the entry object is in use its events have native
    // methods to land in. On failure here the reference stays null.
    if (!env || !RegisterBridgeNatives(env, ctx_)) return false;
    _androidJavaObject = FetchEntryObject(env, ctx_, EntryClass);
    return _androidJavaObject != nullptr;
}

// Creates the callback object of a position on first use and returns the same one from then on, so
// showing and listening at one position share it. A new show call therefore replaces the
// continuations left by the previous one.
AdAndroidCallbackImp& AndroidProxy::CallbackFor(int position) {
    auto& slot = _adCallbacks[position];
    if (!slot) slot = AdAndroidCallbackImp::Create(ctx_, loom_, mgr_, position);
    return *slot;
}

// An empty string is the fallback, so a caller cannot tell a failed call from an empty answer.
std::string AndroidProxy::CallString(const char* method) const {
    return CallMethod<std::string>(Env(), _androidJavaObject, method, kStringSig, std::string());
}

// The caller picks the fallback, because the harmless answer differs by question: IsLoadingReady
// uses true, the others false.
bool AndroidProxy::CallBool(const char* method, bool fallback) const {
    return CallMethod<bool>(Env(), _androidJavaObject, method, "()Z", fallback);
}

int AndroidProxy::CallInt(const char* method) const {
    return CallMethod<int>(Env(), _androidJavaObject, method, "()I", 0);
}

// Shared path for the methods that take one string and return nothing. The env is checked first
// because building the Java string already needs it.
void AndroidProxy::CallWithText(const char* method, const std::string& text) const {
    JNIEnv* env = Env();
    if (!env) return;
    JString arg(env, text);
    CallVoid(env, _androidJavaObject, method, kTextArgSig, static_cast<jobject>(arg.get()));
}

void AndroidProxy::LoadAd(int position) {
    CallVoid(Env(), _androidJavaObject, "LoadAd", "(I)V", jint{position});
}

// Common part of the three calls for ads without a reward; they differ only in the Java method
// name. The callback is filled in before the call, since the SDK may report events as soon as the
// ad is requested. Without an env the result is false and sdkCallback is dropped.
bool AndroidProxy::ShowWithContinuation(const char* method, int position, const ad::AdEvent* adEvent,
                                        Action sdkCallback) {
    JNIEnv* env = Env();
    if (!env) return false;
    auto& callback = CallbackFor(position);
    // Without a cached ad the SDK will not close one, so the caller's continuation is not kept.
    callback.Action = HadCache(position) ? std::move(sdkCallback) : nullptr;
    // The object is reused, so what a reward ad left at this position has to be cleared, or its
    // failure action could run for this ad.
    callback.FailAction = nullptr;
    callback.IsReward = false;
    JString text(env, ad::WireText(adEvent));
    return CallMethod<bool>(env, _androidJavaObject, method, kAdSig, false, jint{position},
                            static_cast<jobject>(text.get()), callback.JavaObject());
}

bool AndroidProxy::ShowOpenAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) {
    return ShowWithContinuation("ShowOpenAd", position, adEvent, std::move(sdkCallback));
}

bool AndroidProxy::ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) {
    return ShowWithContinuation("ShowAd", position, adEvent, std::move(sdkCallback));
}

bool AndroidProxy::Load2ShowAd(int position, const ad::AdEvent* adEvent, Action sdkCallback) {
    return ShowWithContinuation("Load2ShowAd", position, adEvent, std::move(sdkCallback));
}

void AndroidProxy::LoadRewardAd(int position) {
    CallVoid(Env(), _androidJavaObject, "LoadRewardAd", "(I)V", jint{position});
}

// Serves both reward calls. A null shown selects the Java method without a result and a non-null
// one the method that returns a boolean, so the signature always fits the method name. Without an
// env it returns early and leaves *shown untouched.
void AndroidProxy::ShowReward(const char* method, int position, const ad::AdEvent* adEvent,
                              Action sdkCallback, Action sdkFailCallback, bool* shown) {
    JNIEnv* env = Env();
    if (!env) return;
    auto& callback = CallbackFor(position);
    // Unlike ShowWithContinuation, both actions are kept whether or not an ad is cached.
    callback.Action = std::move(sdkCallback);
    callback.FailAction = std::move(sdkFailCallback);
    callback.IsReward = true;
    JString text(env, ad::WireText(adEvent));
    // The two branches need different signatures because the return type is part of a JNI method
    // lookup: kAdSig ends in Z, kRewardSig in V.
    if (shown) {
        *shown = CallMethod<bool>(env, _androidJavaObject, method, kAdSig, false, jint{position},
                                  static_cast<jobject>(text.get()), callback.JavaObject());
    } else {
        CallVoid(env, _androidJavaObject, method, kRewardSig, jint{position},
                 static_cast<jobject>(text.get()), callback.JavaObject());
    }
}

void AndroidProxy::Load2ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback,
                                     Action sdkFailCallback) {
    ShowReward("Load2ShowRewardAd", position, adEvent, std::move(sdkCallback), std::move(sdkFailCallback),
               nullptr);
}

bool AndroidProxy::ShowRewardAd(int position, const ad::AdEvent* adEvent, Action sdkCallback,
                                Action sdkFailCallback) {
    // Starts as false because ShowReward does not write it when there is no env.
    bool shown = false;
    ShowReward("ShowRewardAd", position, adEvent, std::move(sdkCallback), std::move(sdkFailCallback), &shown);
    return shown;
}

void AndroidProxy::Load2ShowBanner(int position, const ad::AdEvent* staticsMsg) {
    JNIEnv* env = Env();
    if (!env) return;
    JString text(env, ad::WireText(staticsMsg));
    CallVoid(env, _androidJavaObject, "Load2ShowBanner", kEventSig, jint{position},
             static_cast<jobject>(text.get()));
}

void AndroidProxy::SetBannerVisible(bool isVisible) {
    CallVoid(Env(), _androidJavaObject, "SetBannerVisible", "(Z)V",
             jboolean(isVisible ? JNI_TRUE : JNI_FALSE));
}

// Also decides in ShowWithContinuation whether the caller's continuation is kept; a failed call
// counts as no cached ad.
bool AndroidProxy::HadCache(int position) {
    return CallMethod<bool>(Env(), _androidJavaObject, "HadCache", "(I)Z", false, jint{position});
}

void AndroidProxy::AdPageShow(int position, const ad::AdEvent* adEvent) {
    JNIEnv* env = Env();
    if (!env) return;
    JString text(env, ad::WireText(adEvent));
    CallVoid(env, _androidJavaObject, "AdPageShow", kEventSig, jint{position},
             static_cast<jobject>(text.get()));
}

void AndroidProxy::AdPageClick(int position, const ad::AdEvent* adEvent) {
    JNIEnv* env = Env();
    if (!env) return;
    JString text(env, ad::WireText(adEvent));
    CallVoid(env, _androidJavaObject, "AdPageClick", kEventSig, jint{position},
             static_cast<jobject>(text.get()));
}

// The action is not used: events of this position go to the callback object, which was created
// with the dispatcher and the position. Java receives the same object that the show calls pass.
void AndroidProxy::AddAdListener(int position, AdAction) {
    CallVoid(Env(), _androidJavaObject, "AddAdListener", "(ILcom/quorvin/bridge/interf/IAdCallback;)V",
             jint{position}, CallbackFor(position).JavaObject());
}

std::string AndroidProxy::GetTestConfig() {
    return CallString("GetTestConfig");
}
void AndroidProxy::OnGameEnter() {
    CallVoid(Env(), _androidJavaObject, "OnGameEnter", "()V");
}
void AndroidProxy::Jump2PrivacyCenter(const std::string& url) {
    CallWithText("Jump2PrivacyCenter", url);
}
void AndroidProxy::Jump2TermsUseCenter(const std::string& url) {
    CallWithText("Jump2TermsUseCenter", url);
}
void AndroidProxy::Jump2Email(const std::string& email) {
    CallWithText("Jump2Email", email);
}
void AndroidProxy::Jump2GpMark() {
    CallVoid(Env(), _androidJavaObject, "Jump2GpMark", "()V");
}
void AndroidProxy::Jump2FbPage(const std::string& url) {
    CallWithText("Jump2FbPage", url);
}
bool AndroidProxy::IsLoadingReady() {
    // Falls back to true, so a failed call does not leave the game waiting on its loading screen.
    return CallBool("IsLoadingReady", true);
}
int AndroidProxy::GetNotchScreen() {
    // Like the other integer queries, answers 0 when the call fails.
    return CallInt("GetNotchScreen");
}
int AndroidProxy::GetAdTimes() {
    return CallInt("GetAdTimes");
}
int AndroidProxy::GetFullAdTimes() {
    return CallInt("GetFullAdTimes");
}
std::string AndroidProxy::GetCrashReporterId() {
    return CallString("GetCrashReporterId");
}
bool AndroidProxy::IsUpdateUser() {
    return CallBool("IsUpdateUser", false);
}

void AndroidProxy::SetLogState(bool isOpen) {
    CallVoid(Env(), _androidJavaObject, "SetLogState", "(Z)V", jboolean(isOpen ? JNI_TRUE : JNI_FALSE));
}

void AndroidProxy::PostAbRequest(const std::string& serverIdName) {
    CallWithText("PostAbRequest", serverIdName);
}

// Both a missing env and a failed call give an empty string.
std::string AndroidProxy::GetAbContent(const std::string& serverIdName) {
    JNIEnv* env = Env();
    if (!env) return {};
    JString name(env, serverIdName);
    return CallMethod<std::string>(env, _androidJavaObject, "GetAbContent",
                                   "(Ljava/lang/String;)Ljava/lang/String;", std::string(),
                                   static_cast<jobject>(name.get()));
}

int64_t AndroidProxy::GetCurrentNtpTime() {
    JNIEnv* env = Env();
    // The fallback of -1 marks a failed call, as a current time in milliseconds since 1970 is
    // positive. The check below treats every negative answer the same way.
    jlong ms = CallMethod<int64_t>(env, _androidJavaObject, "GetCurrentNtpTime", "()J", int64_t{-1});
    // A failed call answers the device clock, as the default bridge does.
    return ms < 0 ? DeviceClockMs() : ms;
}

bool AndroidProxy::HadInitNtpTime() {
    // A failed call counts as not initialised, although GetCurrentNtpTime still answers from the
    // device clock in that case.
    return CallBool("HadInitNtpTime", false);
}

// The action is unused here too; the callback object gets the dispatcher and the name. Every call
// creates another object, even for a name that was registered before.
void AndroidProxy::AddAbListener(const std::string& abName, AbAction) {
    JNIEnv* env = Env();
    if (!env) return;
    auto callback = AbAndroidCallbackImp::Create(ctx_, loom_, mgr_, abName);
    // Stored before the Java call and kept as long as the proxy, so an answer that comes much
    // later still finds its object.
    abCallbacks_.push_back(callback);
    JString name(env, abName);
    CallVoid(env, _androidJavaObject, "AddAbListener",
             "(Ljava/lang/String;Lcom/quorvin/bridge/interf/IAbCallback;)V", static_cast<jobject>(name.get()),
             callback->JavaObject());
}

// Here the action does travel with the callback object, since there is no position or name by
// which the dispatcher could find it.
void AndroidProxy::AddNtpListener(Action action) {
    auto callback = NtpAndroidCallbackImp::Create(ctx_, loom_, std::move(action));
    ntpCallbacks_.push_back(callback);
    CallVoid(Env(), _androidJavaObject, "AddNtpListener", "(Lcom/quorvin/bridge/interf/INtpCallback;)V",
             callback->JavaObject());
}

void AndroidProxy::SetAbTest(bool isTest) {
    CallVoid(Env(), _androidJavaObject, "SetAbTest", "(Z)V", jboolean(isTest ? JNI_TRUE : JNI_FALSE));
}

// Both texts are converted to Java strings; expands is passed on as it is, without being parsed.
void AndroidProxy::Track(int src, const std::string& eventName, const std::string& expands) {
    JNIEnv* env = Env();
    if (!env) return;
    JString name(env, eventName);
    JString text(env, expands);
    CallVoid(env, _androidJavaObject, "Track", "(ILjava/lang/String;Ljava/lang/String;)V", jint{src},
             static_cast<jobject>(name.get()), static_cast<jobject>(text.get()));
}

std::string AndroidProxy::GetAppName() {
    return CallString("GetAppName");
}
std::string AndroidProxy::GetEmail() {
    return CallString("GetEmail");
}
std::string AndroidProxy::GetSysLanguageCode() {
    return CallString("GetSysLanguageCode");
}
void AndroidProxy::SetAppLanguageCode(const std::string& code) {
    CallWithText("SetAppLanguageCode", code);
}

// The signature lists string, float and int in this order, so the arguments have to follow it and
// carry the matching JNI types.
void AndroidProxy::SetAppCurrency(const std::string& currencyUnit, float currencyRate, int decimalPoint) {
    JNIEnv* env = Env();
    if (!env) return;
    JString unit(env, currencyUnit);
    CallVoid(env, _androidJavaObject, "SetAppCurrency", "(Ljava/lang/String;FI)V",
             static_cast<jobject>(unit.get()), jfloat{currencyRate}, jint{decimalPoint});
}

std::string AndroidProxy::GetSysCountryCode() {
    return CallString("GetSysCountryCode");
}
std::string AndroidProxy::GetNetCountryCode() {
    return CallString("GetNetCountryCode");
}
// A failed call is reported as no network.
bool AndroidProxy::IsNetworkOk() {
    return CallBool("IsNetworkOk", false);
}

}  // namespace sdk::bridge::proxy
