/*
 * Turns the ads configuration into ad positions and routes the screens' requests to them by
 * placement name. InitOpenAds prepares the splash ad early, Init later builds the remaining
 * positions, and the show and click methods then work on what was built. Positions and
 * configuration entries are paired by index, so both lists must keep the same order and length.
 * The AdsOn preference decides at request time whether splash, interstitial and reward videos are
 * played.
 */
#include "sdk/QGF/QAds.h"

#include "engine/Log.h"
#include "foundation/PrefKeys.h"
#include "sdk/Text.h"
#include "sdk/ad/filter/AdFilterCount.h"
#include "sdk/ad/filter/AdFilterFirstNoShow.h"
#include "sdk/bridge/Mgr.h"

namespace QGF {

QAds* QAds::Instance = nullptr;

using namespace sdk::ad;

namespace {

constexpr int kDefaultIntervalSeconds = 30;
constexpr const char* kSharedTimeFilter = "fl_all";

void Info(const std::string& line) {
    engine::Log::Info(line);
}

}  // namespace

QAds::QAds(sdk::bridge::Mgr& mgr, PrefStore& store, const engine::Files& files,
           filter::DeviceClock deviceClock)
    : mgr_(mgr), store_(store), files_(files), deviceClock_(std::move(deviceClock)) {}

// Both start-up steps call this, and the first one does the reading. The flag is set before the
// load, so a failed read is not retried and ads stays empty for the whole run.
void QAds::LoadConfig() {
    if (configRead_) return;
    configRead_ = true;
    ads = QAdsData::Load(files_);
    if (ads) ServerIdName = ads->serverIdKey;
}

bool QAds::AdsOn() const {
    return Get(store_, PrefKeys::ADSwitch) == 1;
}

// The InitOpenAds mark is written by ShowOpenAd, so on the first start it is missing here and no
// splash position is created.
void QAds::InitOpenAds() {
    LoadConfig();
    if (!ads || ads->openAds.adsName.empty() || !Has(store_, PrefKeys::InitOpenAds)) return;
    openAd = std::make_unique<position::OpenAd>(mgr_, store_, ads->openAds.adsId, ads->openAds.adsServerId);
    openAd->PreShow();
    Info("SDK>>>>初始化启动广告:" + ads->openAds.adsServerId);
}

// A second run would append every position again and break the index pairing that Matching relies
// on, so built_ is set even when there is no configuration.
void QAds::Init() {
    LoadConfig();
    if (built_) {
        engine::Log::Warning("SDK>>>>ad positions are already built");
        return;
    }
    built_ = true;
    if (!ads) return;

    // One time filter instance is shared by all interstitials, so they are measured against a
    // common interval rather than one per placement.
    auto timeFilter =
        std::make_shared<filter::AdFilterTime>(mgr_, store_, deviceClock_, kSharedTimeFilter, ServerIdName,
                                               ads->adsIntervalKey, kDefaultIntervalSeconds, false);
    if (!ads->bannerAds.adsName.empty()) {
        bannerAd = std::make_unique<position::BannerAd>(mgr_, store_, ads->bannerAds.adsId,
                                                        ads->bannerAds.adsServerId);
        bannerAd->LoadAd();
        Info("SDK>>>>初始化Banner广告:" + ads->bannerAds.adsServerId);
    }
    for (const auto& info : ads->fullAds) BuildFullAd(info, timeFilter);
    for (const auto& info : ads->rewardAds) {
        RewardAds.push_back(std::make_unique<position::RewardAd>(mgr_, store_, info.adsId, info.adsServerId));
        Info("SDK>>>>初始化激励广告:" + info.adsServerId);
    }
    // Only the first position of each list is loaded up front; the others get no request here.
    if (!RewardAds.empty()) RewardAds.front()->LoadAd();
    if (!FullAds.empty()) FullAds.front()->LoadAd();
}

// Entries with an unknown type are ignored, and if a type occurs twice the later entry replaces
// the earlier one.
void QAds::BuildFullAd(const AdsInfo& info, const std::shared_ptr<filter::IAdFilter>& timeFilter) {
    auto fullAd = std::make_unique<position::FullAd>(mgr_, store_, info.adsId, info.adsServerId);
    std::string log = "SDK>>>>初始全屏广告:" + info.adsServerId;
    std::shared_ptr<filter::IAdFilter> firstNoShow;
    std::shared_ptr<filter::IAdFilter> count;
    for (const auto& f : info.adsFiletr) {
        if (f.type == 1) {
            firstNoShow = std::make_shared<filter::AdFilterFirstNoShow>(
                mgr_, store_, info.adsServerId, ServerIdName, f.abKey, f.defaultValue, false);
            log += "\n****首次不展示过滤器:" + f.abKey + "****默认值:" + sdk::Text(f.defaultValue);
        } else if (f.type == 2) {
            count = std::make_shared<filter::AdFilterCount>(mgr_, store_, info.adsServerId, ServerIdName,
                                                            f.abKey, f.defaultValue, false);
            log += "\n****展示次数间隔过滤器:" + f.abKey + "****默认值:" + sdk::Text(f.defaultValue);
        }
    }
    // The filters are added in a fixed order, first-no-show, time, count, whatever order the
    // configuration lists them in. A filter that is not configured is passed as null.
    fullAd->AddAdFilter(firstNoShow);
    fullAd->AddAdFilter(timeFilter);
    fullAd->AddAdFilter(count);
    FullAds.push_back(std::move(fullAd));
    Info(log);
}

void QAds::ShowOpenAd(const AdEvent* adEvent) {
    if (!ads || ads->openAds.adsName.empty()) return;
    if (openAd && Has(store_, PrefKeys::InitOpenAds) && AdsOn()) {
        Info("SDK>>>>展示开屏广告");
        openAd->CheckShow(nullptr, adEvent);
    }
    // Written even when nothing was shown, so the next start finds the mark and prepares the
    // splash ad.
    Mark(store_, PrefKeys::InitOpenAds);
}

void QAds::ShowBanner(bool isShow, const AdEvent* adEvent) {
    Info("SDK>>>>是否展示Banner广告:" + sdk::Text(isShow));
    if (bannerAd) bannerAd->SetVisible(isShow, adEvent);
}

void QAds::OnUIShow(RewardAdsType type, const AdEvent* adEvent) {
    for (auto* ad : Matching(RewardAds, &Ads::rewardAds, Name(type))) {
        ad->PreShow(adEvent);
        Info("SDK>>>>请求激励广告:" + std::string(Name(type)));
    }
}

void QAds::OnUIShow(FullAdsType type, const AdEvent*) {
    for (auto* ad : Matching(FullAds, &Ads::fullAds, Name(type))) {
        ad->PreShow();
        Info("SDK>>>>请求全屏广告:" + std::string(Name(type)));
    }
}

// The request takes one of three ways: no placement runs failAction at once, ads switched off
// grants the reward without a video, and otherwise the position receives both actions and decides
// between them.
void QAds::OnAdClick(RewardAdsType type, sdk::Action rewardAction, sdk::Action failAction,
                     const AdEvent* adEvent) {
    auto matching = Matching(RewardAds, &Ads::rewardAds, Name(type));
    if (matching.empty()) {
        // Without a placement no video can pay; answer with the failure so the screen goes on.
        engine::Log::Error("SDK>>>>no reward placement configured for " + std::string(Name(type)));
        if (failAction) failAction();
        return;
    }
    // One video per request, even if the configuration names the placement twice.
    Info("SDK>>>>播放激励广告:" + std::string(Name(type)));
    if (AdsOn()) {
        matching.front()->Load2ShowRewardAd(std::move(rewardAction), std::move(failAction), adEvent);
    } else if (rewardAction) {
        rewardAction();
    }
}

// The continuation runs once after the loop, not once per matching position, and also when ads are
// off or no placement matches.
void QAds::OnAdClick(FullAdsType type, sdk::Action rewardAction, sdk::Action, const AdEvent* adEvent) {
    for (auto* ad : Matching(FullAds, &Ads::fullAds, Name(type))) {
        if (AdsOn()) ad->CheckShow(nullptr, adEvent);
    }
    Info("SDK>>>>播放全屏广告:" + std::string(Name(type)));
    if (rewardAction) rewardAction();
}

}  // namespace QGF
