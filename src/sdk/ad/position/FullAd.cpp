/*
 * Preloads an interstitial and shows it when the filters agree.
 */
#include "sdk/ad/position/FullAd.h"

#include "sdk/bridge/Mgr.h"

namespace sdk::ad::position {

bool FullAd::PreShow() {
    if (!CheckFilter4Load()) return false;
    LoadAd();
    return true;
}

bool FullAd::CheckShow(Action closeAction, const AdEvent* adEvent) {
    if (!CheckFilter4Show()) return false;
    AdEvent event = adEvent ? *adEvent : AdEvent();
    event.Put1(Name);
    // A failed show returns before OnFilterShow, so neither the shown count nor the filters'
    // intervals restart for an ad nobody saw.
    if (!mgr_.Load2ShowAd(PositionId, &event, std::move(closeAction))) return false;
    OnFilterShow();
    return true;
}

int FullAd::GetFullAdTimes() {
    return bridge::Mgr::Instance->GetFullAdTimes();
}

}  // namespace sdk::ad::position
