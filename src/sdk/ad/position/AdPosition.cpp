/*
 * Ties an SDK placement id to its filters and a stored count of shown ads. A show attempt asks
 * CheckFilter4Show first, and OnFilterShow follows once an ad was shown, so that the filters can
 * start their next interval.
 */
#include "sdk/ad/position/AdPosition.h"

#include "foundation/PrefKeys.h"
#include "sdk/Text.h"
#include "sdk/bridge/Mgr.h"

namespace sdk::ad::position {

// Members are initialised in declaration order, which matters here: _key is built from the member
// Name, as the parameter has been moved from, and dailyCount is read with _key.
AdPosition::AdPosition(bridge::Mgr& mgr, PrefStore& store, int positionId, std::string name)
    : PositionId(positionId),
      Name(std::move(name)),
      _key(PrefKeys::DailyCount(Name).name),
      dailyCount(store.GetInt(_key, 0)),
      mgr_(mgr),
      store_(store) {}

std::string AdPosition::Tag(const char* kind) const {
    return std::string("[") + kind + ",name:" + Name + ",pId:" + Text(PositionId) + "]";
}

void AdPosition::LoadAd() {
    mgr_.LoadAd(PositionId);
}
bool AdPosition::HadCache() {
    return mgr_.HadCache(PositionId);
}

void AdPosition::AddAdFilter(std::shared_ptr<filter::IAdFilter> filter) {
    // Dropping null here lets the loops below call each filter without a check.
    if (!filter) return;
    if (!AdFilters) AdFilters.emplace();
    AdFilters->push_back(std::move(filter));
}

// Asking can change state, since the counting filters update their records inside Filter. Call it
// once per real chance, not as a harmless query.
bool AdPosition::CheckFilter4Show() {
    if (!AdFilters) return true;
    for (const auto& filter : *AdFilters) {
        if (!filter->Filter(*this)) return false;
    }
    return true;
}

// The count rises even when the placement has no filters.
void AdPosition::OnFilterShow() {
    ++dailyCount;
    store_.SetInt(_key, dailyCount);
    if (!AdFilters) return;
    for (const auto& filter : *AdFilters) filter->OnShow(*this);
}

void AdPosition::OnNewDay() {
    dailyCount = 0;
    store_.SetInt(_key, 0);
    if (!AdFilters) return;
    // The numeric filters clear their records only if they were built with the daily flag.
    for (const auto& filter : *AdFilters) filter->Reset();
}

void AdPosition::AddAdListener(const bridge::AdAction& action) {
    mgr_.AddAdListener(PositionId, action);
}
void AdPosition::RemoveAdListener(const bridge::AdAction& action) {
    mgr_.RemoveAdListener(PositionId, action);
}

}  // namespace sdk::ad::position
