/*
 * Stands in for the SDK with local answers. The ad calls run the success callback before they
 * return, so a caller must have its own state ready before it calls. Network time is a base,
 * either a fixed start plus elapsed game time or the device clock, plus whatever AdvanceClock has
 * added. Tracked events go to the analytics file.
 */
#include "sdk/bridge/proxy/DefaultProxy.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "sdk/DeviceClock.h"

namespace sdk::bridge::proxy {

namespace {

// An empty directory has to stay an empty path: joining it would give a bare "analytics.jsonl" in
// the working directory.
std::filesystem::path AnalyticsPath(const std::filesystem::path& saveDir) {
    return saveDir.empty() ? std::filesystem::path() : saveDir / "analytics.jsonl";
}

void Run(const Action& action) {
    if (action) action();
}

}  // namespace

// analytics_ reads settings_, not the parameter, which has been moved from by then. This relies on
// settings_ being declared before analytics_.
DefaultProxy::DefaultProxy(DefaultProxySettings settings)
    : settings_(std::move(settings)), analytics_(AnalyticsPath(settings_.saveDir)) {
    gameSecondsAtStart_ = GameSeconds();
}

double DefaultProxy::GameSeconds() const {
    return settings_.gameSeconds ? settings_.gameSeconds() : 0.0;
}

void DefaultProxy::AdvanceClock(int64_t ms) {
    // Each part stays at most the last instant the game handles, so no sum overflows.
    if (ms > 0)
        advancedMs_ =
            std::min(advancedMs_ + std::min(ms, engine::kLatestWallClockMs), engine::kLatestWallClockMs);
}

int64_t DefaultProxy::GetCurrentNtpTime() {
    int64_t startMs = 0;
    if (settings_.clockStartMs) {
        // With a start of 1000000, 2.0 game seconds at construction and 3.5 now, this gives
        // 1001500.
        startMs =
            *settings_.clockStartMs + static_cast<int64_t>((GameSeconds() - gameSecondsAtStart_) * 1000.0);
    } else {
        startMs = DeviceClockMs();
    }
    return std::min(startMs + advancedMs_, engine::kLatestWallClockMs);
}

bool DefaultProxy::ShowOpenAd(int, const ad::AdEvent*, Action sdkCallback) {
    Run(sdkCallback);
    return false;
}

bool DefaultProxy::ShowAd(int, const ad::AdEvent*, Action sdkCallback) {
    Run(sdkCallback);
    return false;
}

bool DefaultProxy::Load2ShowAd(int, const ad::AdEvent*, Action sdkCallback) {
    // The callback runs before the count goes up, so code inside it still reads the old
    // GetFullAdTimes.
    Run(sdkCallback);
    ++fullAdTimes;
    return false;
}

void DefaultProxy::Load2ShowRewardAd(int, const ad::AdEvent*, Action sdkCallback, Action) {
    Run(sdkCallback);
    ++rewardAdTimes;
}

bool DefaultProxy::ShowRewardAd(int, const ad::AdEvent*, Action sdkCallback, Action) {
    Run(sdkCallback);
    ++rewardAdTimes;
    return true;
}

void DefaultProxy::AddNtpListener(Action action) {
    Run(action);
}

void DefaultProxy::Track(int src, const std::string& eventName, const std::string& expands) {
    analytics_.Append(src, eventName, expands);
}

void DefaultProxy::Jump2PrivacyCenter(const std::string&) {
    engine::Log::Info("SDK>>>>Jump2PrivacyCenter");
}

void DefaultProxy::Jump2TermsUseCenter(const std::string&) {
    engine::Log::Info("SDK>>>>Jump2TermsUseCenter");
}

void DefaultProxy::Jump2Email(const std::string&) {
    engine::Log::Info("SDK>>>>Jump2Email");
}

void DefaultProxy::Jump2GpMark() {
    engine::Log::Info("SDK>>>>Jump2GpMark");
}

}  // namespace sdk::bridge::proxy
