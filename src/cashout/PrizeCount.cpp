/*
 * Measures progress towards a prize from one of two sources, picked by RiskAversion in CountOf,
 * and renders it as a bar fraction or a label.
 */
#include "cashout/PrizeCount.h"

#include <algorithm>

#include "config/ABSwitch.h"
#include "economy/Data.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"

namespace cashout {

float PrizeCount::Fraction() const {
    // A limit of zero or less gives an empty bar instead of a division by zero.
    if (limit <= 0) return 0;
    return std::clamp(static_cast<float>(value) / static_cast<float>(limit), 0.0f, 1.0f);
}

std::string PrizeCount::Text(const std::string& auditFormat) const {
    // The cast to int selects the whole-number format, so 3 of 23 reads "3/23".
    const std::string owned = audit ? NumberText::Format(static_cast<float>(value), auditFormat)
                                    : NumberText::Format(static_cast<int>(value));
    return owned + "/" + NumberText::Format(limit);
}

PrizeCount CountOf(economy::DebrisType kind, const economy::Data& data, config::ABSwitch& switches,
                   PrefStore& prefs) {
    PrizeCount count;
    count.limit = data.debrisLimit;
    count.audit = switches.RiskAversion();
    if (count.audit) {
        count.value = Get(prefs, PrefKeys::RiskAversionDebrisType(economy::DebrisTypeName(kind)));
    } else {
        count.value = static_cast<double>(data.GetDebris(kind).size());
    }
    return count;
}

}  // namespace cashout
