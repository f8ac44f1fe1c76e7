package com.blockpath.bridge;

import com.quorvin.bridge.interf.IAbCallback;

/** Hands the SDK's A/B updates of one server name to the game's native side. */
public final class AbCallback implements IAbCallback {
    private final long handle;

    public AbCallback(long handle) {
        this.handle = handle;
    }

    @Override public void OnAbSuccess(String abName, boolean isCache) { onAbSuccess(handle, abName, isCache); }

    private static native void onAbSuccess(long handle, String abName, boolean isCache);
}
