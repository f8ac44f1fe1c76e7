package com.quorvin.bridge.interf;

public interface IAbCallback {
    void OnAbSuccess(String abName, boolean isCache);
}
