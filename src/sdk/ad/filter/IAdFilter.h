#pragma once
#include <string>

namespace sdk::ad::position {
class AdPosition;
}

namespace sdk::ad::filter {

// One rule deciding whether an interstitial may show now.
class IAdFilter {
  public:
    virtual ~IAdFilter() = default;
    // True = the ad may be shown.
    virtual bool Filter(const position::AdPosition& position) = 0;
    virtual void OnShow(const position::AdPosition& position) = 0;
    virtual std::string GetRecordKey() const = 0;
    virtual void Reset() = 0;
};

}  // namespace sdk::ad::filter
