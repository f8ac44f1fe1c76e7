#include <gtest/gtest.h>

#include <fstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "data" / "Map");
        std::ofstream(dir.path() / "data" / "Map" / "level1.json", std::ios::binary) << "{\"level\":1}";
    }
    void TearDown() override { engine::Log::SetCapture(nullptr); }
    std::vector<std::string> Names(const fs::path& d) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(d)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testutil::TempDir dir;
    engine::Files files{dir.path() / "data", dir.path() / "save"};
};

TEST_F(FilesTest, ReadsPackagedAndSavedFiles) {
    EXPECT_EQ(files.ReadData("Map/level1.json"), "{\"level\":1}");
    EXPECT_EQ(files.ReadData("Map/level2.json"), std::nullopt);
    EXPECT_EQ(files.ReadData("Map"), std::nullopt);  // a directory is no file
    EXPECT_EQ(files.ReadSave("Order.json"), std::nullopt);
}

TEST_F(FilesTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(files.WriteSave("sub/Order.json", std::string(1000, 'a')));
    ASSERT_TRUE(files.WriteSave("sub/Order.json", std::string("b\0c", 3)));
    EXPECT_EQ(files.ReadSave("sub/Order.json"), std::string("b\0c", 3));
    EXPECT_EQ(Names(dir.path() / "save" / "sub"), std::vector<std::string>{"Order.json"});
    EXPECT_TRUE(files.ExistsInSave("sub/Order.json"));
}

TEST_F(FilesTest, FailedWriteKeepsTheOldContentAndIsLogged) {
    ASSERT_TRUE(files.WriteSave("Order.json", "old"));
    fs::permissions(dir.path() / "save", fs::perms::owner_read | fs::perms::owner_exec);
    if (::access((dir.path() / "save").c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore modes";
    std::string log;
    engine::Log::SetCapture(&log);
    EXPECT_FALSE(files.WriteSave("Order.json", "new"));
    fs::permissions(dir.path() / "save", fs::perms::owner_all);
    EXPECT_EQ(files.ReadSave("Order.json"), "old");
    EXPECT_NE(log.find("cannot create"), std::string::npos) << log;
}

TEST_F(FilesTest, MoveAsideKeepsTheBytesUnderAFreeName) {
    const fs::path file = dir.path() / "save" / "Order.json";
    ASSERT_TRUE(engine::Files::WriteAtomic(file, "first"));
    const auto a = engine::Files::MoveAside(file);
    ASSERT_TRUE(engine::Files::WriteAtomic(file, "second"));
    const auto b = engine::Files::MoveAside(file);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->filename(), "Order.json.unreadable-1");
    EXPECT_EQ(b->filename(), "Order.json.unreadable-2");
    EXPECT_EQ(engine::Files::Read(*a), "first");
    EXPECT_EQ(engine::Files::Read(*b), "second");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(engine::Files::MoveAside(file), std::nullopt);  // nothing to move
}

TEST_F(FilesTest, RemoveReportsWhetherSomethingWasRemoved) {
    ASSERT_TRUE(files.WriteSave("x.json", "1"));
    EXPECT_TRUE(files.RemoveSave("x.json"));
    EXPECT_FALSE(files.RemoveSave("x.json"));
    EXPECT_FALSE(files.ExistsInSave("x.json"));
}

}  // namespace
