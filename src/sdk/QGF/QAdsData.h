#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Files;
}

namespace QGF {

// Records of "QConfig/QAdsConfig.json"; the JSON keys are the field names.
struct AdsFilter {
    int type = 0;  // 1 = first-no-show, 2 = count; others are ignored
    std::string abKey;
    int defaultValue = 0;
};

struct AdsInfo {
    std::string adsName;      // a member name of RewardAdsType or FullAdsType
    int adsId = 0;            // position id passed to the SDK
    std::string adsServerId;  // the SDK's name of the placement
    std::vector<AdsFilter> adsFiletr;
};

struct Ads {
    std::string serverIdKey;
    std::string adsIntervalKey;
    AdsInfo bannerAds;
    AdsInfo openAds;
    std::vector<AdsInfo> fullAds;
    std::vector<AdsInfo> rewardAds;
};

// Reads the ads configuration. A missing file or one that is not a JSON object yields
// nothing (logged); a field of the wrong type is logged and left at its default, and a list
// entry that is not an object is skipped.
class QAdsData {
  public:
    static constexpr const char* Path = "QConfig/QAdsConfig.json";

    static std::optional<Ads> Load(const engine::Files& files);
    static std::optional<Ads> Parse(const std::string& text);
};

}  // namespace QGF
