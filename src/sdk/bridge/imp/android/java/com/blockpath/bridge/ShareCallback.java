package com.blockpath.bridge;

import com.connect.share.interf.IShareCallback;

/** Hands the share module's callbacks to the game's native side. */
public final class ShareCallback implements IShareCallback {
    private final long handle;

    public ShareCallback(long handle) {
        this.handle = handle;
    }

    @Override public void ShowFissionRewardAnimation(int rewardType, double rewardVal) {
        onRewardAnimation(handle, rewardType, rewardVal);
    }

    @Override public void ShowIconAnimation(int animType) { onIconAnimation(handle, animType); }

    @Override public void OnFissionSwitchStateChange(boolean fissionSwitchOpen, boolean crossSwitchOpen,
                                                     double withdrawBalance) {
        onStateChange(handle, fissionSwitchOpen, crossSwitchOpen, withdrawBalance);
    }

    private static native void onRewardAnimation(long handle, int rewardType, double rewardVal);
    private static native void onIconAnimation(long handle, int animType);
    private static native void onStateChange(long handle, boolean fissionSwitchOpen, boolean crossSwitchOpen,
                                             double withdrawBalance);
}
