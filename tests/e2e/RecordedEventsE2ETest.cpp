// The desktop records analytics events in batches; the running game's frame loop writes them
// out while it plays, so a game killed outright loses at most the last moments.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/GameProcess.h"
#include "engine/Files.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

TEST(RecordedEventsE2E, TheFrameLoopWritesTheEventsOfAQuietGame) {
    testutil::TempDir dir;
    const fs::path save = dir.path() / "save";
    // The loading screen reports its first funnel step; then nothing happens for far longer
    // than the test waits (several wall seconds for each day of game time).
    std::ofstream script(dir.path() / "long.txt");
    for (int day = 0; day < 30; ++day) script << "wait 86400\n";
    script.close();
    const pid_t pid = e2e::StartGame(save, dir.path() / "long.txt", {}, {"--lang", "en"});
    bool seen = false;
    bool running = true;
    for (int i = 0; i < 400 && !seen && running; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        seen = engine::Files::Read(save / "analytics.jsonl").value_or("").find("\"gb01_alluser\"") !=
               std::string::npos;
        int status = 0;
        running = ::waitpid(pid, &status, WNOHANG) == 0;
    }
    if (running) {
        ::kill(pid, SIGKILL);
        e2e::WaitGame(pid);
    }
    EXPECT_TRUE(seen) << "the event stayed in memory";
    EXPECT_TRUE(running) << "the game ended before the event was seen, so the exit may have written it";
}

}  // namespace
