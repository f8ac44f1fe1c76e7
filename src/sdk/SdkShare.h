#pragma once
#include "sdk/bridge/interf/IShare.h"

namespace sdk {

// Static face of the share feature over bridge::interf::ShareMgr::Instance. CheckShare and
// EnterShare first tell the module whether the feature may be active.
class SdkShare {
  public:
    static void CheckShare();
    static void EnterShare(int from);
    static void AddListener(const bridge::interf::ShareAction& action);
    static void RemoveListener(const bridge::interf::ShareAction& action);

  private:
    static void PushSwitch();
};

}  // namespace sdk
