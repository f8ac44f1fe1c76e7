/*
 * Spaces out ads by counting refused chances in the preference store. Filter raises the count with
 * each refusal until it reaches the interval, and OnShow sets it back to 0 to start the next gap.
 */
#include "sdk/ad/filter/AdFilterCount.h"

#include "foundation/PrefKeys.h"
#include "sdk/SdkLog.h"
#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::filter {

AdFilterCount::AdFilterCount(bridge::Mgr& mgr, PrefStore& store, const std::string& name, std::string abName,
                             std::string abKey, int intervalCount, bool needResetEverDay)
    : AbNumberFilter(mgr, store, PrefKeys::AdFilterCount(name).name, std::move(abName), std::move(abKey),
                     intervalCount, needResetEverDay) {}

bool AdFilterCount::Filter(const position::AdPosition& position) {
    const int interval = RefreshNumber();
    // An interval of 0 or less switches the rule off and leaves the stored count as it is.
    if (interval <= 0) {
        SdkLog::Log(position.LogTag(), "---AdFilterCount:YES", "---target:0");
        return true;
    }
    const int n = store_.GetInt(_key, -1);
    if (n == -1) {
        SdkLog::Log(position.LogTag(), "---AdFilterCount:", "YES(Never)", "---target:", interval);
        return true;
    }
    SdkLog::Log(position.LogTag(), "---AdFilterCount:", n < interval ? "NO" : "YES", "---hasCount:" + Text(n),
                "---target:", interval);
    // With interval 2, the counts 0 and 1 are refused and stored as 1 and 2, then 2 passes. A pass
    // does not change the count, so chances keep passing until OnShow runs.
    if (n >= interval) return true;
    store_.SetInt(_key, n + 1);
    store_.Save();
    return false;
}

void AdFilterCount::OnShow(const position::AdPosition& position) {
    SdkLog::Log(position.LogTag(), "AdFilterCount:OnShow()");
    store_.SetInt(_key, 0);
    store_.Save();
}

void AdFilterCount::Reset() {
    // Back to -1, the next chance passes as if no ad had been shown.
    if (_needResetEverDay) store_.SetInt(_key, -1);
    store_.Save();
}

}  // namespace sdk::ad::filter
