package com.blockpath.bridge;

import com.quorvin.bridge.interf.IAdCallback;

/** Hands the SDK's ad events of one position to the game's native side. */
public final class AdCallback implements IAdCallback {
    private static final int SHOW = 0, REWARD = 1, CLOSE = 2, FAIL = 3, CLICK = 4;

    private final long handle;

    public AdCallback(long handle) {
        this.handle = handle;
    }

    @Override public void OnRewarded(int position) { onEvent(handle, REWARD, position); }
    @Override public void OnAdClosed(int position) { onEvent(handle, CLOSE, position); }
    @Override public void OnAdFail(int position) { onEvent(handle, FAIL, position); }
    @Override public void OnAdClick(int position) { onEvent(handle, CLICK, position); }
    @Override public void OnAdShow(int position) { onEvent(handle, SHOW, position); }

    private static native void onEvent(long handle, int type, int position);
}
