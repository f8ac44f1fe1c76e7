// The real game on hostile input: it starts, logs the problem in a short line and plays on.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/Files.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a private data tree and save directory and runs the built game on them as a
// child process. The save directory outlives a single run, so one script can store preferences and
// quit, and the next run starts from them.
class BoundedInputE2ETest : public ::testing::Test {
  protected:
    void SetUp() override {
        temp_ = std::make_unique<testutil::TempDir>();
        dir_ = temp_->path();
        // The packaged data as links, so a test replaces single files cheaply.
        for (const auto& entry : fs::recursive_directory_iterator(BP_DATA_DIR)) {
            // The path relative to the packaged data keeps the tree's shape. The iterator gives a
            // directory before its contents, so the directory is there when its links are made.
            const fs::path to = dir_ / "data" / fs::relative(entry.path(), BP_DATA_DIR);
            if (entry.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(entry.path(), to);
        }
    }

    void Replace(const std::string& file, const std::string& text) const {
        // The link must go first: opening it for writing would follow it and overwrite the
        // packaged file that all tests share.
        fs::remove(dir_ / "data" / file);
        std::ofstream(dir_ / "data" / file, std::ios::binary) << text;
    }

    // Runs the game headless; returns its exit code (-1 when it died) and fills `out` with stdout.
    int Run(const std::string& args, std::string* out = nullptr) const {
        // The fixed seed makes runs repeatable. Stderr goes to a file that each run overwrites, so
        // Stderr() tells of the latest run and stdout stays clean for the caller.
        const std::string command = std::string(BP_BIN_DIR) + "/blockpath --headless --seed 11 --data " +
                                    (dir_ / "data").string() + " --save " + (dir_ / "save").string() + " " +
                                    args + " 2>" + (dir_ / "stderr.txt").string();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        std::array<char, 512> buffer{};
        // Reads to the end even when out is null, so the game cannot block on a full pipe. Text is
        // appended to out, and a line over 511 characters simply arrives in several pieces.
        while (fgets(buffer.data(), buffer.size(), pipe))
            if (out) *out += buffer.data();
        const int status = pclose(pipe);
        // A game ended by a signal has no exit code and gives -1, the same as a pipe that could
        // not be opened.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int RunScript(const std::string& script) const {
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the game reads it.
        std::ofstream(dir_ / "script.txt", std::ios::binary) << script;
        return Run("--script " + (dir_ / "script.txt").string());
    }

    std::string Stderr() const { return engine::Files::Read(dir_ / "stderr.txt").value_or(""); }

    // The debug-log line holding `fragment`, or "" when there is none.
    std::string LogLine(const std::string& fragment) const {
        // A log that does not exist reads as empty text and so gives "" too.
        std::istringstream log(engine::Files::Read(dir_ / "save" / "debug.log").value_or(""));
        for (std::string line; std::getline(log, line);)
            if (line.find(fragment) != std::string::npos) return line;
        return "";
    }

    // Held by pointer so that a test with several cases can drop the directory and call SetUp
    // again.
    std::unique_ptr<testutil::TempDir> temp_;
    fs::path dir_;
};

std::string Nested(int depth) {
    // Nested(3) gives [[[]]], valid JSON whose only fault is its depth.
    return std::string(depth, '[') + std::string(depth, ']');
}

// A snake through the first `cells` cells of a `side` x `side` grid.
std::string BigLevel(int side, int cells) {
    std::string list;
    // Lists every cell but the last, from high to low: 4 cells give 2,1,0 with destIndex 3. The
    // comma is left out after 0.
    for (int i = cells - 2; i >= 0; --i) list += std::to_string(i) + (i ? "," : "");
    return R"({"level":1,"row":)" + std::to_string(side) + R"(,"col":)" + std::to_string(side) +
           R"(,"destIndex":)" + std::to_string(cells - 1) + R"(,"blockIndex":[)" + list +
           R"(],"xOffset":0,"yOffset":0})";
}

TEST_F(BoundedInputE2ETest, HostileDataFilesAreRefusedAndTheGamePlaysOn) {
    struct Case {
        const char* file;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"QConfig/QAdsConfig.json", R"({"serverIdKey":)" + Nested(200'000) + "}",
         "QAdsConfig: QConfig/QAdsConfig.json is not a JSON object (nested deeper than 64 levels)"},
        {"QConfig/Economy.json", R"({"amazonLimit":)" + Nested(200'000) + "}",
         "Economy.json is not a JSON object (nested deeper than 64 levels), using built-in limits"},
        {"Localization/Localization.json", R"({"Data":)" + Nested(200'000) + "}",
         "localisation: the table is not JSON (nested deeper than 64 levels)"},
        {"Map/level1.json", R"({"row":6,"col":6,"destIndex":1,"blockIndex":)" + Nested(200'000) + "}",
         "level Map/level1.json: nested deeper than 64 levels"},
        // a board of a thousand cells would make every pointer move walk them all
        {"Map/level1.json", BigLevel(1000, 1000),
         "level Map/level1.json: grid-size: grid size 1000 x 1000 is larger than 12 x 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        temp_.reset();  // each file on fresh data and a fresh save
        SetUp();
        Replace(c.file, c.text);
        ASSERT_EQ(RunScript("wait 8\nsolve\nwait 4\n"), 0) << Stderr();
        const std::string line = LogLine(c.logged);
        // Needed beside the length check, because a missing line is "" and would pass as short.
        EXPECT_FALSE(line.empty());
        // The bad text runs to 400,000 brackets, so this bound shows that the log does not quote
        // it.
        EXPECT_LT(line.size(), 300u);
    }
}

// Each case takes two runs on one save: the first stores the extreme numbers and quits, the second
// loads them, wins a level and dumps its state.
TEST_F(BoundedInputE2ETest, StoredNumbersAtTheEndsOfIntArePlayedOnWithoutWrapping) {
    struct Case {
        const char* levelIndex;
        const char* intoSettlement;
        int played;  // the level played after the restart
        const char* logged;
    };
    const Case cases[] = {
        // a settlement taken at the last level number: the same number is played on
        {"2147483647", "2", 2147483647, ""},
        {"-5", "0", 1, "LevelIndex -5 is not a level number; level 1 is played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        temp_.reset();
        SetUp();
        ASSERT_EQ(RunScript(std::string("prefs-set LevelIndex int ") + c.levelIndex +
                            "\nprefs-set IntoSettlement int " + c.intoSettlement +
                            "\nprefs-set Reels int 2147483647\nprefs-set TodayReels int 2147483647\nquit\n"),
                  0)
            << Stderr();
        const fs::path dump = dir_ / "won.json";
        ASSERT_EQ(RunScript("wait 8\nsolve\nwait 3\ndump " + dump.string() + "\n"), 0) << Stderr();
        const nlohmann::json won =
            nlohmann::json::parse(engine::Files::Read(dump).value_or(""), nullptr, false);
        ASSERT_TRUE(won.is_object());
        EXPECT_EQ(won["levelIndex"], c.played);
        EXPECT_EQ(won["prefs"]["LevelIndex"]["value"], c.played);
        EXPECT_EQ(won["isStart"], false) << "the level was not won";
        // Counted at the settlement, and kept at the maximum.
        EXPECT_EQ(won["prefs"]["Reels"]["value"], 2147483647);
        EXPECT_EQ(won["prefs"]["TodayReels"]["value"], 2147483647);
        if (*c.logged) {
            EXPECT_FALSE(LogLine(c.logged).empty());
        }
    }
}

TEST_F(BoundedInputE2ETest, AutoplayPlaysOnAtTheLastLevelNumber) {
    // The last int is played again rather than wrapping; each new board is a level played.
    ASSERT_EQ(RunScript("prefs-set LevelIndex int 2147483646\nquit\n"), 0) << Stderr();
    std::string out;
    ASSERT_EQ(Run("--autoplay 3", &out), 0) << Stderr();
    // The whole of stdout is parsed, so any other text printed there would fail the test.
    const nlohmann::json summary = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << out;
    EXPECT_EQ(summary["levelsPlayed"], 3);
    EXPECT_EQ(summary["levelIndex"], 2147483647);
}

TEST_F(BoundedInputE2ETest, TextThatIsNotUtf8IsDumpedWithReplacementCharacters) {
    const fs::path dump = dir_ / "dump.json";
    // The literal is split before BR because B is a hex digit and would be read as part of the
    // \xfe escape.
    ASSERT_EQ(RunScript("wait 8\nprefs-set StateID string \xff\xfe"
                        "BR\ndump " +
                        dump.string() + "\n"),
              0)
        << Stderr();
    const nlohmann::json state =
        nlohmann::json::parse(engine::Files::Read(dump).value_or(""), nullptr, false);
    ASSERT_TRUE(state.is_object());
    // The bytes FF and FE cannot occur in UTF-8; each becomes one U+FFFD, written EF BF BD, and
    // the BR after them is kept.
    EXPECT_EQ(state["prefs"]["StateID"]["value"],
              "\xef\xbf\xbd\xef\xbf\xbd"
              "BR");
}

TEST_F(BoundedInputE2ETest, AWaitLongerThanADayIsRefusedWithItsLine) {
    EXPECT_EQ(RunScript("wait 1\nwait 1e12\n"), 3);
    EXPECT_NE(Stderr().find("script:2: bad seconds '1e12' (at most 86400)"), std::string::npos) << Stderr();
}

}  // namespace
