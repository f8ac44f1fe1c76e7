/*
 * Declares a banner placement that remembers whether it was loaded and whether it is visible.
 */
#pragma once
#include "sdk/ad/AdEvent.h"
#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::position {

class BannerAd final : public AdPosition {
  public:
    using AdPosition::AdPosition;

    std::string LogTag() const override { return Tag("BannerAd"); }

    bool PreShow();
    void SetVisible(bool visible, const AdEvent* adEvent);

    // Set at the first permitted show, so later shows only switch visibility.
    bool _hasLoading = false;
    bool _hasVisible = false;
};

}  // namespace sdk::ad::position
