#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/PrefStore.h"
#include "sdk/Listener.h"
#include "sdk/QGF/AdsTypes.h"
#include "sdk/QGF/QAdsData.h"
#include "sdk/ad/AdEvent.h"
#include "sdk/ad/filter/AdFilterTime.h"
#include "sdk/ad/position/BannerAd.h"
#include "sdk/ad/position/FullAd.h"
#include "sdk/ad/position/OpenAd.h"
#include "sdk/ad/position/RewardAd.h"

namespace engine {
class Files;
}

namespace QGF {

// Serves the screens' placement requests from the ads configuration. Created by the
// composition root. Every request ends in a definite answer: a reward request runs exactly
// one of its two actions once the SDK has answered (the failure action when no placement of
// that name is configured), and an interstitial request always runs its continuation.
class QAds {
  public:
    static QAds* Instance;

    QAds(sdk::bridge::Mgr& mgr, PrefStore& store, const engine::Files& files,
         sdk::ad::filter::DeviceClock deviceClock);

    // Start-up: reads the configuration and, from the second start on, prepares the splash ad.
    void InitOpenAds();
    // End of loading: builds the banner, interstitial and reward positions.
    void Init();
    void ShowOpenAd(const sdk::ad::AdEvent* adEvent);
    void ShowBanner(bool isShow, const sdk::ad::AdEvent* adEvent);

    // A screen that offers the placement has opened.
    void OnUIShow(RewardAdsType type, const sdk::ad::AdEvent* adEvent);
    void OnUIShow(FullAdsType type, const sdk::ad::AdEvent* adEvent);
    // The player asked for a reward video: rewardAction or failAction runs once.
    void OnAdClick(RewardAdsType type, sdk::Action rewardAction, sdk::Action failAction,
                   const sdk::ad::AdEvent* adEvent);
    // A moment where an interstitial may come: rewardAction (the screen's continuation) always
    // runs right after the check; failAction is not used.
    void OnAdClick(FullAdsType type, sdk::Action rewardAction, sdk::Action failAction,
                   const sdk::ad::AdEvent* adEvent);

    bool HasConfig() const { return ads.has_value(); }

    std::string ServerIdName;
    std::optional<Ads> ads;
    std::unique_ptr<sdk::ad::position::BannerAd> bannerAd;
    std::unique_ptr<sdk::ad::position::OpenAd> openAd;
    std::vector<std::unique_ptr<sdk::ad::position::FullAd>> FullAds;
    std::vector<std::unique_ptr<sdk::ad::position::RewardAd>> RewardAds;

  private:
    void LoadConfig();
    bool AdsOn() const;
    // The built positions whose configured placement name is `name` (positions are built one
    // per configuration entry, in order).
    template <class Position>
    std::vector<Position*> Matching(const std::vector<std::unique_ptr<Position>>& positions,
                                    std::vector<AdsInfo> Ads::*infos, std::string_view name) const {
        std::vector<Position*> found;
        if (!ads) return found;
        const auto& list = (*ads).*infos;
        for (size_t i = 0; i < positions.size() && i < list.size(); ++i) {
            if (list[i].adsName == name) found.push_back(positions[i].get());
        }
        return found;
    }
    void BuildFullAd(const AdsInfo& info, const std::shared_ptr<sdk::ad::filter::IAdFilter>& timeFilter);

    sdk::bridge::Mgr& mgr_;
    PrefStore& store_;
    const engine::Files& files_;
    sdk::ad::filter::DeviceClock deviceClock_;
    bool configRead_ = false;
    bool built_ = false;
};

}  // namespace QGF
