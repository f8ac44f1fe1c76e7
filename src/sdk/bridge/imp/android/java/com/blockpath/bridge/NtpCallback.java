package com.blockpath.bridge;

import com.quorvin.bridge.interf.INtpCallback;

/** Tells the game's native side that the network time has arrived. */
public final class NtpCallback implements INtpCallback {
    private final long handle;

    public NtpCallback(long handle) {
        this.handle = handle;
    }

    @Override public void OnNtpGet() { onNtpGet(handle); }

    private static native void onNtpGet(long handle);
}
