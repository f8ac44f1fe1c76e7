#pragma once
#include "sdk/ad/filter/AbNumberFilter.h"

namespace sdk::ad::filter {

// After each shown ad, the next `interval` chances that reach this rule are skipped.
// Record: "AdFilter_Count__" + name, -1 until the first ad was shown.
class AdFilterCount final : public AbNumberFilter {
  public:
    AdFilterCount(bridge::Mgr& mgr, PrefStore& store, const std::string& name, std::string abName,
                  std::string abKey, int intervalCount, bool needResetEverDay);

    bool Filter(const position::AdPosition& position) override;
    void OnShow(const position::AdPosition& position) override;
    void Reset() override;
};

}  // namespace sdk::ad::filter
