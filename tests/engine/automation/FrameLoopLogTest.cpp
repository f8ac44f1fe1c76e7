// The frame loop writes gathered log lines once they are due, so a game that has gone quiet
// still shows its last lines to whoever reads the file while it runs.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/sdl/App.h"
#include "foundation/StorageTestDir.h"

namespace engine {
namespace {

TEST(FrameLoopLog, AQuietGameStillWritesItsLastLineWithinTheInterval) {
    testutil::TempDir dir;
    const std::filesystem::path file = dir.path() / "debug.log";
    World world;
    App app{world, AppConfig{.headless = true}};
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    Log::SetFlushInterval(std::chrono::milliseconds(20));
    Log::Open(file);
    Log::Info("then nothing more");
    const auto start = std::chrono::steady_clock::now();
    bool written = false;
    app.AddFrameHook([&] {
        written = Files::Read(file).value_or("") == "I then nothing more\n";
        if (written || std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) app.Quit(0);
    });
    app.Run();
    Log::Close();
    Log::SetFlushInterval(Log::kDefaultFlushInterval);
    EXPECT_TRUE(written);
    EXPECT_GT(world.GetClock().FrameCount(), 0u);
}

}  // namespace
}  // namespace engine
