#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sdk/bridge/AdType.h"
#include "sdk/bridge/interf/IShare.h"

namespace sdk::bridge {
class Mgr;
}

namespace sdk::bridge::interf {

// The game side of the share feature: talks to the module, keeps its last callbacks for
// listeners that come later, and hides the feature while the money features are off or the
// game is in audit mode. Created by the composition root; nothing starts before the first call.
class ShareMgr {
  public:
    static ShareMgr* Instance;

    // Builds the native module proxy where there is one.
    using NativeFactory = std::function<std::unique_ptr<IShare>()>;

    explicit ShareMgr(Mgr& mgr, NativeFactory native = {});
    ~ShareMgr();
    ShareMgr(const ShareMgr&) = delete;
    ShareMgr& operator=(const ShareMgr&) = delete;

    void SetShareAppSwitch(bool open);
    void CheckShare();
    void EnterShare(int from);
    void AddListener(const ShareAction& action);
    void RemoveListener(const ShareAction& action);

    // The module's callbacks, on the main thread.
    void OnShareCallback(ShareType shareType, int rewardType, double rewardVal, int animType,
                         bool fissionSwitchOpen, bool crossSwitchOpen, double withdrawBalance);

    struct StateChageCache {
        bool _fissionSwitchOpenCache = false;
        bool _crossSwitchOpenCache = false;
        double _withdrawBalanceCache = 0;
    };
    struct IconAnimCache {
        int _animTypeCache = 0;
    };
    struct RewardAnimCache {
        int _rewardTypeCache = 0;
        double _rewardVal = 0;
        bool _hasCall = false;
    };

  private:
    void CheckInit();
    void AbListener(bool isCache);
    bool ShareOpen();
    void Call(const StateChageCache& cache, const ShareAction& action);
    void Call(const IconAnimCache& cache, const ShareAction& action);
    void Call(RewardAnimCache& cache, const ShareAction& action);

    Mgr& mgr_;
    NativeFactory nativeFactory_;
    std::optional<std::vector<ShareAction>> _shareCallbacks;
    std::unique_ptr<IShare> _share;
    bool _isInit = false;
    std::optional<StateChageCache> _stateChageCache;
    std::optional<IconAnimCache> _iconAnimCache;
    std::optional<RewardAnimCache> _rewardAnimCache;
    AbAction abListener_;
};

}  // namespace sdk::bridge::interf
