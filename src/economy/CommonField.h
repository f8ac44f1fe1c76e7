#pragma once
#include <string>

#include "foundation/PrefKeys.h"

namespace economy {

// Names of the preference keys the economy and the cash-out screens share: a base word
// and the suffix "Common" (the cash-out count has none).
struct CommonField {
    static constexpr const char* suffix = "Common";
    static const std::string& Keys() { return PrefKeys::KeyAcountCommon.name; }
    static const std::string& NextKeyLevel() { return PrefKeys::NextKeyLevelCommon.name; }
    static const std::string& LevelOrder() { return PrefKeys::LevelOrderCommon.name; }
    static const std::string& UpdateCashUser() { return PrefKeys::UpdateCashUserCommon.name; }
    static const std::string& CashOutTimer() { return PrefKeys::CashOutTimer.name; }
};

}  // namespace economy
