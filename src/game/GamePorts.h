#pragma once
#include <string_view>

// Collaborators the puzzle reaches that other modules provide (switch store, keys,
// analytics, daily counters, sound, vibration). Each has a safe default so the game runs
// before they are bound; the composition root binds the real ones.
namespace game {

class MoneyModeSwitch {
  public:
    virtual ~MoneyModeSwitch() = default;
    // NetGainSwitch: money mode on.
    virtual bool NetGainSwitch() const = 0;
};

class KeyPlacement {
  public:
    virtual ~KeyPlacement() = default;
    // Whether the board of this level carries a key (asked at every board build).
    virtual bool GenerateKey(int level) = 0;
};

class GameAnalytics {
  public:
    virtual ~GameAnalytics() = default;
    virtual void GameStart(int levelIndex, int todayReels) = 0;
    // First drag of a level.
    virtual void ConnectionCube(int levelIndex) = 0;
    // Level-1 tutorial shown.
    virtual void Introduction() = 0;
};

class DailyCounters {
  public:
    virtual ~DailyCounters() = default;
    // The daily check run before every level load.
    virtual void RefreshData() = 0;
};

class SoundEffects {
  public:
    virtual ~SoundEffects() = default;
    virtual void PlaySFX(std::string_view name) = 0;
};

class Vibrator {
  public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(int strength) = 0;
};

class ScreenOrientation {
  public:
    virtual ~ScreenOrientation() = default;
    // true: follow the device rotation; false: portrait only.
    virtual void SetFollowRotation(bool follow) = 0;
};

// A key collected from a block flies to the HUD; the HUD listens for this.
class KeyCollectedSink {
  public:
    virtual ~KeyCollectedSink() = default;
    virtual void AddKey(float worldX, float worldY) = 0;
};

// The defaults: money mode off, no key due, everything else silent.
struct DefaultPorts : MoneyModeSwitch,
                      KeyPlacement,
                      GameAnalytics,
                      DailyCounters,
                      SoundEffects,
                      Vibrator,
                      ScreenOrientation,
                      KeyCollectedSink {
    bool NetGainSwitch() const override { return false; }
    bool GenerateKey(int) override { return false; }
    void GameStart(int, int) override {}
    void ConnectionCube(int) override {}
    void Introduction() override {}
    void RefreshData() override {}
    void PlaySFX(std::string_view) override {}
    void Vibrate(int) override {}
    void SetFollowRotation(bool) override {}
    void AddKey(float, float) override {}
};

// What the hub is bound to; every pointer is non-null (the defaults until bound).
struct GamePorts {
    MoneyModeSwitch* moneyMode;
    KeyPlacement* keys;
    GameAnalytics* analytics;
    DailyCounters* daily;
    SoundEffects* sound;
    Vibrator* vibrator;
    ScreenOrientation* orientation;
    KeyCollectedSink* keySink;

    static GamePorts Defaults();
};

}  // namespace game
