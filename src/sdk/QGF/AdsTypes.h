#pragma once
#include <string_view>

namespace QGF {

// Reward-video placements; the configuration names a placement by the member's name.
enum class RewardAdsType { doubleDollar = 0, getExtraBox = 1, employProp = 2 };
// Interstitial placements.
enum class FullAdsType { abandonDouble = 0, abandonExtraBox = 1 };

std::string_view Name(RewardAdsType type);
std::string_view Name(FullAdsType type);

}  // namespace QGF
