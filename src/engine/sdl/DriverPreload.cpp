#include "engine/sdl/DriverPreload.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>
#include <string_view>

#include "engine/Log.h"

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__ANDROID__)
#include <dlfcn.h>
#define BP_PRELOAD_GLX 1
#endif

namespace engine {

#ifdef BP_PRELOAD_GLX
namespace {

// Only the GL renderers load the driver; an explicit other choice (software) must not pay for it.
bool RendererUsesGl() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!driver || !*driver) return true;
    return std::string_view(driver).substr(0, 6) == "opengl";
}

// The library SDL loads for GL on X11, unless told another.
const char* GlLibrary() {
    const char* chosen = SDL_getenv("SDL_OPENGL_LIBRARY");
    return chosen && *chosen ? chosen : "libGL.so.1";
}

// Asking the display for its GLX extensions makes GLX set up the display's screens, which
// loads the driver and starts it; SDL's own GLX calls on the same display then find it done.
// The library stays loaded for the life of the process, as it would once SDL had loaded it.
void LoadGlx(Display* display, int screen) {
    void* gl = dlopen(GlLibrary(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    if (!gl) {
        Log::Debug(std::string("app: no GL library to load early: ") + dlerror());
        return;
    }
    using QueryExtensions = const char* (*)(Display*, int);
    auto query = reinterpret_cast<QueryExtensions>(dlsym(gl, "glXQueryExtensionsString"));
    if (query) query(display, screen);
    dlclose(gl);
}

}  // namespace
#endif

DriverPreload::DriverPreload(SDL_Window* window) {
#ifdef BP_PRELOAD_GLX
    if (!window || !RendererUsesGl() || SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    // SDL turned on Xlib's locking when it opened the display, so the worker may share it.
    worker_ = std::thread([display] { LoadGlx(display, DefaultScreen(display)); });
#else
    (void)window;
#endif
}

DriverPreload::~DriverPreload() {
    Wait();
}

void DriverPreload::Wait() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace engine
