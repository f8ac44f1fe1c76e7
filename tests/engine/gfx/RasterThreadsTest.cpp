/*
 * Checks when a default raster thread count goes into LP_NUM_THREADS: the first test runs the
 * decision on a table of user values and CPU counts, the second runs LimitRasterThreads on this
 * process's real environment.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/sdl/RasterThreads.h"

namespace engine {
namespace {

TEST(RasterThreadsTest, ASmallerCountOnlyWhereTheUserSetNoneAndTheDriverWouldUseMore) {
    struct Case {
        const char* user;
        int cpus;
        std::optional<int> set;
    };
    // A null user means the variable is unset; the empty string in the last row is a value that
    // was set, so no default replaces it.
    const Case cases[] = {
        {nullptr, 64, kRasterThreads},
        {nullptr, kRasterThreads + 1, kRasterThreads},
        {nullptr, kRasterThreads, std::nullopt},  // the driver's own count is no larger
        {nullptr, 2, std::nullopt},
        {nullptr, 1, std::nullopt},
        {"16", 64, std::nullopt},  // the user's choice stands, larger or smaller
        {"1", 64, std::nullopt},
        {"", 64, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RasterThreadDefault(c.user, c.cpus), c.set)
            << (c.user ? c.user : "(unset)") << " with " << c.cpus << " CPUs";
    }
}

TEST(RasterThreadsTest, TheEnvironmentKeepsWhatTheUserSet) {
    // Copied because the setenv and unsetenv calls below may invalidate getenv's pointer; nullopt
    // keeps unset apart from empty.
    const char* before = std::getenv("LP_NUM_THREADS");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;

    setenv("LP_NUM_THREADS", "13", 1);
    LimitRasterThreads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "13");

    unsetenv("LP_NUM_THREADS");
    LimitRasterThreads();
    // The outcome depends on this machine's CPU count, so the expectation comes from the same
    // decision function.
    const std::optional<int> expected = RasterThreadDefault(nullptr, SDL_GetCPUCount());
    const char* now = std::getenv("LP_NUM_THREADS");
    if (expected) {
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(std::string(now), std::to_string(*expected));
    } else {
        EXPECT_EQ(now, nullptr);
    }

    if (saved) {
        setenv("LP_NUM_THREADS", saved->c_str(), 1);
    } else {
        unsetenv("LP_NUM_THREADS");
    }
}

}  // namespace
}  // namespace engine
