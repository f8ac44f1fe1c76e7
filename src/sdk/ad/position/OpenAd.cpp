/*
 * Asks the filters in PreShow and keeps their answer for CheckShow, so PreShow must run first.
 * CheckShow does not ask again, which keeps counting filters at one check per PreShow.
 */
#include "sdk/ad/position/OpenAd.h"

#include "sdk/bridge/Mgr.h"

namespace sdk::ad::position {

bool OpenAd::PreShow() {
    _hasLoadOpen = CheckFilter4Show();
    if (_hasLoadOpen) LoadAd();
    return _hasLoadOpen;
}

bool OpenAd::CheckShow(Action closeAction, const AdEvent* adEvent) {
    if (!_hasLoadOpen) return false;
    AdEvent event = adEvent ? *adEvent : AdEvent();
    event.Put1(Name);
    if (!mgr_.Load2ShowAd(PositionId, &event, std::move(closeAction))) return false;
    OnFilterShow();
    return true;
}

}  // namespace sdk::ad::position
