// The built game started with --edit: it refuses a data directory it cannot write, and a
// script draws and saves a level through the editor's nodes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Files.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own directory, named by process id and test name, so parallel runs do not
// meet. Its data folder links to the packaged assets, but Map is a real folder, so saving a level
// leaves the packaged ones untouched.
class EditorE2ETest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("editor-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data/Map");
        // A writable copy of the levels beside the packaged pictures, fonts and texts.
        for (const auto& entry : fs::directory_iterator(BP_DATA_DIR))
            if (entry.path().filename() != "Map")
                fs::create_directory_symlink(entry.path(), dir_ / "data" / entry.path().filename());
        // Stopping at level 3 leaves number 4 free for the test that creates a new level.
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "level" + std::to_string(n) + ".json";
            fs::copy_file(fs::path(BP_DATA_DIR) / "Map" / name, dir_ / "data/Map" / name);
        }
    }
    // A read-only Map would keep its files from being deleted, so the owner's rights come back
    // first. The error_code overloads report failures without throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_ / "data/Map", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    // Runs the editor on a data directory; the exit code, with stderr in err.
    int RunEditor(const fs::path& data, const std::string& script, std::string& err) const {
        const fs::path scriptFile = dir_ / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(scriptFile) << script;
        const fs::path errFile = dir_ / "stderr.txt";
        const std::string command = std::string(BP_BIN_DIR) +
                                    "/blockpath --headless --edit --seed 3 --data '" + data.string() +
                                    "' --save '" + (dir_ / "save").string() + "' --script '" +
                                    scriptFile.string() + "' 2> '" + errFile.string() + "'";
        const int status = std::system(command.c_str());
        err = engine::Files::Read(errFile).value_or("");
        // std::system returns a wait status, not the exit code, so it has to be unpacked; -1
        // stands for a shell that did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

TEST_F(EditorE2ETest, AMissingDataDirectoryStopsTheEditorAtStart) {
    std::string err;
    EXPECT_EQ(RunEditor(dir_ / "no-such-dir", "wait 0.1\n", err), 2);
    EXPECT_NE(err.find("must be a writable copy"), std::string::npos) << err;
    EXPECT_NE(err.find("no-such-dir"), std::string::npos) << err;
}

TEST_F(EditorE2ETest, AReadOnlyMapFolderStopsTheEditorAtStart) {
    // Root bypasses the permission bits, so the refusal could not be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::string err;
    // Read and execute still let the folder be listed and entered; only creating or removing files
    // in it fails.
    fs::permissions(dir_ / "data/Map", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(RunEditor(dir_ / "data", "wait 0.1\n", err), 2);
    EXPECT_NE(err.find("Permission denied"), std::string::npos) << err;
}

// Creates level 4, draws the stroke 0 1, then draws 0 6 7 8 with left Alt held and saves. On a
// board six columns wide, 0 to 6 is a step to the next row and 6 7 8 runs along it.
TEST_F(EditorE2ETest, AScriptDrawsWithLeftAltAndSavesThroughTheEditorsNodes) {
    const std::string script =
        "wait 0.2\n"
        "tap-node levelBtn\n"
        "wait 0.2\n"
        "focus-node SetLevelPanel/levelFie\n"
        "type 4\n"
        "tap-node SetLevelPanel/newLevelBtn\n"
        "wait 0.2\n"
        "drag-cells 0 1\n"
        "key LALT down\n"
        "drag-cells 0 6 7 8\n"
        "key LALT up\n"
        "tap-node saveBtn\n"
        "wait 0.2\n"
        "dump " +
        (dir_ / "dump.json").string() + "\n";
    std::string err;
    ASSERT_EQ(RunEditor(dir_ / "data", script, err), 0) << err;
    // The last cell drawn becomes destIndex and the others are listed backwards, so the start is
    // last in blockIndex. Cell 1 of the first stroke is absent. The comparison is of the exact
    // text, including key order and number format.
    EXPECT_EQ(
        engine::Files::Read(dir_ / "data/Map/level4.json"),
        R"({"level":4,"col":6,"row":6,"destIndex":8,"blockIndex":[7,6,0],"xOffset":0.0,"yOffset":0.0})");
    const auto dump = nlohmann::json::parse(engine::Files::Read(dir_ / "dump.json").value_or("{}"));
    EXPECT_EQ(dump["board"]["stroke"], nlohmann::json::array({0, 6, 7, 8}));
    EXPECT_EQ(dump["board"]["start"], 0);
    // The editor's board holds the full 6 by 6 grid, not just the four cells of the level.
    EXPECT_EQ(dump["board"]["cells"].size(), 36u);
    const std::string log = engine::Files::Read(dir_ / "save/debug.log").value_or("");
    EXPECT_NE(log.find("编辑关卡>>>新建成功！！"), std::string::npos);
    EXPECT_NE(log.find("编辑关卡>>>保存成功！！"), std::string::npos);
}

}  // namespace
