#pragma once
#include "config/SdkSource.h"

namespace QGF {
class QSDKManager;
}

namespace config {

// The switch store's view of the real SDK layer: flags from SdkAb, remote ints through
// QSDKManager.GetAB, country, currency and notch from Sdk.
class SdkLayerSource : public SdkSource {
  public:
    explicit SdkLayerSource(QGF::QSDKManager& sdkManager) : sdkManager_(sdkManager) {}

    bool IsRateOpen() override;
    bool IsFunOpen() override;
    bool IsAuditMode() override;
    int GetAbInt(std::string_view key, int def) override;
    std::string GetNetCountryCode() override;
    void SetAppCurrency(std::string_view symbol, float rate, int decimals) override;
    int GetNotchScreen() override;

  private:
    QGF::QSDKManager& sdkManager_;
};

}  // namespace config
