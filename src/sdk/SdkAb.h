#pragma once
#include <string>

#include "sdk/bridge/AdType.h"
#include "sdk/bridge/Mgr.h"

namespace sdk {

// Remote switches from the SDK's A/B configuration. Each switch is on only when the remote
// int is exactly 1; the defaults (rate 2, fun 2, audit 1) leave a fresh device in audit mode.
class SdkAb {
  public:
    // The dispatcher defaults to bridge::Mgr::Instance.
    static bool IsRateOpen(bridge::Mgr& mgr = *bridge::Mgr::Instance);   // "rate" / "fun_rate_switch"
    static bool IsFunOpen(bridge::Mgr& mgr = *bridge::Mgr::Instance);    // "eid" / "lucky_gold_switch"
    static bool IsAuditMode(bridge::Mgr& mgr = *bridge::Mgr::Instance);  // "audit_mode" / "audit_mode_switch"

    template <class T>
    static T GetFunAb(const std::string& serverName, const std::string& key, T defaultValue) {
        return bridge::Mgr::Instance->GetAb<T>(serverName, key, defaultValue);
    }
    static void AddAbListener(const std::string& serverName, const bridge::AbAction& action);
    static void RemoveAbListener(const std::string& serverName, const bridge::AbAction& action);
};

}  // namespace sdk
