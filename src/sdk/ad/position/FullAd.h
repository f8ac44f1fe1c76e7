#pragma once
#include "sdk/ad/AdEvent.h"
#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::position {

// An interstitial, shown between screens when its filters allow.
class FullAd final : public AdPosition {
  public:
    using AdPosition::AdPosition;

    std::string LogTag() const override { return Tag("FullAd"); }

    bool PreShow();
    // True when the SDK showed the ad; closeAction is attached to the SDK call.
    bool CheckShow(Action closeAction, const AdEvent* adEvent);
    // Interstitials shown, as counted by the SDK.
    static int GetFullAdTimes();
};

}  // namespace sdk::ad::position
