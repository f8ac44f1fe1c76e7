/*
 * Builds one text from four numbers, such as "3_0_5_1", following the order of kPrizeKinds.
 */
#include "economy/GiftCounts.h"

#include "economy/Data.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"

namespace economy {

std::string GiftCountsText(const Data& data, const PrefStore& store, bool audit,
                           std::string_view auditFormat) {
    std::string text;
    for (DebrisType kind : kPrizeKinds) {
        if (!text.empty()) text += '_';
        // Audit numbers come from the store, the normal counts from the lists Data holds in
        // memory.
        if (audit)
            text += NumberText::Format(Get(store, PrefKeys::RiskAversionDebrisType(DebrisTypeName(kind))),
                                       auditFormat);
        else
            text += std::to_string(data.GetDebris(kind).size());
    }
    return text;
}

}  // namespace economy
