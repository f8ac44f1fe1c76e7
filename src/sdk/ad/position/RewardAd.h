#pragma once
#include "sdk/ad/AdEvent.h"
#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::position {

// A reward video. The reward action runs only when the SDK reports the reward, the failure
// action when it reports a failure; nothing else pays the player.
class RewardAd final : public AdPosition {
  public:
    RewardAd(bridge::Mgr& mgr, PrefStore& store, int positionId, std::string name);
    ~RewardAd() override;

    std::string LogTag() const override { return Tag("RewardAd"); }

    // The offering screen has opened: report the page and preload.
    void PreShow(const AdEvent* adEvent);
    // The player asked for the video.
    void Load2ShowRewardAd(Action rewardAction, Action failAction, const AdEvent* adEvent);
    bool IsCanShow() { return CheckFilter4Show(); }
    // Reward videos watched, as counted by the SDK.
    static int GetRewardAdTimes();

    bool _hasPerShow = false;

  private:
    void OnAdAdAction(bridge::AdType type);

    bridge::AdAction handler_;
};

}  // namespace sdk::ad::position
