package com.quorvin.bridge.interf;

public interface INtpCallback {
    void OnNtpGet();
}
