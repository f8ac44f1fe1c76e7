/*
 * Refuses the first checks of a placement by keeping a running count in the preference store. The
 * count rises inside Filter itself, whether or not an ad follows, so OnShow has nothing to do
 * here.
 */
#include "sdk/ad/filter/AdFilterFirstNoShow.h"

#include "foundation/PrefKeys.h"
#include "sdk/SdkLog.h"
#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::filter {

AdFilterFirstNoShow::AdFilterFirstNoShow(bridge::Mgr& mgr, PrefStore& store, const std::string& name,
                                         std::string abName, std::string abKey, int firstNoShowTimes,
                                         bool needResetEverDay)
    : AbNumberFilter(mgr, store, PrefKeys::AdFilterFirst(name).name, std::move(abName), std::move(abKey),
                     firstNoShowTimes, needResetEverDay) {}

bool AdFilterFirstNoShow::Filter(const position::AdPosition& position) {
    const int number = RefreshNumber();
    const int had = store_.GetInt(_key, 0);
    // Counted before the threshold is looked at, so checks made while the number is 0 still count
    // if it is raised later: after ten of them, a new number of 5 passes at once.
    store_.SetInt(_key, had + 1);
    store_.Save();
    if (number <= 0) {
        SdkLog::Log(position.LogTag(), "---AdFilterFirstNoShow:YES", "---target:0");
        return true;
    }
    // With number 2, had is 0, 1, 2 on the first three checks, and 1 > 2 and 2 > 2 fail while 3 >
    // 2 passes.
    const bool yes = had + 1 > number;
    SdkLog::Log(position.LogTag(), "---AdFilterFirstNoShow:", yes ? "YES" : "NO",
                "---hadCheckTimes:" + Text(had), "---target:", number);
    return yes;
}

void AdFilterFirstNoShow::Reset() {
    // Starting again from 0 brings the refused checks back for the new day.
    if (_needResetEverDay) store_.SetInt(_key, 0);
    store_.Save();
}

}  // namespace sdk::ad::filter
