#pragma once
#include "sdk/ad/filter/AbNumberFilter.h"

namespace sdk::ad::filter {

// The first `number` chances of a placement never show an ad. Record: "AdFilter_First__" +
// name, the checks so far (it keeps counting on every check).
class AdFilterFirstNoShow final : public AbNumberFilter {
  public:
    AdFilterFirstNoShow(bridge::Mgr& mgr, PrefStore& store, const std::string& name, std::string abName,
                        std::string abKey, int firstNoShowTimes, bool needResetEverDay);

    bool Filter(const position::AdPosition& position) override;
    void OnShow(const position::AdPosition&) override {}
    void Reset() override;
};

}  // namespace sdk::ad::filter
