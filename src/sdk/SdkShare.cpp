/*
 * Forwards share calls to the share module, pushing a freshly computed switch before a check or an
 * entry.
 */
#include "sdk/SdkShare.h"

#include "sdk/SdkAb.h"
#include "sdk/bridge/interf/ShareMgr.h"

namespace sdk {

using bridge::interf::ShareMgr;

// Both conditions are needed: fun 1 with audit 2 pushes true, while fun 1 with audit 1 pushes
// false.
void SdkShare::PushSwitch() {
    ShareMgr::Instance->SetShareAppSwitch(SdkAb::IsFunOpen() && !SdkAb::IsAuditMode());
}

void SdkShare::CheckShare() {
    PushSwitch();
    ShareMgr::Instance->CheckShare();
}

void SdkShare::EnterShare(int from) {
    PushSwitch();
    ShareMgr::Instance->EnterShare(from);
}

void SdkShare::AddListener(const bridge::interf::ShareAction& action) {
    ShareMgr::Instance->AddListener(action);
}
void SdkShare::RemoveListener(const bridge::interf::ShareAction& action) {
    ShareMgr::Instance->RemoveListener(action);
}

}  // namespace sdk
