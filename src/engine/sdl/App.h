#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/PointerHandlers.h"
#include "engine/sdl/Lifecycle.h"

namespace engine {

class World;
class DriverPreload;
class SdlRenderer;
class SessionRecorder;

struct AppConfig {
    bool headless = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Blockpath";
    Color clearColor{0.07f, 0.07f, 0.09f, 1.0f};
    // Every windowed frame advances exactly 1/60 s of game time, as headless ones do, so a
    // recorded session replays frame for frame.
    bool fixedStep = false;
};

// The main loop. Headless: no window, every frame advances a fixed 1/60 s of game time
// as fast as the CPU allows and nothing is drawn unless a screenshot is asked for.
// Windowed: a resizable portrait window at display rate with real (clamped) frame time;
// mouse, touch, keyboard and text input feed the world.
//
//   engine::App app(world, {.headless = options.headless});
//   if (!app.Start(error)) ...
//   app.AddFrameHook([&] { driver.Step(); });   // between frames
//   return app.Run();
class App {
  public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr float kMaxStep = 0.1f;

    App(World& world, AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts SDL and, unless headless, starts loading the window's GL driver alongside. False
    // with a reason on failure.
    bool Start(std::string& error);
    // Opens the window and makes its renderer once the driver has loaded (nothing to do headless
    // or when made already). Build the first scene between Start and this, so that it runs while the
    // driver loads. Nothing is drawn before it. False with a reason on failure.
    bool OpenRenderer(std::string& error);
    // Runs frames until Quit; returns the exit code given to Quit.
    int Run();
    // Sends the quit notification (once) and ends the loop before the next frame.
    void Quit(int exitCode = 0);
    bool Quitting() const { return quitting_; }

    bool Headless() const { return config_.headless; }
    World& GetWorld() { return world_; }
    Lifecycle& GetLifecycle() { return lifecycle_; }

    // Runs before every frame, in the order added (the automation driver, autoplay).
    void AddFrameHook(std::function<void()> hook);

    // Pointer input in design pixels (origin top-left, y down).
    void PointerDown(int pointerId, PointerKind kind, Vec2 design);
    void PointerMove(int pointerId, Vec2 design);
    void PointerUp(int pointerId, Vec2 design);
    // A key going down also edits the focused input field (Ctrl+V / Shift+Insert paste).
    void SetKey(std::string_view name, bool down);
    // The application goes to the background: pointers and keys are let go (as a lifted
    // finger would not be seen again), then the pause notification.
    void EnterBackground();
    // Frames run so far.
    uint64_t FrameCount() const { return frames_; }
    // Writes the window's input from now on (null: none).
    void SetRecorder(SessionRecorder* recorder) { recorder_ = recorder; }

    bool Screenshot(const std::filesystem::path& file, std::string& error);

  private:
    bool OpenWindow(Uint32 flags, std::string& error);
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    Vec2 WindowPointToDesign(float x, float y) const;
    float NextDelta();
    void Render();
    void KeyToFocusedField(std::string_view name);
    // Whether the key, with the modifiers held now, pastes into the focused field.
    bool IsPasteKey(std::string_view name) const;
    void RecordKeyDown(std::string_view name);
    // Keeps the input method's candidate window at the focused field's caret.
    void PlaceCandidateWindow();

    World& world_;
    AppConfig config_;
    Lifecycle lifecycle_;
    std::deque<std::function<void()>> hooks_;  // a hook may add hooks while it runs
    bool started_ = false;
    bool quitting_ = false;
    int exitCode_ = 0;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<DriverPreload> preload_;  // from Start until the renderer is made
    int windowWidth_ = 0, windowHeight_ = 0;  // the window's size as it opens
    std::unique_ptr<SdlRenderer> renderer_;
    SDL_Rect candidateRect_{};
    bool vsync_ = false;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    uint64_t lastCounter_ = 0;
    uint64_t frames_ = 0;
    SessionRecorder* recorder_ = nullptr;
};

}  // namespace engine
