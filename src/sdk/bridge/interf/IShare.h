#pragma once
#include <functional>

#include "sdk/Listener.h"

namespace sdk::bridge::interf {

// What a share callback is about.
enum class ShareType { RewardAnim = 0, IconAnim = 1, StateChage = 2 };

// Arguments: shareType, rewardType, rewardVal, animType, fissionSwitchOpen, crossSwitchOpen,
// withdrawBalance (dollars). Arguments that do not belong to the kind carry -1 or left-overs.
using ShareCallback = std::function<void(ShareType, int, double, int, bool, bool, double)>;
using ShareAction = Listener<ShareType, int, double, int, bool, bool, double>;

// The contract with the native share module, in slot order.
class IShare {
  public:
    virtual ~IShare() = default;
    virtual void OnGameInit() = 0;
    virtual void CheckShare() = 0;
    virtual void EnterShare(int from) = 0;
    virtual void SetShareAppSwitch(bool open) = 0;
    virtual void AddFissionAppListener(ShareCallback action) = 0;
};

}  // namespace sdk::bridge::interf
