/*
 * Stores what the numeric ad filters share and refreshes their threshold from the A/B
 * configuration.
 */
#include "sdk/ad/filter/AbNumberFilter.h"

#include "sdk/bridge/Mgr.h"

namespace sdk::ad::filter {

AbNumberFilter::AbNumberFilter(bridge::Mgr& mgr, PrefStore& store, std::string key, std::string abName,
                               std::string abKey, int number, bool needResetEverDay)
    : mgr_(mgr),
      store_(store),
      _key(std::move(key)),
      _abName(std::move(abName)),
      _abKey(std::move(abKey)),
      number_(number),
      _needResetEverDay(needResetEverDay) {}

int AbNumberFilter::RefreshNumber() {
    // The result replaces number_ and is the default of the next call: once 3 has become 5, later
    // calls pass 5.
    if (!_abName.empty() && !_abKey.empty()) number_ = mgr_.GetAb<int>(_abName, _abKey, number_);
    return number_;
}

}  // namespace sdk::ad::filter
