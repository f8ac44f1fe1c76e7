/*
 * Plays the built game headless through its shell command line and checks what it leaves behind. A
 * test writes a script, the game runs it and dumps its state to JSON, and the test compares that
 * with the packaged level files. Starts within one test share a save directory, so a second start
 * continues from what the first one saved. Exit codes, stderr, the debug log and the autoplay
 * summary on stdout are checked as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Files.h"
#include "foundation/StorageTestDir.h"
#include "level/LevelJson.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Owns the temporary directory that holds the save, scripts, dumps and stderr of one test. A new
// fixture object per test means that no progress passes between tests.
class PuzzleFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        temp_ = std::make_unique<testutil::TempDir>();
        dir_ = temp_->path();
    }

    // Runs the game headless; returns its exit code and fills `out` with stdout.
    int Run(const std::string& args, std::string& out) const {
        // The fixed seed makes runs repeatable. Each run overwrites stderr.txt, so it describes
        // the latest start only. The paths are not quoted, so they must not contain spaces.
        const std::string command = std::string(BP_BIN_DIR) + "/blockpath --headless --seed 11 --data " +
                                    BP_DATA_DIR + " --save " + (dir_ / "save").string() + " " + args + " 2>" +
                                    (dir_ / "stderr.txt").string();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        // Output is read to its end before pclose, since a game blocked on a full pipe would never
        // exit. Lines longer than the buffer arrive in pieces and are joined again by appending.
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Replaces the previous script and drops stdout; callers get only the exit code and whatever
    // the script dumped.
    int RunScript(const std::string& script) const {
        std::ofstream(dir_ / "script.txt") << script;
        std::string out;
        return Run("--script " + (dir_ / "script.txt").string(), out);
    }

    // A missing file gives null and malformed text a discarded value, neither of them by an
    // exception.
    Json Dump(const char* name) const {
        std::optional<std::string> text = engine::Files::Read(dir_ / name);
        return text ? Json::parse(*text, nullptr, false) : Json();
    }

    // An unreadable file gives a default message, so a caller that depends on the level's contents
    // should check that it has blocks.
    static game::LevelDataMsg Level(int n) {
        std::optional<std::string> text =
            engine::Files::Read(fs::path(BP_DATA_DIR) / ("Map/level" + std::to_string(n) + ".json"));
        return text ? game::ReadLevelJson(*text).msg : game::LevelDataMsg();
    }

    static std::vector<int> Sorted(std::vector<int> cells) {
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    // The destination is stored apart from the other cells, so it is added to get the whole board.
    // Blocks 7, 6, 0 with destination 8 give 0, 6, 7, 8. Sorting leaves the order in which the
    // game lists its cells out of the comparison.
    static std::vector<int> BoardOf(const game::LevelDataMsg& level) {
        std::vector<int> cells = level.blockIndex;
        cells.push_back(level.destIndex);
        return Sorted(cells);
    }

    // Also false for an empty or null list.
    static bool Contains(const Json& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }

    std::unique_ptr<testutil::TempDir> temp_;
    fs::path dir_;
};

// The loading screen runs first; the board has slid in well within this.
constexpr const char* kStartUp = "wait 6\n";

// Takes three snapshots in one session: before the solve, with the settlement open, and after its
// button has led to level 2.
TEST_F(PuzzleFlowTest, FreshStartPlaysLevelOneAndMovesOnToLevelTwo) {
    const std::string d = dir_.string() + "/";
    // Level 1 in money mode: the free multiplier is the only way on.
    const int code = RunScript(std::string(kStartUp) +
                               "expect-node GamePanel/blockParent\n"
                               "dump " +
                               d +
                               "start.json\n"
                               "solve\n"
                               "wait 3\n"
                               "dump " +
                               d +
                               "won.json\n"
                               "tap-node SettlementPanel/doubleBtn\n"
                               "wait 10\n"
                               "dump " +
                               d + "next.json\n");
    ASSERT_EQ(code, 0) << engine::Files::Read(dir_ / "stderr.txt").value_or("");

    const game::LevelDataMsg one = Level(1);
    const game::LevelDataMsg two = Level(2);
    // Without this, a level file that failed to load would be compared as an empty level.
    ASSERT_FALSE(one.blockIndex.empty());

    const Json start = Dump("start.json");
    EXPECT_EQ(start["levelIndex"], 1);
    EXPECT_EQ(start["isStart"], true);
    EXPECT_TRUE(Contains(start["panels"]["Main"], "GamePanel"));
    EXPECT_EQ(Sorted(start["board"]["cells"].get<std::vector<int>>()), BoardOf(one));
    EXPECT_EQ(start["board"]["start"], one.StartCell());
    EXPECT_EQ(start["board"]["cells"].size(), start["board"]["centres"].size());
    EXPECT_TRUE(start["board"]["stroke"].empty());

    const Json won = Dump("won.json");
    EXPECT_EQ(won["isStart"], false);
    // Not sorted, unlike the cells: the stroke must follow the designed path in order.
    EXPECT_EQ(won["board"]["stroke"].get<std::vector<int>>(), one.DesignedSolution());
    EXPECT_TRUE(Contains(won["panels"]["Pop"], "SettlementPanel"));
    // The flag is 1 while the settlement is open and back to 0 once level 2 is up; a restart in
    // between depends on it.
    EXPECT_EQ(won["prefs"]["IntoSettlement"]["value"], 1);
    // The labels of the open panels by the paths tap-node takes.
    EXPECT_EQ(won["texts"]["SettlementPanel/text"], "+$8");
    EXPECT_EQ(won["texts"]["SettlementPanel/title"], "Level complete!");
    EXPECT_FALSE(won["texts"].contains("LoadPanel/title")) << "closed panels show nothing";

    const Json next = Dump("next.json");
    EXPECT_EQ(next["levelIndex"], 2);
    // Comparing the whole object checks the stored type as well as the value.
    EXPECT_EQ(next["prefs"]["LevelIndex"], (Json{{"type", "int"}, {"value", 2}}));
    EXPECT_EQ(next["prefs"]["IntoSettlement"]["value"], 0);
    EXPECT_EQ(next["isStart"], true);
    EXPECT_TRUE(next["panels"]["Pop"].empty());
    EXPECT_EQ(Sorted(next["board"]["cells"].get<std::vector<int>>()), BoardOf(two));
}

// The two preferences are set before the start-up wait, so they are in place before the board is
// played. Winning then opens the settlement without a reward, and its button leads to level 2.
TEST_F(PuzzleFlowTest, WithoutMoneyModeTheNoRewardSettlementLeadsOn) {
    const std::string d = dir_.string() + "/";
    // The local override of the money-mode switch, set to off.
    const int code =
        RunScript("prefs-set NetGainSwitch int 1\nprefs-set NetGainState int 0\n" + std::string(kStartUp) +
                  "solve\n"
                  "wait 2\n"
                  "dump " +
                  d +
                  "won.json\n"
                  "tap-node NoRewardSettlementPanel/getBtn\n"
                  "wait 3\n"
                  "dump " +
                  d + "next.json\n");
    ASSERT_EQ(code, 0) << engine::Files::Read(dir_ / "stderr.txt").value_or("");
    const Json won = Dump("won.json");
    EXPECT_TRUE(Contains(won["panels"]["Pop"], "NoRewardSettlementPanel"));
    EXPECT_FALSE(Contains(won["panels"]["Tip"], "EmojiPanel"));
    const Json next = Dump("next.json");
    EXPECT_EQ(next["levelIndex"], 2);
    EXPECT_EQ(next["prefs"]["LevelIndex"]["value"], 2);
    // The balance is kept as text, and this route leaves it at zero.
    EXPECT_EQ(next["prefs"]["MoneyCount"]["value"], "0");
}

// The first run quits with the settlement flag at 1. The second starts on the same save, clears
// the flag and stays on level 1.
TEST_F(PuzzleFlowTest, RestartAfterAnInterruptedSettlementReplaysAnEarlyLevel) {
    const std::string d = dir_.string() + "/";
    ASSERT_EQ(RunScript(std::string(kStartUp) + "solve\nwait 3\ndump " + d + "won.json\nquit\n"), 0);
    EXPECT_EQ(Dump("won.json")["prefs"]["IntoSettlement"]["value"], 1);
    // The settlement was left open on level 1: the level is played again.
    ASSERT_EQ(RunScript(std::string(kStartUp) + "dump " + d + "again.json\n"), 0);
    const Json again = Dump("again.json");
    EXPECT_EQ(again["levelIndex"], 1);
    EXPECT_EQ(again["prefs"]["IntoSettlement"]["value"], 0);
}

// The counterpart with the flag at 2: level 7 counts as finished, so the next start clears the
// flag, stores 8 and builds that level's board.
TEST_F(PuzzleFlowTest, ASettlementTakenButNotLeftAdvancesTheLevelAtTheNextStart) {
    const std::string d = dir_.string() + "/";
    ASSERT_EQ(RunScript("prefs-set LevelIndex int 7\nprefs-set IntoSettlement int 2\nquit\n"), 0);
    ASSERT_EQ(RunScript(std::string(kStartUp) + "dump " + d + "next.json\n"), 0);
    const Json next = Dump("next.json");
    EXPECT_EQ(next["levelIndex"], 8);
    EXPECT_EQ(next["prefs"]["LevelIndex"]["value"], 8);
    EXPECT_EQ(next["prefs"]["IntoSettlement"]["value"], 0);
    EXPECT_EQ(Sorted(next["board"]["cells"].get<std::vector<int>>()), BoardOf(Level(8)));
}

TEST_F(PuzzleFlowTest, AutoplayPlaysLevelsAndReportsASummary) {
    std::string out;
    ASSERT_EQ(Run("--autoplay 3", out), 0) << engine::Files::Read(dir_ / "stderr.txt").value_or("");
    // The summary is the last thing printed, so parsing starts at the last opening brace and skips
    // earlier output. This works while the summary contains no nested object.
    const Json summary = Json::parse(out.substr(out.rfind('{')), nullptr, false);
    ASSERT_TRUE(summary.is_object()) << out;
    EXPECT_EQ(summary["levelsPlayed"], 3);
    // Play starts at level 1, so three levels played end on level 4.
    EXPECT_EQ(summary["levelIndex"], 4);
    EXPECT_TRUE(summary["moneyCount"].is_string());
    EXPECT_TRUE(summary["amazonCount"].is_number());
    EXPECT_GT(summary["gameSeconds"].get<double>(), 3.0);
}

TEST_F(PuzzleFlowTest, AutoplayPlaysThroughTheBoxesKeptFromTheLastSession) {
    // Boxes left unopened open their screen over the board at the next start.
    ASSERT_EQ(RunScript(std::string(kStartUp) + "prefs-set BoxEnter int 1\nquit\n"), 0);
    std::string out;
    ASSERT_EQ(Run("--autoplay 2", out), 0) << engine::Files::Read(dir_ / "stderr.txt").value_or("");
    const Json summary = Json::parse(out.substr(out.rfind('{')), nullptr, false);
    ASSERT_TRUE(summary.is_object()) << out;
    EXPECT_EQ(summary["levelsPlayed"], 2);
    EXPECT_EQ(summary["levelIndex"], 3);
    const std::string log = engine::Files::Read(dir_ / "save" / "debug.log").value_or("");
    // Shows that the box screen did open; otherwise autoplay could pass without having had
    // anything in its way.
    EXPECT_NE(log.find("UI>>>OPEN:BoxPanel"), std::string::npos);
}

TEST_F(PuzzleFlowTest, FailingScriptCommandsExitWithTheirLine) {
    EXPECT_EQ(RunScript(std::string(kStartUp) + "drag-cells 0 nonsense\n"), 3);
    EXPECT_NE(engine::Files::Read(dir_ / "stderr.txt").value_or("").find("script:2:"), std::string::npos);
}

}  // namespace
