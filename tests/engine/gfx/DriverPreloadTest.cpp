// The window's GL driver is loaded on a worker before the renderer is made, and only when the
// renderer will be a GL one. Needs Xvfb (scripts/install-deps); skipped without it.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "PrivateDisplay.h"
#include "engine/sdl/DriverPreload.h"

namespace engine {
namespace {

// Whether SDL hid the window since the last look: a GL renderer re-creates a window that was
// not made for GL, hiding it first.
bool WasHidden() {
    SDL_PumpEvents();
    SDL_Event events[64];
    const int n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
        if (events[i].window.event == SDL_WINDOWEVENT_HIDDEN) return true;
    return false;
}

bool Loaded(const char* library) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST(DriverPreloadTest, LoadsTheGlLibraryAheadOfAGlRendererOnly) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(Loaded("libGL.so.1")) << "nothing of GL before the window";
    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", display.Name().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();

    std::atomic<int> ranAfterLoad{0};
    std::atomic<bool> waitedForTheMainThread{false};
    std::promise<void> waitReturned;
    std::shared_future<void> waitReturnedFuture = waitReturned.get_future().share();
    const std::thread::id mainThread = std::this_thread::get_id();
    auto afterLoad = [&] {
        // On the worker, once the driver is in; Wait returns without waiting for this.
        if (Loaded("libGL.so.1") && std::this_thread::get_id() != mainThread) ++ranAfterLoad;
        waitedForTheMainThread =
            waitReturnedFuture.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    };
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    {
        DriverPreload preload(afterLoad);
        EXPECT_FALSE(preload.Started());
        preload.Wait();
        EXPECT_EQ(preload.WindowFlags(), 0u) << "a window for a software renderer is not made for GL";
    }
    EXPECT_FALSE(Loaded("libGL.so.1")) << "a software renderer must not pay for the GL driver";
    EXPECT_EQ(ranAfterLoad, 0);

    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    {
        DriverPreload preload(afterLoad);
        EXPECT_TRUE(preload.Started());
        preload.Wait();
        EXPECT_TRUE(Loaded("libGL.so.1"));
        EXPECT_TRUE(preload.Loaded());
        waitReturned.set_value();
        window = SDL_CreateWindow("preload", 0, 0, 54, 96, preload.WindowFlags());
        ASSERT_NE(window, nullptr) << SDL_GetError();
        WasHidden();
        // The renderer made afterwards draws with the driver the worker loaded, in that window.
        renderer = SDL_CreateRenderer(window, -1, 0);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        EXPECT_FALSE(WasHidden()) << "the window was made again for GL";
    }
    EXPECT_EQ(ranAfterLoad, 1) << "what follows the load runs once, on the worker";
    EXPECT_TRUE(waitedForTheMainThread) << "Wait returns once the driver is in, before what follows the load";
    // The preload has let go of its hold on the driver; the renderer's own keeps it loaded.
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
    EXPECT_STREQ(info.name, "opengl");
    ASSERT_EQ(SDL_SetRenderDrawColor(renderer, 200, 40, 10, 255), 0);
    ASSERT_EQ(SDL_RenderClear(renderer), 0) << SDL_GetError();
    Uint32 pixel = 0;
    const SDL_Rect one{3, 5, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4), 0) << SDL_GetError();
    const auto* rgba = reinterpret_cast<const Uint8*>(&pixel);
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2]}), (std::vector<int>{200, 40, 10}));
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
