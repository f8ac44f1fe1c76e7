#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogTest : public testing::Test {
  protected:
    void TearDown() override {
        engine::Log::Close();
        engine::Log::SetRotation(engine::Log::kDefaultFileBytes, engine::Log::kDefaultKeptFiles);
    }
    fs::path File() const { return dir.path() / "debug.log"; }

    testutil::TempDir dir;
};

// Lines of 100 bytes with a limit of 1000: each file holds ten, the newest lines are in
// debug.log, the three files before it hold the thirty lines before those, and nothing
// older is kept.
TEST_F(LogTest, TheFileIsRotatedBeforeItOutgrowsItsLimit) {
    engine::Log::SetRotation(1000, 3);
    engine::Log::Open(File());
    const auto line = [](int i) {
        std::string text = "line " + std::to_string(i) + " ";
        return text + std::string(97 - text.size(), '.');
    };
    for (int i = 0; i < 95; ++i) engine::Log::Info(line(i));
    engine::Log::Close();

    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir.path())) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"debug.log", "debug.log.1", "debug.log.2", "debug.log.3"}));
    for (const std::string& name : files) EXPECT_LE(fs::file_size(dir.path() / name), 1000u) << name;
    EXPECT_EQ(Text(File()).find("I line 90 "), 0u);
    EXPECT_NE(Text(File()).find("I line 94 "), std::string::npos);
    EXPECT_EQ(Text(dir.path() / "debug.log.1").find("I line 80 "), 0u);
    EXPECT_EQ(Text(dir.path() / "debug.log.3").find("I line 60 "), 0u);
}

// A restart appends to the file it finds and counts what it already holds.
TEST_F(LogTest, AReopenedFileCountsItsEarlierBytes) {
    { std::ofstream(File()) << std::string(950, 'x') << '\n'; }
    engine::Log::SetRotation(1000, 2);
    engine::Log::Open(File());
    engine::Log::Info(std::string(60, 'y'));
    engine::Log::Close();
    EXPECT_EQ(Text(File()), "I " + std::string(60, 'y') + "\n");
    EXPECT_EQ(fs::file_size(dir.path() / "debug.log.1"), 951u);
}

}  // namespace
