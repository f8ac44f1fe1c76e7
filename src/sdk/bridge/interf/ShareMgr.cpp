/*
 * Sits between the game's share listeners and one IShare module. The first call of nearly any kind
 * goes through CheckInit, which picks the module, starts it and subscribes to two A/B values.
 * Module callbacks arrive in OnShareCallback, which updates the caches, tells the module whether
 * sharing is open and passes the event to the listeners. Listeners added later get the cached
 * events, and a change of an A/B value sends the cached state again.
 */
#include "sdk/bridge/interf/ShareMgr.h"

#include "sdk/SdkAb.h"
#include "sdk/SdkLog.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/interf/ShareDefaultProxy.h"

namespace sdk::bridge::interf {

ShareMgr* ShareMgr::Instance = nullptr;

namespace {
constexpr const char* kAbNames[] = {"eid", "audit_mode"};
}

ShareMgr::ShareMgr(Mgr& mgr, NativeFactory native)
    : mgr_(mgr),
      nativeFactory_(std::move(native)),
      abListener_(MakeListener<bool>([this](bool isCache) { AbListener(isCache); })) {}

// The A/B listener captures this, so it must leave the dispatcher before the object goes. Without
// CheckInit it was never added.
ShareMgr::~ShareMgr() {
    if (!_isInit) return;
    for (const char* name : kAbNames) mgr_.RemoveAbListener(name, abListener_);
}

void ShareMgr::CheckInit() {
    if (_isInit) return;
    // Set before the work below, so a call that comes back in during start-up does not start the
    // module a second time.
    _isInit = true;
    // The default module is the fallback for an absent factory or one that returns null, so _share
    // is never null after this function.
    _share = std::make_unique<ShareDefaultProxy>();
    if (nativeFactory_) {
        if (auto native = nativeFactory_()) _share = std::move(native);
    }
    _share->OnGameInit();
    for (const char* name : kAbNames) mgr_.AddAbListener(name, abListener_);
}

bool ShareMgr::ShareOpen() {
    return SdkAb::IsFunOpen(mgr_) && !SdkAb::IsAuditMode(mgr_);
}

void ShareMgr::SetShareAppSwitch(bool open) {
    CheckInit();
    SdkLog::Log("裂变--SetShareAppSwitch:" + Text(open), "裂变--网赚开关:" + Text(SdkAb::IsFunOpen(mgr_)),
                "裂变--审核模式:" + Text(SdkAb::IsAuditMode(mgr_)));
    _share->SetShareAppSwitch(open);
}

void ShareMgr::CheckShare() {
    CheckInit();
    _share->CheckShare();
}

void ShareMgr::EnterShare(int from) {
    CheckInit();
    _share->EnterShare(from);
}

void ShareMgr::AddListener(const ShareAction& action) {
    CheckInit();
    SdkLog::Log("裂变--AddShareListener");
    if (!action) return;
    // The optional is empty only until the first listener arrives. That moment also registers with
    // the module, and it happens once, because RemoveListener can empty the vector but never
    // resets the optional.
    if (!_shareCallbacks) {
        // Stored before registering: a module may answer inside AddFissionAppListener, as the
        // default one does, and the new listener must already be in the list to hear it.
        _shareCallbacks.emplace(1, action);
        _share->AddFissionAppListener([this](ShareType type, int rewardType, double rewardVal, int animType,
                                             bool fission, bool cross, double balance) {
            OnShareCallback(type, rewardType, rewardVal, animType, fission, cross, balance);
        });
        return;
    }
    // A listener that is already present is not added again and gets no second replay.
    if (!AddUnique(*_shareCallbacks, action)) return;
    if (_stateChageCache) Call(*_stateChageCache, action);
    if (_iconAnimCache) Call(*_iconAnimCache, action);
    if (_rewardAnimCache) Call(*_rewardAnimCache, action);
}

void ShareMgr::RemoveListener(const ShareAction& action) {
    if (_shareCallbacks) RemoveItem(*_shareCallbacks, action);
}

void ShareMgr::OnShareCallback(ShareType shareType, int rewardType, double rewardVal, int animType,
                               bool fissionSwitchOpen, bool crossSwitchOpen, double withdrawBalance) {
    switch (shareType) {
        case ShareType::StateChage:
            SdkLog::Log("裂变--OnShareCallback_StateChage：" + Text(fissionSwitchOpen) + "，" +
                        Text(crossSwitchOpen) + "，" + Text(withdrawBalance));
            _stateChageCache = StateChageCache{fissionSwitchOpen, crossSwitchOpen, withdrawBalance};
            break;
        case ShareType::RewardAnim:
            // A reward is cached only while nobody listens, since it should play once; state and
            // icon are cached every time for later listeners.
            if (!_shareCallbacks || _shareCallbacks->empty()) {
                SdkLog::Log("裂变--OnShareCallback_RewardAnim：" + Text(rewardType) + "，" + Text(rewardVal));
                _rewardAnimCache = RewardAnimCache{rewardType, rewardVal, false};
            }
            break;
        case ShareType::IconAnim:
            SdkLog::Log("裂变--OnShareCallback_IconAnim：" + Text(animType));
            _iconAnimCache = IconAnimCache{animType};
            break;
    }
    const bool open = ShareOpen();
    // The module hears the switch before the listeners run and even when there are none.
    SetShareAppSwitch(open);
    if (!_shareCallbacks) return;
    // A listener may add or remove listeners while it runs, which would invalidate iteration over
    // the member vector. Those changes take effect from the next event.
    auto copy = *_shareCallbacks;
    for (const auto& listener : copy) {
        (*listener)(shareType, rewardType, rewardVal, animType, fissionSwitchOpen && open, crossSwitchOpen,
                    withdrawBalance);
    }
}

// Sends the state again because ShareOpen may have changed. Example: the module reported fission
// true during audit mode, so listeners got false while the cache kept true; once audit mode ends
// and the money features are on, this call delivers true.
void ShareMgr::AbListener(bool) {
    if (!_stateChageCache || !_shareCallbacks || _shareCallbacks->empty()) return;
    auto copy = *_shareCallbacks;
    for (const auto& listener : copy) Call(*_stateChageCache, listener);
}

// The switch is combined with ShareOpen at delivery and not when cached, so the cache holds what
// the module said.
void ShareMgr::Call(const StateChageCache& cache, const ShareAction& action) {
    if (!action) return;
    SdkLog::Log("裂变--CacheCall_StateChage：" + Text(cache._fissionSwitchOpenCache) + "," +
                Text(cache._crossSwitchOpenCache) + "," + Text(cache._withdrawBalanceCache));
    (*action)(ShareType::StateChage, -1, -1.0, -1, cache._fissionSwitchOpenCache && ShareOpen(),
              cache._crossSwitchOpenCache, cache._withdrawBalanceCache);
}

void ShareMgr::Call(const IconAnimCache& cache, const ShareAction& action) {
    if (!action) return;
    SdkLog::Log("裂变--CacheCall_IconAnim：" + Text(cache._animTypeCache));
    (*action)(ShareType::IconAnim, -1, -1.0, cache._animTypeCache, true, false, 0.0);
}

void ShareMgr::Call(RewardAnimCache& cache, const ShareAction& action) {
    if (!action || cache._hasCall) return;
    // Marked before the listener runs, so a listener that adds another one from inside this call
    // does not trigger the same reward twice.
    cache._hasCall = true;
    SdkLog::Log("裂变--CacheCall_RewardAnim：" + Text(cache._rewardTypeCache) + "，" +
                Text(cache._rewardVal));
    (*action)(ShareType::RewardAnim, cache._rewardTypeCache, cache._rewardVal, -1, true, false, 0.0);
}

}  // namespace sdk::bridge::interf
