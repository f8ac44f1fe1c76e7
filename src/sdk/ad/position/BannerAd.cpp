/*
 * Shows and hides a banner, starting its load at the first show the filters permit. Repeated
 * requests for the current state end before the filters, so they use up no chances.
 */
#include "sdk/ad/position/BannerAd.h"

#include "sdk/SdkLog.h"
#include "sdk/bridge/Mgr.h"

namespace sdk::ad::position {

bool BannerAd::PreShow() {
    LoadAd();
    return true;
}

void BannerAd::SetVisible(bool visible, const AdEvent* adEvent) {
    if (visible == _hasVisible) {
        SdkLog::Log(LogTag(), "visible:" + Text(visible) + ",hasVisible:" + Text(_hasVisible));
        return;
    }
    if (!visible) {
        _hasVisible = false;
        mgr_.SetBannerVisible(false);
        return;
    }
    // A refusal leaves _hasVisible false, so the next show request asks the filters again.
    if (!CheckFilter4Show()) return;
    _hasVisible = true;
    // Working on a copy keeps the placement name out of the caller's event.
    AdEvent event = adEvent ? *adEvent : AdEvent();
    event.Put1(Name);
    if (!_hasLoading) {
        _hasLoading = true;
        mgr_.Load2ShowBanner(PositionId, &event);
    }
    mgr_.SetBannerVisible(true);
}

}  // namespace sdk::ad::position
