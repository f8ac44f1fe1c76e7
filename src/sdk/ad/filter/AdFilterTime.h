#pragma once
#include <cstdint>
#include <functional>

#include "sdk/ad/filter/AbNumberFilter.h"

namespace sdk::ad::filter {

// Device clock in milliseconds since 1970-01-01 UTC.
using DeviceClock = std::function<int64_t()>;

// At least `interval` seconds between two shown ads. Record: "AdFilter_Time__" + name, the
// device time of the last shown ad as decimal text. The difference is taken as an absolute
// value, so a clock set back still has to wait the interval out.
class AdFilterTime final : public AbNumberFilter {
  public:
    AdFilterTime(bridge::Mgr& mgr, PrefStore& store, DeviceClock clock, const std::string& name,
                 std::string abName, std::string abKey, int intervalTime, bool needResetEverDay);

    bool Filter(const position::AdPosition& position) override;
    void OnShow(const position::AdPosition& position) override;
    void Reset() override;

  private:
    int64_t LastShown() const;

    DeviceClock clock_;
};

}  // namespace sdk::ad::filter
