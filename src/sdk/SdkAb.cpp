/*
 * Reads three feature switches as ints from the dispatcher it is given, and registers or removes
 * A/B listeners. The listener calls take no dispatcher and go to the global instance, which must
 * be set by then.
 */
#include "sdk/SdkAb.h"

namespace sdk {

bool SdkAb::IsRateOpen(bridge::Mgr& mgr) {
    return mgr.GetAb<int>("rate", "fun_rate_switch", 2) == 1;
}
bool SdkAb::IsFunOpen(bridge::Mgr& mgr) {
    return mgr.GetAb<int>("eid", "lucky_gold_switch", 2) == 1;
}
bool SdkAb::IsAuditMode(bridge::Mgr& mgr) {
    return mgr.GetAb<int>("audit_mode", "audit_mode_switch", 1) == 1;
}

void SdkAb::AddAbListener(const std::string& serverName, const bridge::AbAction& action) {
    bridge::Mgr::Instance->AddAbListener(serverName, action);
}

void SdkAb::RemoveAbListener(const std::string& serverName, const bridge::AbAction& action) {
    bridge::Mgr::Instance->RemoveAbListener(serverName, action);
}

}  // namespace sdk
