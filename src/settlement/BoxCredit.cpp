#include "settlement/BoxCredit.h"

#include "economy/Data.h"
#include "economy/GiftCounts.h"
#include "foundation/PrefKeys.h"
#include "settlement/DollarCredit.h"

namespace settlement {

BoxCredit CreditBoxRecord(PrefStore& prefs, economy::Data& data, const game::BoxInfo& box, bool firstOfVisit,
                          bool audit, const std::string& auditFormat) {
    using game::BlockPropType;
    BoxCredit credit;
    if (firstOfVisit) Set(prefs, PrefKeys::BoxEnter, 0);
    if (box.blockPropType1 == BlockPropType::Amazon) {
        Set(prefs, PrefKeys::AmazonCount, Get(prefs, PrefKeys::AmazonCount) + static_cast<float>(box.amazon));
    } else if (box.blockPropType1 == BlockPropType::Debris) {
        data.SetDebrisData(box.debrisType1, box.id1);
        credit.giftsAfter1 = economy::GiftCountsText(data, prefs, audit, auditFormat);
    }
    credit.amazonCount = Get(prefs, PrefKeys::AmazonCount);
    credit.balance = CreditDollars(prefs, box.money);
    if (box.blockPropType3 == BlockPropType::Debris) {
        data.SetDebrisData(box.debrisType3, box.id3);
        credit.giftsAfter3 = economy::GiftCountsText(data, prefs, audit, auditFormat);
    }
    return credit;
}

}  // namespace settlement
