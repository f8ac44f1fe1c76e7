/*
 * Takes a reward video from the opening of its page to its end. PreShow reports the page and
 * starts a load, Load2ShowRewardAd attaches handler_ and asks the bridge to show, and OnAdAdAction
 * detaches it again on a reward, a close or a failure.
 */
#include "sdk/ad/position/RewardAd.h"

#include "sdk/bridge/Mgr.h"

namespace sdk::ad::position {

namespace {

AdEvent Tagged(const AdEvent* adEvent, const std::string& name) {
    // Works on a copy, so the caller's event stays as it was and null becomes an empty event.
    AdEvent event = adEvent ? *adEvent : AdEvent();
    event.Put1(name);
    return event;
}

}  // namespace

RewardAd::RewardAd(bridge::Mgr& mgr, PrefStore& store, int positionId, std::string name)
    : AdPosition(mgr, store, positionId, std::move(name)),
      handler_(MakeListener<bridge::AdType>([this](bridge::AdType type) { OnAdAdAction(type); })) {}

RewardAd::~RewardAd() {
    // handler_ captures this, so it must not stay registered once the object is gone.
    RemoveAdListener(handler_);
}

void RewardAd::PreShow(const AdEvent* adEvent) {
    AdEvent event = Tagged(adEvent, Name);
    mgr_.AdPageShow(PositionId, &event);
    _hasPerShow = true;
    LoadAd();
}

void RewardAd::Load2ShowRewardAd(Action rewardAction, Action failAction, const AdEvent* adEvent) {
    AdEvent event = Tagged(adEvent, Name);
    // One PreShow allows one page click: a second request without a new PreShow finds the flag
    // down and reports none.
    if (_hasPerShow) mgr_.AdPageClick(PositionId, &event);
    _hasPerShow = false;
    AddAdListener(handler_);
    mgr_.Load2ShowRewardAd(PositionId, &event, std::move(rewardAction), std::move(failAction));
}

int RewardAd::GetRewardAdTimes() {
    return bridge::Mgr::Instance->GetAdTimes();
}

void RewardAd::OnAdAdAction(bridge::AdType type) {
    switch (type) {
        case bridge::AdType::AdReward:
        case bridge::AdType::AdClose:
        case bridge::AdType::AdFail:
            RemoveAdListener(handler_);
            break;
        case bridge::AdType::AdShow:
            OnFilterShow();
            break;
        case bridge::AdType::AdClick:
            break;
    }
}

}  // namespace sdk::ad::position
