/*
 * Draws one visit's records in a loop that carries running totals of the points and dollars
 * already offered, so a later record's amounts are worked out after the earlier ones.
 */
#include "settlement/BoxBatch.h"

#include "economy/Data.h"
#include "foundation/PrefGroup.h"

namespace settlement {

std::vector<game::BoxInfo> GenerateBoxBatch(PrefStore& prefs, economy::Data& data, bool audit) {
    using game::BlockPropType;
    PrefGroup draws(prefs);
    std::vector<game::BoxInfo> batch;
    float promisedAmazon = 0;
    double promisedDollars = 0;
    const float least = audit ? 0.001f : 1.0f;
    for (int i = 0; i < kBoxRecords; ++i) {
        game::BoxInfo box;
        // The fraction is dropped and only whole points enter the total: with an output of 3.6 the
        // record gets 3 and the next call sees 3 more promised, while 0.7 outside audit mode gives
        // a fragment.
        if (data.OutputBoxAmazon(promisedAmazon) >= least) {
            box.amazon = static_cast<int>(data.OutputBoxAmazon(promisedAmazon));
            box.blockPropType1 = BlockPropType::Amazon;
            promisedAmazon += static_cast<float>(box.amazon);
        } else {
            box.amazon = 0;
            box.blockPropType1 = BlockPropType::Debris;
            box.debrisType1 = data.DebrisWeight();
            box.id1 = data.ExtractDebrisId(box.debrisType1);
        }
        box.money = data.OutputBoxDollars(promisedDollars);
        box.blockPropType2 = BlockPropType::Money;
        box.blockPropType3 = BlockPropType::Debris;
        box.debrisType3 = data.DebrisWeight();
        box.id3 = data.ExtractDebrisId(box.debrisType3);
        batch.push_back(box);
        promisedDollars += box.money;
    }
    draws.Commit();
    return batch;
}

}  // namespace settlement
