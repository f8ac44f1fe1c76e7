package com.connect.share;

import com.connect.share.interf.IShareCallback;
import java.util.ArrayList;
import java.util.List;

/** Test stand-in for the share module's entry object. */
public final class ShareMgr {
    public static ShareMgr sInstance = new ShareMgr();

    private static final List<String> calls = new ArrayList<>();
    private static IShareCallback listener;

    private static synchronized void record(String line) { calls.add(line); }

    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /** A state change followed by a reward animation, from a new thread. */
    public static void fireStateThenReward(boolean fission, boolean cross, double balance, int rewardType,
                                           double rewardVal) throws InterruptedException {
        IShareCallback cb;
        synchronized (ShareMgr.class) { cb = listener; }
        Thread t = new Thread(() -> {
            cb.OnFissionSwitchStateChange(fission, cross, balance);
            cb.ShowFissionRewardAnimation(rewardType, rewardVal);
        });
        t.start();
        t.join();
    }

    public void OnGameInit() { record("OnGameInit"); }
    public void CheckShare() { record("CheckShare"); }
    public void EnterShare(int from) { record("EnterShare " + from); }
    public void SetShareAppSwitch(boolean open) { record("SetShareAppSwitch " + open); }
    public void AddFissionAppListener(IShareCallback cb) {
        synchronized (ShareMgr.class) { listener = cb; }
        record("AddFissionAppListener " + (cb == null ? "null" : "cb"));
    }
}
