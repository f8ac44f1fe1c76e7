/*
 * Moves share callbacks from Java threads to the main thread. Each of the three public methods
 * stores its arguments under the mutex and then hands off a call to Deliver, which carries only
 * the kind of callback. Deliver reads the values back under the same mutex and passes them to the
 * action.
 */
#include "sdk/bridge/imp/android/ShareAndroidCallbackImpl.h"

namespace sdk::bridge::imp::android {

using interf::ShareType;

std::shared_ptr<ShareAndroidCallbackImpl> ShareAndroidCallbackImpl::Create(const JniContext& ctx,
                                                                           engine::Loom& loom,
                                                                           interf::ShareCallback action) {
    return Publish(
        std::shared_ptr<ShareAndroidCallbackImpl>(new ShareAndroidCallbackImpl(ctx, loom, std::move(action))),
        JavaClass);
}

void ShareAndroidCallbackImpl::ShowFissionRewardAnimation(int rewardType, double rewardVal) {
    {
        std::lock_guard lock(mutex_);
        _rewardType = rewardType;
        _rewardVal = rewardVal;
    }
    // Handed off after the lock is released; the values must be stored before this, since Deliver
    // may run as soon as the hand-off is made.
    HandOff([](ShareAndroidCallbackImpl& self) { self.Deliver(ShareType::RewardAnim); });
}

void ShareAndroidCallbackImpl::ShowIconAnimation(int animType) {
    {
        std::lock_guard lock(mutex_);
        _animType = animType;
    }
    HandOff([](ShareAndroidCallbackImpl& self) { self.Deliver(ShareType::IconAnim); });
}

void ShareAndroidCallbackImpl::OnFissionSwitchStateChange(bool fissionSwitchOpen, bool crossSwitchOpen,
                                                          double withdrawBalance) {
    {
        std::lock_guard lock(mutex_);
        _fissionSwitchOpen = fissionSwitchOpen;
        _crossSwitchOpen = crossSwitchOpen;
        _withdrawBalance = withdrawBalance;
    }
    HandOff([](ShareAndroidCallbackImpl& self) { self.Deliver(ShareType::StateChage); });
}

// Only the values that belong to type are news; the others are what earlier callbacks stored, or
// the initial zeros and false.
void ShareAndroidCallbackImpl::Deliver(ShareType type) {
    int rewardType, animType;
    double rewardVal, balance;
    bool fission, cross;
    {
        // The values are copied so that the action runs without the lock. Otherwise a slow action
        // would block the Java threads that store new values, and one that led back to a storing
        // method would deadlock.
        std::lock_guard lock(mutex_);
        rewardType = _rewardType;
        rewardVal = _rewardVal;
        animType = _animType;
        fission = _fissionSwitchOpen;
        cross = _crossSwitchOpen;
        balance = _withdrawBalance;
    }
    if (action_) action_(type, rewardType, rewardVal, animType, fission, cross, balance);
}

}  // namespace sdk::bridge::imp::android
