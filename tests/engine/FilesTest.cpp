/*
 * Runs engine::Files on real files in a temporary directory, with packaged data under "data" and
 * written files under "save". Reads answer with the content or with nullopt, and writes with
 * success or failure. The tests then look at the directory itself, to see that a write leaves
 * either the old or the new content and no stray file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

// The temporary directory is declared first because files takes its paths from it.
class FilesTest : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "data" / "Map");
        // The unnamed stream closes at the end of the statement, so the content is on disk before
        // a test reads it.
        std::ofstream(dir.path() / "data" / "Map" / "level1.json", std::ios::binary) << "{\"level\":1}";
    }
    // A capturing test hands over the address of a local string, so the capture is dropped here
    // even when an ASSERT ends the test early.
    void TearDown() override { engine::Log::SetCapture(nullptr); }
    std::vector<std::string> Names(const fs::path& d) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(d)) names.push_back(e.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared.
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
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end. It is also much shorter than the first content, so a leftover tail would show.
    ASSERT_TRUE(files.WriteSave("sub/Order.json", std::string("b\0c", 3)));
    EXPECT_EQ(files.ReadSave("sub/Order.json"), std::string("b\0c", 3));
    EXPECT_EQ(Names(dir.path() / "save" / "sub"), std::vector<std::string>{"Order.json"});
    EXPECT_TRUE(files.ExistsInSave("sub/Order.json"));
}

// A write that fails half-way (here: the file size limit, as a full disk would) must leave
// the old content in place and no temporary file behind.
TEST_F(FilesTest, FailedWriteKeepsTheOldContentAndIsLogged) {
    ASSERT_TRUE(files.WriteSave("Order.json", "old"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. Ignored, it lets the write over the limit return an
    // error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again afterwards. The 1000 bytes written
    // below do not fit into 16.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string log;
    engine::Log::SetCapture(&log);
    const bool written = files.WriteSave("Order.json", std::string(1000, 'n'));
    // Limit and signal are put back before the checks, which read files and may print.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(files.ReadSave("Order.json"), "old");
    EXPECT_EQ(Names(dir.path() / "save"), std::vector<std::string>{"Order.json"});
    EXPECT_NE(log.find("cannot write"), std::string::npos) << log;
}

// A file stands where the directory would have to be, so the write must fail and leave that file
// as it was.
TEST_F(FilesTest, WriteIntoAPathBlockedByAFileFails) {
    ASSERT_TRUE(files.WriteSave("blocker", "x"));
    EXPECT_FALSE(files.WriteSave("blocker/Order.json", "y"));
    EXPECT_EQ(files.ReadSave("blocker"), "x");
}

// The number in the new name is the first one free: with -1 taken by the first move, the second
// gets -2.
TEST_F(FilesTest, MoveAsideKeepsTheBytesUnderAFreeName) {
    const fs::path file = dir.path() / "save" / "Order.json";
    ASSERT_TRUE(engine::Files::WriteAtomic(file, "first"));
    const auto a = engine::Files::MoveAside(file);
    ASSERT_TRUE(engine::Files::WriteAtomic(file, "second"));
    const auto b = engine::Files::MoveAside(file);
    // Both results are dereferenced below, so the test stops here if either is empty.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->filename(), "Order.json.unreadable-1");
    EXPECT_EQ(b->filename(), "Order.json.unreadable-2");
    EXPECT_EQ(engine::Files::Read(*a), "first");
    EXPECT_EQ(engine::Files::Read(*b), "second");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(engine::Files::MoveAside(file), std::nullopt);  // nothing to move
}

// The second removal finds nothing and returns false.
TEST_F(FilesTest, RemoveReportsWhetherSomethingWasRemoved) {
    ASSERT_TRUE(files.WriteSave("x.json", "1"));
    EXPECT_TRUE(files.RemoveSave("x.json"));
    EXPECT_FALSE(files.RemoveSave("x.json"));
    EXPECT_FALSE(files.ExistsInSave("x.json"));
}

}  // namespace
