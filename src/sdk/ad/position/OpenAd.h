#pragma once
#include "sdk/ad/AdEvent.h"
#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::position {

// The splash ad: loaded at start-up, shown when loading ends.
class OpenAd final : public AdPosition {
  public:
    using AdPosition::AdPosition;

    std::string LogTag() const override { return Tag("OpenAd"); }

    bool PreShow();
    bool CheckShow(Action closeAction, const AdEvent* adEvent);

    bool _hasLoadOpen = false;
};

}  // namespace sdk::ad::position
