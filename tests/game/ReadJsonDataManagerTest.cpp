#include <gtest/gtest.h>

#include <fstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "foundation/StorageTestDir.h"
#include "game/ReadJsonDataManager.h"

namespace {

// A level is read whole, and its load leaves one short line in the log however long the
// file is: thousands of levels must not copy themselves into it.
TEST(ReadJsonDataManagerTest, ALevelLoadLogsItsSizeNotItsText) {
    testutil::TempDir dir;
    std::filesystem::create_directories(dir.path() / "data" / "Map");
    const std::string level = "{\"level\":12,\"pad\":\"" + std::string(200000, 'a') + "\"}";
    std::ofstream(dir.path() / "data" / "Map" / "level12.json", std::ios::binary) << level;
    engine::Files files(dir.path() / "data", dir.path() / "save");
    game::ReadJsonDataManager reader(files);
    std::string log;
    engine::Log::SetCapture(&log);
    const std::string text = reader.getTextForStreamingAssets("Map/level12.json");
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(text, level);
    EXPECT_EQ(log, "read Map/level12.json (" + std::to_string(level.size()) + " bytes)\n");
}

}  // namespace
