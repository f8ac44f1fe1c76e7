/*
 * Decides on a rasteriser thread count in a function free of side effects, then puts it in the
 * environment if one is needed.
 */
#include "engine/sdl/RasterThreads.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace engine {

std::optional<int> RasterThreadDefault(const char* userValue, int cpus) {
    if (userValue) return std::nullopt;
    // With 16 CPUs the result is 6; with 6 or fewer it is nullopt and the environment stays
    // untouched.
    if (cpus <= kRasterThreads) return std::nullopt;
    return kRasterThreads;
}

void LimitRasterThreads() {
    const char* name = "LP_NUM_THREADS";
    const std::optional<int> count = RasterThreadDefault(std::getenv(name), SDL_GetCPUCount());
    if (!count) return;
    setenv(name, std::to_string(*count).c_str(), 0);
    Log::Debug("app: software GL rasteriser threads " + std::to_string(*count) + " (" + name + ")");
}

}  // namespace engine
