package com.quorvin.bridge;

import com.quorvin.bridge.interf.IAbCallback;
import com.quorvin.bridge.interf.IAdCallback;
import com.quorvin.bridge.interf.INtpCallback;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Test stand-in for the publishing SDK's entry object: records every call as one line, answers
 * fixed values, and fires the registered callbacks from its own threads on request.
 */
public final class QuorvinBridge {
    public static QuorvinBridge sInstance = new QuorvinBridge();
    public static boolean ntpReady = true;

    private static final List<String> calls = new ArrayList<>();
    private static final Map<Integer, IAdCallback> adCallbacks = new HashMap<>();
    private static final List<IAbCallback> abCallbacks = new ArrayList<>();
    private static INtpCallback ntpCallback;

    private static synchronized void record(String line) { calls.add(line); }

    /** The calls recorded since the last take, one per line. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    private static synchronized void keep(int position, IAdCallback cb) {
        if (cb != null) adCallbacks.put(position, cb);
    }

    private static String cb(Object callback) { return callback == null ? "null" : "cb"; }

    /** Fires "reward", "close", "fail", "click" or "show" events, in order, on a new thread. */
    public static void fireAd(int callbackPosition, int eventPosition, String events) throws InterruptedException {
        IAdCallback target;
        synchronized (QuorvinBridge.class) { target = adCallbacks.get(callbackPosition); }
        final IAdCallback cb = target;
        Thread t = new Thread(() -> {
            for (String e : events.split(",")) {
                switch (e) {
                    case "reward": cb.OnRewarded(eventPosition); break;
                    case "close": cb.OnAdClosed(eventPosition); break;
                    case "fail": cb.OnAdFail(eventPosition); break;
                    case "click": cb.OnAdClick(eventPosition); break;
                    case "show": cb.OnAdShow(eventPosition); break;
                    default: throw new IllegalArgumentException(e);
                }
            }
        });
        t.start();
        t.join();
    }

    public static void fireAb(String abName, boolean isCache) throws InterruptedException {
        List<IAbCallback> copy;
        synchronized (QuorvinBridge.class) { copy = new ArrayList<>(abCallbacks); }
        Thread t = new Thread(() -> { for (IAbCallback cb : copy) cb.OnAbSuccess(abName, isCache); });
        t.start();
        t.join();
    }

    public static void fireNtp() throws InterruptedException {
        INtpCallback cb;
        synchronized (QuorvinBridge.class) { cb = ntpCallback; }
        Thread t = new Thread(cb::OnNtpGet);
        t.start();
        t.join();
    }

    public void LoadAd(int position) { record("LoadAd " + position); }
    public boolean ShowOpenAd(int position, String event, IAdCallback c) { keep(position, c); record("ShowOpenAd " + position + " " + event + " " + cb(c)); return true; }
    public boolean ShowAd(int position, String event, IAdCallback c) { keep(position, c); record("ShowAd " + position + " " + event + " " + cb(c)); return true; }
    public boolean Load2ShowAd(int position, String event, IAdCallback c) { keep(position, c); record("Load2ShowAd " + position + " " + event + " " + cb(c)); return true; }
    public void LoadRewardAd(int position) { record("LoadRewardAd " + position); }
    public void Load2ShowRewardAd(int position, String event, IAdCallback c) { keep(position, c); record("Load2ShowRewardAd " + position + " " + event + " " + cb(c)); }
    public boolean ShowRewardAd(int position, String event, IAdCallback c) { keep(position, c); record("ShowRewardAd " + position + " " + event + " " + cb(c)); return true; }
    public void Load2ShowBanner(int position, String event) { record("Load2ShowBanner " + position + " " + event); }
    public void SetBannerVisible(boolean visible) { record("SetBannerVisible " + visible); }
    public boolean HadCache(int position) { record("HadCache " + position); return position != 99; }
    public void AdPageShow(int position, String event) { record("AdPageShow " + position + " " + event); }
    public void AdPageClick(int position, String event) { record("AdPageClick " + position + " " + event); }
    public void AddAdListener(int position, IAdCallback c) { keep(position, c); record("AddAdListener " + position + " " + cb(c)); }
    public void OnGameInit() { record("OnGameInit"); }
    public String GetTestConfig() { record("GetTestConfig"); return "{\"glintlog\":false}"; }
    public void OnGameEnter() { record("OnGameEnter"); }
    public void Jump2PrivacyCenter(String url) { record("Jump2PrivacyCenter " + url); }
    public void Jump2TermsUseCenter(String url) { record("Jump2TermsUseCenter " + url); }
    public void Jump2Email(String email) { record("Jump2Email " + email); }
    public void Jump2GpMark() { record("Jump2GpMark"); }
    public void Jump2FbPage(String url) { record("Jump2FbPage " + url); }
    public boolean IsLoadingReady() { record("IsLoadingReady"); return false; }
    public int GetNotchScreen() { record("GetNotchScreen"); return 42; }
    public int GetAdTimes() { record("GetAdTimes"); return 7; }
    public int GetFullAdTimes() { record("GetFullAdTimes"); return 3; }
    public String GetCrashReporterId() { record("GetCrashReporterId"); return "crash-id"; }
    public boolean IsUpdateUser() { record("IsUpdateUser"); return true; }
    public void SetLogState(boolean open) { record("SetLogState " + open); }
    public void PostAbRequest(String name) { record("PostAbRequest " + name); }
    public String GetAbContent(String name) { record("GetAbContent " + name); return "{\"lucky_gold_switch\":1,\"audit_mode_switch\":0}"; }
    public long GetCurrentNtpTime() { record("GetCurrentNtpTime"); return 1767225600123L; }
    public boolean HadInitNtpTime() { record("HadInitNtpTime"); return ntpReady; }
    public void AddAbListener(String name, IAbCallback c) { synchronized (QuorvinBridge.class) { abCallbacks.add(c); } record("AddAbListener " + name + " " + cb(c)); }
    public void AddNtpListener(INtpCallback c) { synchronized (QuorvinBridge.class) { ntpCallback = c; } record("AddNtpListener " + cb(c)); }
    public void SetAbTest(boolean test) { record("SetAbTest " + test); }
    public void Track(int src, String name, String expands) { record("Track " + src + " " + name + " " + expands); }
    public String GetAppName() { record("GetAppName"); return "Stand-in"; }
    public String GetEmail() { record("GetEmail"); return "player@example.com"; }
    public String GetSysLanguageCode() { record("GetSysLanguageCode"); return "th"; }
    public void SetAppLanguageCode(String code) { record("SetAppLanguageCode " + code); }
    public void SetAppCurrency(String unit, float rate, int decimals) { record("SetAppCurrency " + unit + " " + rate + " " + decimals); }
    public String GetSysCountryCode() { record("GetSysCountryCode"); return "VN"; }
    public String GetNetCountryCode() { record("GetNetCountryCode"); return "TH"; }
    public boolean IsNetworkOk() { record("IsNetworkOk"); return true; }
}
