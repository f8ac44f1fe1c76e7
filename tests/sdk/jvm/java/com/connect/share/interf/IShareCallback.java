package com.connect.share.interf;

public interface IShareCallback {
    void ShowFissionRewardAnimation(int rewardType, double rewardVal);
    void ShowIconAnimation(int animType);
    void OnFissionSwitchStateChange(boolean fissionSwitchOpen, boolean crossSwitchOpen, double withdrawBalance);
}
