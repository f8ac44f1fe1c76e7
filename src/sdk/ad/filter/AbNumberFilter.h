#pragma once
#include <string>

#include "foundation/PrefStore.h"
#include "sdk/ad/filter/IAdFilter.h"

namespace sdk::bridge {
class Mgr;
}

namespace sdk::ad::filter {

// Shared part of the filters whose number can be tuned remotely and whose record lives in
// the preference store.
class AbNumberFilter : public IAdFilter {
  public:
    std::string GetRecordKey() const override { return _key; }

  protected:
    AbNumberFilter(bridge::Mgr& mgr, PrefStore& store, std::string key, std::string abName, std::string abKey,
                   int number, bool needResetEverDay);

    // The remote number when both A/B name and key are set; the current one stays the default.
    int RefreshNumber();

    bridge::Mgr& mgr_;
    PrefStore& store_;
    std::string _key;
    std::string _abName;
    std::string _abKey;
    int number_;
    bool _needResetEverDay;
};

}  // namespace sdk::ad::filter
