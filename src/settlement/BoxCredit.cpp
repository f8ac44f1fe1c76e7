#include "settlement/BoxCredit.h"

#include "economy/Data.h"
#include "economy/GiftCounts.h"
#include "engine/Log.h"
#include "foundation/PrefGroup.h"
#include "foundation/PrefKeys.h"
#include "game/DollarCredit.h"

namespace settlement {

BoxCredit CreditBoxRecord(PrefStore& prefs, economy::Data& data, const game::BoxInfo& box, bool firstOfVisit,
                          bool audit, const std::string& auditFormat) {
    using game::BlockPropType;
    BoxCredit credit;
    // One group: a kill at any write leaves either the whole box credited or none of it
    // (and then the box still pending).
    PrefGroup group(prefs, PrefDurability::Money);
    if (firstOfVisit) Set(prefs, PrefKeys::BoxEnter, 0);
    if (box.blockPropType1 == BlockPropType::Amazon) {
        Set(prefs, PrefKeys::AmazonCount, Get(prefs, PrefKeys::AmazonCount) + static_cast<float>(box.amazon));
    } else if (box.blockPropType1 == BlockPropType::Debris) {
        data.SetDebrisData(box.debrisType1, box.id1);
        credit.giftsAfter1 = economy::GiftCountsText(data, prefs, audit, auditFormat);
    }
    credit.amazonCount = Get(prefs, PrefKeys::AmazonCount);
    credit.balance = game::CreditDollars(prefs, box.money);
    if (box.blockPropType3 == BlockPropType::Debris) {
        data.SetDebrisData(box.debrisType3, box.id3);
        credit.giftsAfter3 = economy::GiftCountsText(data, prefs, audit, auditFormat);
    }
    credit.credited = group.Commit();
    if (!credit.credited) {
        engine::Log::Error("宝箱: the box's credit was not kept; nothing credited");
        // The store rolled back; the owned-fragment lists follow it.
        data.InitDebris();
    }
    return credit;
}

}  // namespace settlement
