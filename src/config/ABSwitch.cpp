/*
 * Resolves each switch or number in the same way: the remote value is read and logged, then
 * FollowsRemote decides whether it or the locally stored value is returned. The remote is
 * therefore queried even when the local value wins. ReelFullAD differs: it has no local override
 * and writes to the store on each call.
 */
#include "config/ABSwitch.h"

#include <string>

#include "config/SdkSource.h"
#include "engine/Log.h"
#include "foundation/PrefKeys.h"

namespace config {
namespace {
const char* BoolText(bool value) {
    return value ? "True" : "False";
}
}  // namespace

ABSwitch* ABSwitch::Instance = nullptr;

ABSwitch::ABSwitch(PrefStore& store, SdkSource& sdk, ABManager& abManager,
                   PreferenceManager& preferenceManager)
    : store_(store), sdk_(sdk), abManager_(abManager), preferenceManager_(preferenceManager) {}

// Compares with m_ABswitch, initially 0, so a stored 0 then follows the remote value and another
// number selects the local one.
bool ABSwitch::FollowsRemote(const PrefKey<int>& switchKey) const {
    return Get(store_, switchKey) == m_ABswitch;
}

bool ABSwitch::GuidanceScoreSwitch() {
    const bool remote = sdk_.IsRateOpen();
    engine::Log::Debug(std::string("AB评分引导开关：") + BoolText(remote));
    if (FollowsRemote(PrefKeys::GuidanceScoreSwitch)) return remote;
    return Get(store_, PrefKeys::GuidanceScoreState) != 0;
}

bool ABSwitch::NetGainSwitch() {
    const bool remote = sdk_.IsFunOpen();
    engine::Log::Debug(std::string("AB网赚开关：") + BoolText(remote));
    if (FollowsRemote(PrefKeys::NetGainSwitch)) return remote;
    return Get(store_, PrefKeys::NetGainState) != 0;
}

bool ABSwitch::RiskAversion() {
    const bool remote = sdk_.IsAuditMode();
    engine::Log::Debug(std::string("AB风险规避：") + BoolText(remote));
    if (FollowsRemote(PrefKeys::RiskAversionSwitch)) return remote;
    // Reversed against the other local states: 1 gives false, and another number, 0 included,
    // gives true.
    return Get(store_, PrefKeys::RiskAversionState) != 1;
}

int ABSwitch::BoxInterval() {
    const int remote = sdk_.GetAbInt("bonus_interval_level", 3);
    engine::Log::Debug("AB宝箱间隔：" + std::to_string(remote));
    boxInterval =
        FollowsRemote(PrefKeys::BoxIntervalSwitch) ? remote : Get(store_, PrefKeys::BoxIntervalIndex);
    return boxInterval;
}

float ABSwitch::NoThankInterval() {
    const int remote = sdk_.GetAbInt("nthx_s", 1);
    engine::Log::Debug("ABnothanks间隔：" + std::to_string(remote));
    if (FollowsRemote(PrefKeys::NoThankIntervalSwitch)) return static_cast<float>(remote);
    return Get(store_, PrefKeys::NoThankIntervalValue);
}

bool ABSwitch::BoxBarInGame() {
    const int remote = sdk_.GetAbInt("box_s", 2);
    engine::Log::Debug("AB宝箱进度条在游戏内显示:" + std::to_string(remote));
    // Only 1 means on, so the fallback of 2 means off.
    if (FollowsRemote(PrefKeys::BoxBarInGameSwitch)) return remote == 1;
    return Get(store_, PrefKeys::BoxBarInGameState) == 1;
}

bool ABSwitch::BoxSwitch() {
    const int remote = sdk_.GetAbInt("bonus_mode_switch", 1);
    engine::Log::Debug("AB宝箱开关：" + std::to_string(remote));
    if (FollowsRemote(PrefKeys::BoxSwitch)) return remote == 1;
    return Get(store_, PrefKeys::BoxState) != 0;
}

// Counts the call in the store first, so asking twice moves the schedule on. With skip 3 and every
// 1, counts 1 to 3 give false, count 4 gives 1 % 2 == 1 and is due, count 5 gives 0, and count 6
// is due again. An every of 0 makes the remainder 0, so no read is due.
bool ABSwitch::ReelFullAD() {
    const int skip = sdk_.GetAbInt("level_nofull", 3);
    engine::Log::Debug("AB局内FullAD：" + std::to_string(skip));
    const int n = Get(store_, PrefKeys::ReelFullAD) + 1;
    Set(store_, PrefKeys::ReelFullAD, n);
    const int every = sdk_.GetAbInt("level_full", 1);
    if (n <= skip) return false;
    // every + 1 is 0 only for a remote -1; no read is then due rather than a division by zero.
    if (every + 1 == 0) return false;
    return (n - skip) % (every + 1) == 1;
}

}  // namespace config
