#pragma once
#include "sdk/bridge/interf/IShare.h"

namespace sdk::bridge::interf {

// Off the device: the share feature is on with a withdrawable balance of 10 dollars.
class ShareDefaultProxy final : public IShare {
  public:
    void OnGameInit() override {}
    void CheckShare() override {}
    void EnterShare(int) override {}
    void SetShareAppSwitch(bool) override {}
    void AddFissionAppListener(ShareCallback action) override {
        if (action) action(ShareType::StateChage, -1, -1.0, -1, true, false, 10.0);
    }
};

}  // namespace sdk::bridge::interf
