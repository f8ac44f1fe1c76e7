#pragma once
#include <SDL.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// Loads the window's GL driver on a worker thread while the game builds its first scene, so
// that the renderer made afterwards finds the driver in memory. A software GL driver takes
// most of the start-up to load (its code generator alone is tens of megabytes to map and
// relocate); the game's own start needs no renderer and runs alongside.
//
//   DriverPreload preload;          // once SDL's video has started
//   BuildScene();                   // meanwhile the driver loads
//   preload.Wait();                 // before the window and its renderer
//   window = SDL_CreateWindow(..., flags | preload.WindowFlags());
//   SDL_CreateRenderer(window, ...);
//   preload.~DriverPreload();       // once the renderer holds the driver itself
//
// The worker loads it through SDL, which also sets up the display for GL and probes what the
// driver offers with a context of its own; the renderer then only makes its own context. The
// main thread makes no GL call meanwhile. Where it cannot help (a video system other than X11,
// a renderer chosen that is not GL) it does nothing. Nothing it does is needed: a failure only
// leaves the loading to the renderer.
class DriverPreload {
  public:
    // loaded: run on the worker once the driver has loaded (not at all when it did not), while
    // the window and its renderer are made.
    explicit DriverPreload(std::function<void()> loaded = {});
    // Waits for the worker to end and lets go of the driver: keep this until the renderer is
    // made, or the driver is unloaded again.
    ~DriverPreload();
    DriverPreload(const DriverPreload&) = delete;
    DriverPreload& operator=(const DriverPreload&) = delete;

    // Whether a worker was started.
    bool Started() const { return started_; }
    // Returns once the driver has loaded or failed to (at once when no worker was started);
    // `loaded` may still be running.
    void Wait();
    // After Wait: what the window needs to be opened with. A window made for GL from the start
    // is not re-created by the GL renderer (hidden, destroyed, made and shown again).
    Uint32 WindowFlags() const { return loaded_ ? SDL_WINDOW_OPENGL : 0; }
    // After Wait: whether the driver loaded (and `loaded` ran).
    bool Loaded() const { return loaded_; }

  private:
    std::thread worker_;
    bool started_ = false;
    std::mutex mutex_;
    std::condition_variable doneChanged_;
    bool done_ = false;    // the load has ended; under mutex_
    bool loaded_ = false;  // how it ended; written with done_, read after Wait
};

}  // namespace engine
