#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/PrefStore.h"
#include "sdk/ad/filter/IAdFilter.h"
#include "sdk/bridge/AdType.h"

namespace sdk::bridge {
class Mgr;
}

namespace sdk::ad::position {

// One ad placement known to the SDK by its id, with its filters and its shown-ads counter
// ("Daily_Count_" + name; never reset by the game, so it counts over the whole install).
class AdPosition {
  public:
    AdPosition(bridge::Mgr& mgr, PrefStore& store, int positionId, std::string name);
    virtual ~AdPosition() = default;
    AdPosition(const AdPosition&) = delete;
    AdPosition& operator=(const AdPosition&) = delete;

    // "[Kind,name:" + name + ",pId:" + id + "]", the prefix of every filter log line.
    virtual std::string LogTag() const = 0;

    void LoadAd();
    bool HadCache();
    void AddAdFilter(std::shared_ptr<filter::IAdFilter> filter);
    bool CheckFilter4Load() const { return true; }
    // Asks the filters in order and stops at the first refusal (later ones neither count nor log).
    bool CheckFilter4Show();
    void OnFilterShow();
    void OnNewDay();

    void AddAdListener(const bridge::AdAction& action);
    void RemoveAdListener(const bridge::AdAction& action);

    const int PositionId;
    const std::string Name;
    const std::string _key;
    std::optional<std::vector<std::shared_ptr<filter::IAdFilter>>> AdFilters;
    int dailyCount;

  protected:
    std::string Tag(const char* kind) const;

    bridge::Mgr& mgr_;
    PrefStore& store_;
};

}  // namespace sdk::ad::position
