#pragma once
#include <string>
#include <string_view>

namespace config {

// What the switch store asks of the SDK layer: the remote flags and ints, the network
// country, the app currency and the notch. Each call answers at once with a plain value.
class SdkSource {
  public:
    virtual ~SdkSource() = default;

    virtual bool IsRateOpen() = 0;
    virtual bool IsFunOpen() = 0;
    virtual bool IsAuditMode() = 0;
    // A remote int of the game's A/B configuration, or def when absent.
    virtual int GetAbInt(std::string_view key, int def) = 0;
    virtual std::string GetNetCountryCode() = 0;
    virtual void SetAppCurrency(std::string_view symbol, float rate, int decimals) = 0;
    virtual int GetNotchScreen() = 0;
};

}  // namespace config
