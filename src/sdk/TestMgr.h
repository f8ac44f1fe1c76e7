#pragma once
#include <atomic>
#include <string>

namespace sdk {

namespace bridge {
class Mgr;
}

// The SDK's test configuration: whether the SDK layer logs and whether the SDK runs its
// A/B test mode. Created by the composition root.
class TestMgr {
  public:
    static TestMgr* Instance;

    // Reads the configuration through the bridge and pushes both switches back to it.
    void OnGameInit(bridge::Mgr& mgr);

    std::string _testConfig;
    // Read by SDK callbacks on their own threads too.
    std::atomic<bool> NeedLog{false};
    std::atomic<bool> TestMode{false};
};

}  // namespace sdk
