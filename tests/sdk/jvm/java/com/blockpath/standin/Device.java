package com.blockpath.standin;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

import com.blockpath.bridge.GameHost;

/** Stand-ins of an activity, its vibrator service and the app's crash reporter, recording calls. */
public final class Device {
    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String call) {
        calls.add(call);
    }

    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /** A vibrator with the whole interface, or one without the argument-less vibrate(). */
    public static class Vibrator {
        public void vibrate(long milliseconds) { record("vibrate(" + milliseconds + ")"); }
        public void vibrate(long[] pattern, int repeat) { record("vibrate(" + Arrays.toString(pattern) + "," + repeat + ")"); }
        public void cancel() { record("cancel()"); }
    }

    public static class FullVibrator extends Vibrator {
        public void vibrate() { record("vibrate()"); }
    }

    public static class Activity {
        private final Object vibrator;

        Activity(Object vibrator) { this.vibrator = vibrator; }

        public Object getSystemService(String name) {
            record("getSystemService(" + name + ")");
            return "vibrator".equals(name) ? vibrator : null;
        }
    }

    /** Puts an activity with the given vibrator (null: none, "full" or "lengths") on the host. */
    public static void install(String vibrator) {
        Object service = vibrator == null ? null : "full".equals(vibrator) ? new FullVibrator() : new Vibrator();
        GameHost.currentActivity = new Activity(service);
        GameHost.crashReporter = appId -> record("crashReporter.start(" + appId + ")");
    }

    public static void uninstall() {
        GameHost.currentActivity = null;
        GameHost.crashReporter = null;
    }

    private Device() {}
}
