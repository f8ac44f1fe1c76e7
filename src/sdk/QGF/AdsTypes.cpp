/*
 * Turns placement enum values into the spellings that QAds compares with adsName in the
 * configuration, so both must match exactly.
 */
#include "sdk/QGF/AdsTypes.h"

namespace QGF {

std::string_view Name(RewardAdsType type) {
    switch (type) {
        case RewardAdsType::doubleDollar:
            return "doubleDollar";
        case RewardAdsType::getExtraBox:
            return "getExtraBox";
        case RewardAdsType::employProp:
            return "employProp";
    }
    // Reached only by a value cast from outside the enumerators.
    return "";
}

std::string_view Name(FullAdsType type) {
    switch (type) {
        case FullAdsType::abandonDouble:
            return "abandonDouble";
        case FullAdsType::abandonExtraBox:
            return "abandonExtraBox";
    }
    return "";
}

}  // namespace QGF
