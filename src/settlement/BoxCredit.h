#pragma once
#include <string>

#include "game/BoxInfo.h"

class PrefStore;
namespace economy {
class Data;
}

namespace settlement {

// What crediting a revealed box left behind, for the reports that follow it.
struct BoxCredit {
    bool credited = false;    // false: the store kept none of it
    double balance = 0;       // "MoneyCount" afterwards
    float amazonCount = 0;    // "AmazonCount" afterwards
    std::string giftsAfter1;  // fragment counts once the first slot's fragment is recorded
    std::string giftsAfter3;  // and once the third slot's is
};

// Credits one revealed record in one group of store writes: the first slot's Amazon points
// or fragment, the dollars (through the settlement's crediting path), the third slot's
// fragment, and on the visit's first box the end of the pending box ("BoxEnter" = 0), so
// that a restart offers the box again exactly when nothing of it was credited.
BoxCredit CreditBoxRecord(PrefStore& prefs, economy::Data& data, const game::BoxInfo& box, bool firstOfVisit,
                          bool audit, const std::string& auditFormat);

}  // namespace settlement
