/*
 * Exercises LevelFolder on real temporary directories: saving, reading, inserting and the check
 * for write access. Levels are written straight to disk, the folder object acts on them, and the
 * Map directory is read back as a map from file name to bytes, so a test can compare whole sets of
 * files at once. One test kills child processes during an insert to check that no mixed set is
 * left on disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "editor/LevelFolder.h"
#include "engine/Files.h"
#include "level/LevelJson.h"

namespace {

namespace fs = std::filesystem;
using editor::LevelFolder;
using game::LevelDataMsg;

using Files = std::map<std::string, std::string>;  // name -> bytes

// A straight line of `length` cells along the bottom line, numbered `number`.
LevelDataMsg Line(int number, int length) {
    // The last cell is destIndex and the rest run back to 0: Line(7, 3) gives destIndex 2 and
    // [1,0]. A line of six is the longest that fits the six columns.
    std::vector<int> cells;
    for (int c = length - 2; c >= 0; --c) cells.push_back(c);
    return LevelDataMsg(number, 6, 6, length - 1, cells);
}

// Level n of the fixtures: a line of 2 to 6 cells.
LevelDataMsg Level(int n) {
    // Neighbouring levels differ in length: 3 has five cells, 4 has six and 5 has two. Bytes that
    // land under the wrong number therefore differ in more than the number.
    return Line(n, 2 + n % 5);
}

class LevelFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ =
            fs::temp_directory_path() / ("editor-folder-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Map");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / "Map" / name, std::ios::binary) << bytes;
    }
    void WriteLevels(int count) const {
        for (int n = 1; n <= count; ++n)
            Write("level" + std::to_string(n) + ".json", game::WriteLevelJson(Level(n)));
    }
    Files Contents() const {
        Files files;
        // An entry that cannot be read gets a marker for its bytes, so it shows up as a difference
        // in a comparison and stops nothing.
        for (const auto& entry : fs::directory_iterator(dir_ / "Map"))
            files[entry.path().filename().string()] =
                engine::Files::Read(entry.path()).value_or("<unreadable>");
        return files;
    }
    std::vector<std::string> TopLevel() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
};

TEST_F(LevelFolderTest, SaveWritesTheCompactRecordAndReportsAFailedWrite) {
    const LevelFolder folder(dir_);
    LevelDataMsg msg = Line(7, 3);
    msg.xOffset = 1.5f;
    msg.yOffset = -0.5f;
    std::string reason;
    ASSERT_TRUE(folder.Save(msg, reason)) << reason;
    EXPECT_EQ(engine::Files::Read(dir_ / "Map/level7.json"),
              R"({"level":7,"col":6,"row":6,"destIndex":2,"blockIndex":[1,0],"xOffset":1.5,"yOffset":-0.5})");

    // A directory where the file should go: the rename over it fails, and nothing says saved.
    fs::create_directory(dir_ / "Map/level8.json");
    EXPECT_FALSE(folder.Save(Line(8, 3), reason));
    EXPECT_NE(reason.find("level8.json"), std::string::npos) << reason;
    EXPECT_TRUE(fs::is_directory(dir_ / "Map/level8.json"));
}

TEST_F(LevelFolderTest, ReadTakesOnlyWhatTheGridCanShow) {
    struct Case {
        const char* text;
        const char* reasonPart;  // empty: the record is read
    };
    // An empty file is answered like a missing one. In the range case cell 40 lies outside the 36
    // cells, and in the adjacent case 0 and 2 are two columns apart.
    const Case cases[] = {
        {R"({"level":1,"col":6,"row":6,"destIndex":7,"blockIndex":[1,0],"xOffset":0,"yOffset":0})", ""},
        {"", "does not exist"},
        {R"({"level":1,"col":6,"row":6,"destIndex":7,)", "parse"},
        {R"({"level":1,"col":5,"row":5,"destIndex":1,"blockIndex":[0],"xOffset":0,"yOffset":0})", "5 x 5"},
        {R"({"level":1,"col":7,"row":7,"destIndex":1,"blockIndex":[0],"xOffset":0,"yOffset":0})", "7 x 7"},
        {R"({"level":1,"col":6,"row":6,"destIndex":40,"blockIndex":[39],"xOffset":0,"yOffset":0})", "range"},
        {R"({"level":1,"col":6,"row":6,"destIndex":2,"blockIndex":[0],"xOffset":0,"yOffset":0})", "adjacent"},
        {R"({"level":1,"col":6,"row":6,"destIndex":2,"blockIndex":"12","xOffset":0,"yOffset":0})",
         "blockIndex"},
    };
    const LevelFolder folder(dir_);
    for (const Case& c : cases) {
        Write("level1.json", c.text);
        const LevelFolder::Loaded loaded = folder.Read(1);
        if (*c.reasonPart == 0) {
            ASSERT_TRUE(loaded.msg) << c.text << ": " << loaded.reason;
            // The solution runs from start to destination: [1,0] is reversed and 7 is put at the
            // end.
            EXPECT_EQ(loaded.msg->DesignedSolution(), (std::vector<int>{0, 1, 7}));
        } else {
            EXPECT_FALSE(loaded.msg) << c.text;
            EXPECT_NE(loaded.reason.find(c.reasonPart), std::string::npos)
                << c.text << " -> " << loaded.reason;
        }
    }
}

TEST_F(LevelFolderTest, InsertInTheMiddleMovesTheLaterLevelsUpWithTheirNewNumbers) {
    WriteLevels(5);
    Write("notes.txt", "kept as it is");
    const Files before = Contents();
    const LevelFolder folder(dir_);
    std::string reason;
    // The record comes in with number 0 and is stored as level 3, so the number it carries is
    // replaced by the target.
    ASSERT_TRUE(folder.Insert(Line(0, 6), 3, reason)) << reason;

    const Files after = Contents();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.at("notes.txt"), "kept as it is");
    EXPECT_EQ(after.at("level1.json"), before.at("level1.json"));
    EXPECT_EQ(after.at("level2.json"), before.at("level2.json"));
    EXPECT_EQ(after.at("level3.json"), game::WriteLevelJson(Line(3, 6)));
    for (int old = 3; old <= 5; ++old) {
        LevelDataMsg moved = Level(old);
        moved.level = old + 1;
        EXPECT_EQ(after.at("level" + std::to_string(old + 1) + ".json"), game::WriteLevelJson(moved)) << old;
    }
    // Nothing is left beside the folder.
    EXPECT_EQ(TopLevel(), (std::vector<std::string>{"Map"}));
}

TEST_F(LevelFolderTest, InsertThatCannotRenumberEveryFileChangesNothing) {
    WriteLevels(4);
    Write("level3.json", R"({"level":3,"col":6,"row":6,"destIndex":4,)");
    const Files before = Contents();
    const LevelFolder folder(dir_);
    std::string reason;
    EXPECT_FALSE(folder.Insert(Line(0, 6), 2, reason));
    EXPECT_NE(reason.find("level3.json"), std::string::npos) << reason;
    // An insert needs an existing level at the target number, so it cannot be used to append after
    // the last one.
    EXPECT_FALSE(folder.Insert(Line(0, 6), 9, reason));
    EXPECT_NE(reason.find("does not exist"), std::string::npos) << reason;
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(TopLevel(), (std::vector<std::string>{"Map"}));
}

// Killed at any instant, the insert leaves either the old set or the whole new one.
TEST_F(LevelFolderTest, AKilledInsertLeavesTheOldSetOrTheNewOne) {
    // A large set gives the insert more files to renumber and so the kills a longer stretch to
    // land in.
    constexpr int kLevels = 300;
    WriteLevels(kLevels);
    const Files old = Contents();
    // The set a finished insert leaves is made in a copy beside dir_, which gives the exact bytes
    // to compare with.
    Files inserted;
    {
        const fs::path copy = dir_.string() + "-expected";
        fs::remove_all(copy);
        fs::create_directories(copy);
        fs::copy(dir_ / "Map", copy / "Map");
        std::string reason;
        ASSERT_TRUE(LevelFolder(copy).Insert(Line(0, 6), 150, reason)) << reason;
        for (const auto& entry : fs::directory_iterator(copy / "Map"))
            inserted[entry.path().filename().string()] = engine::Files::Read(entry.path()).value();
        fs::remove_all(copy);
    }
    int sawOld = 0, sawNew = 0;
    for (int delayUs : {0, 100, 300, 1000, 2000, 4000, 8000, 16000, 32000, 64000}) {
        // Each round starts from a fresh old set, which also clears away what the last killed
        // insert may have left beside Map.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Map");
        WriteLevels(kLevels);
        const pid_t child = ::fork();
        // The child does nothing but the insert and leaves with _exit, which skips exit handlers
        // and does not flush output buffers copied from the parent by the fork.
        if (child == 0) {
            std::string reason;
            LevelFolder(dir_).Insert(Line(0, 6), 150, reason);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(child, SIGKILL);
        // waitpid returns once the child is gone, so the folder is read when the insert can no
        // longer change it. A child that finished before the kill keeps its pid until this wait,
        // so the signal cannot reach another process.
        int status = 0;
        ::waitpid(child, &status, 0);
        const Files now = Contents();
        if (now == old) {
            ++sawOld;
        } else {
            EXPECT_EQ(now, inserted) << "killed after " << delayUs << " us: a mixed set";
            ++sawNew;
        }
    }
    // How the kills divide depends on the speed of the machine, so the counts are printed and not
    // asserted.
    std::cout << "killed inserts: " << sawOld << " left the old set, " << sawNew << " the new one\n";
}

TEST_F(LevelFolderTest, WritableNeedsTheDataDirectoryAndItsMapFolder) {
    std::string reason;
    EXPECT_TRUE(LevelFolder::Writable(dir_, reason)) << reason;
    EXPECT_EQ(TopLevel(), (std::vector<std::string>{"Map"})) << "the probe files are removed";

    EXPECT_FALSE(LevelFolder::Writable(dir_ / "missing", reason));
    EXPECT_NE(reason.find("missing"), std::string::npos) << reason;

    // Map is about to exist again, but as a plain file, so a check for the mere presence of the
    // name would wrongly pass.
    fs::remove_all(dir_ / "Map");
    std::ofstream(dir_ / "Map") << "a file, not a folder";
    EXPECT_FALSE(LevelFolder::Writable(dir_, reason));
    EXPECT_NE(reason.find("Map"), std::string::npos) << reason;
}

TEST_F(LevelFolderTest, AReadOnlyMapFolderIsNotWritable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::string reason;
    // Reading and entering the folder stay allowed, so it is the attempt to create a file in it
    // that is refused.
    fs::permissions(dir_ / "Map", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(LevelFolder::Writable(dir_, reason));
    EXPECT_NE(reason.find("Permission denied"), std::string::npos) << reason;
    fs::permissions(dir_ / "Map", fs::perms::owner_all);
}

}  // namespace
