#pragma once
#include <optional>

namespace engine {

// The software GL driver (llvmpipe) rasterises on one thread per CPU and, at every swap,
// wakes each of them and waits for each: on a many-core machine that costs the main thread
// more per frame than drawing a 2D screen needs. Its environment setting LP_NUM_THREADS picks
// the count; the game sets a smaller one for its window when the user has set none.
inline constexpr int kRasterThreads = 6;

// The count to set, given what the user set (null when unset) and the CPUs there are; nullopt
// leaves the driver alone: the user's choice stands, and with few CPUs its own count is
// no larger.
std::optional<int> RasterThreadDefault(const char* userValue, int cpus);

// Sets it, before the window opens (the variable is read once, when the driver starts).
// Call while the process has no other threads: the environment is not safe to change beside
// readers.
void LimitRasterThreads();

}  // namespace engine
