package com.blockpath.bridge;

/**
 * What the game's native side needs from the Android app: the activity it runs in (for the
 * device's services, such as the vibrator) and the crash reporter the app bundles. The app's
 * activity fills both in onCreate, before the game starts.
 */
public final class GameHost {
    /** Starts the app's crash reporter with the game's application id. */
    public interface CrashReporter {
        void start(String appId);
    }

    public static volatile Object currentActivity;
    public static volatile CrashReporter crashReporter;

    private GameHost() {}
}
