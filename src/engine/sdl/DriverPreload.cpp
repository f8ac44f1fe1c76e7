#include "engine/sdl/DriverPreload.h"

#include <SDL.h>
#include <malloc.h>

#include <string>
#include <string_view>

#include "engine/Log.h"

namespace engine {
namespace {

// Only the GL renderers load the driver; an explicit other choice (software) must not pay for it.
bool RendererUsesGl() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!driver || !*driver) return true;
    return std::string_view(driver).substr(0, 6) == "opengl";
}

bool Helps() {
    const char* video = SDL_GetCurrentVideoDriver();
    return video && std::string_view(video) == "x11" && RendererUsesGl() &&
           !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE);
}

}  // namespace

DriverPreload::DriverPreload(std::function<void()> loaded) {
    if (!Helps()) return;
    // SDL turned on Xlib's locking when it opened the display, so the worker may use it.
    started_ = true;
    worker_ = std::thread([this, loaded = std::move(loaded)] {
        const bool ok = SDL_GL_LoadLibrary(nullptr) == 0;
        if (!ok) Log::Debug(std::string("app: no GL driver to load early: ") + SDL_GetError());
        {
            std::lock_guard lock(mutex_);
            loaded_ = ok;
            done_ = true;
        }
        doneChanged_.notify_all();
        // The window and its renderer are made meanwhile.
        if (ok && loaded) loaded();
        // What SDL's probe of the driver freed lies in this thread's own heap, which is not
        // trimmed by itself; given back here, it stays out of the window's peak.
        malloc_trim(0);
    });
}

DriverPreload::~DriverPreload() {
    Wait();
    if (worker_.joinable()) worker_.join();
    // SDL counts the loads; the renderer made meanwhile holds its own.
    if (loaded_) SDL_GL_UnloadLibrary();
}

void DriverPreload::Wait() {
    std::unique_lock lock(mutex_);
    doneChanged_.wait(lock, [this] { return done_ || !started_; });
}

}  // namespace engine
