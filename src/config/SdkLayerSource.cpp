/*
 * Passes the switch store's questions straight on to the SDK layer and caches nothing, so two
 * calls in a row may get different answers. The key and the currency symbol arrive as views and
 * are copied into strings for the SDK calls.
 */
#include "config/SdkLayerSource.h"

#include <string>

#include "sdk/QGF/QSDKManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkAb.h"

namespace config {

bool SdkLayerSource::IsRateOpen() {
    return sdk::SdkAb::IsRateOpen();
}

bool SdkLayerSource::IsFunOpen() {
    return sdk::SdkAb::IsFunOpen();
}

bool SdkLayerSource::IsAuditMode() {
    return sdk::SdkAb::IsAuditMode();
}

int SdkLayerSource::GetAbInt(std::string_view key, int def) {
    return sdkManager_.GetAB<int>(std::string(key), def);
}

std::string SdkLayerSource::GetNetCountryCode() {
    return sdk::Sdk::GetNetCountryCode();
}

void SdkLayerSource::SetAppCurrency(std::string_view symbol, float rate, int decimals) {
    sdk::Sdk::SetAppCurrency(std::string(symbol), rate, decimals);
}

int SdkLayerSource::GetNotchScreen() {
    return sdk::Sdk::GetNotchScreen();
}

}  // namespace config
