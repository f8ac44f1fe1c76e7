// A session played in a real window under Xvfb, driven by synthetic X input and recorded with
// --record, replays headless to the same state: the same analytics reports in the same
// order, and the same saved state when both save directories are started again.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/GameProcess.h"
#include "e2e/Xvfb.h"
#include "engine/Files.h"
#include "foundation/StorageTestDir.h"
#include "level/LevelJson.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using e2e::OnPath;
using e2e::WaitFor;
using e2e::Xvfb;

const std::vector<std::string> kOptions = {"--seed", "5", "--clock", "1798156800000", "--lang", "en"};

// Runs a shell command and returns its standard output.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

Json ReadJson(const fs::path& file) {
    return Json::parse(engine::Files::Read(file).value_or("null"), nullptr, false);
}

TEST(RecordReplayE2E, AWindowSessionReplaysHeadlessToTheSameState) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    testutil::TempDir dir;
    const fs::path windowSave = dir.path() / "window", replaySave = dir.path() / "replay";
    const fs::path recording = dir.path() / "session.txt";

    // Both saves start in developer mode, whose panel has fields to type into.
    std::ofstream(dir.path() / "developer.txt") << "wait 1\nprefs-set ScreenRotation int 1\n";
    for (const fs::path& save : {windowSave, replaySave})
        ASSERT_EQ(e2e::WaitGame(e2e::StartGame(save, dir.path() / "developer.txt", {}, kOptions)), 0);
    auto starts = [&] {
        const std::string log = engine::Files::Read(windowSave / "debug.log").value_or("");
        size_t count = 0;
        for (size_t at = log.find("65Audiostart"); at != std::string::npos;
             at = log.find("65Audiostart", at + 1))
            ++count;
        return count;
    };
    const size_t earlierStarts = starts();

    // Where level 1's blocks are, from a headless run of the same start.
    std::ofstream(dir.path() / "board.txt")
        << "wait 6\ndump " << (dir.path() / "board.json").string() << "\n";
    ASSERT_EQ(e2e::WaitGame(e2e::StartGame(dir.path() / "probe", dir.path() / "board.txt", {}, kOptions)), 0);
    const Json board = ReadJson(dir.path() / "board.json")["board"];
    ASSERT_TRUE(board.is_object());
    const game::LevelDataMsg level =
        game::ReadLevelJson(engine::Files::Read(fs::path(BP_DATA_DIR) / "Map/level1.json").value_or("")).msg;

    Xvfb x;
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start on " << x.Display();
    std::vector<std::string> args = kOptions;
    args.insert(args.end(), {"--record", recording.string()});
    const pid_t game =
        e2e::StartWindowedGame(windowSave, {{"DISPLAY", x.Display()}, {"SDL_AUDIODRIVER", "dummy"}}, args);
    // The board is in place once its start sound has played.
    ASSERT_TRUE(WaitFor([&] { return starts() > earlierStarts; }, 30)) << "the window never showed the board";
    std::this_thread::sleep_for(std::chrono::milliseconds(800));

    const std::string xdotool = "DISPLAY=" + x.Display() + " xdotool";
    const std::string window = Output(xdotool + " search --sync --onlyvisible --name Blockpath | head -n 1");
    ASSERT_FALSE(window.empty());
    const std::string id = window.substr(0, window.find('\n'));
    auto cellCentre = [&](int cell) {
        for (size_t i = 0; i < board["cells"].size(); ++i)
            if (board["cells"][i] == cell) return board["centres"][i];
        return Json();
    };
    // The window is 540 x 960 for the 1080 x 1920 design: half the design pixels.
    // In the developer panel, cut the floating base loose from the remote value and type a
    // new one, with a slip mended by backspace; then close the panel.
    auto click = [&](int x, int y) {
        return " mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y) +
               " click 1 sleep 0.3";
    };
    // (xdotool's type takes the rest of its command line, so each text is a command of its own.)
    const std::string typing = xdotool + click(55, 925) + click(145, 710) + click(395, 710) +
                               " key End key BackSpace key BackSpace && " + xdotool + " type 3x && " +
                               xdotool + " key BackSpace && " + xdotool + " type 5 && " + xdotool +
                               " key Return sleep 0.3" + click(55, 925);
    ASSERT_EQ(std::system(typing.c_str()), 0) << typing;
    std::string drag = xdotool;
    const std::vector<int> path = level.DesignedSolution();
    for (size_t i = 0; i < path.size(); ++i) {
        const Json c = cellCentre(path[i]);
        ASSERT_TRUE(c.is_array()) << "cell " << path[i];
        const int px = static_cast<int>(c[0].get<double>() / 2),
                  py = static_cast<int>(c[1].get<double>() / 2);
        drag +=
            " mousemove --window " + id + " " + std::to_string(px) + " " + std::to_string(py) + " sleep 0.08";
        if (i == 0) drag += " mousedown 1 sleep 0.08";
    }
    drag += " mouseup 1 sleep 0.3 keydown Alt_L sleep 0.1 keyup Alt_L";
    ASSERT_EQ(std::system(drag.c_str()), 0) << drag;
    ASSERT_TRUE(WaitFor(
        [&] {
            return engine::Files::Read(windowSave / "debug.log")
                       .value_or("")
                       .find("UI>>>OPEN:SettlementPanel") != std::string::npos;
        },
        15))
        << "the drag did not win level 1; recorded:\n"
        << engine::Files::Read(recording).value_or("");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::kill(game, SIGTERM);  // a closed window: SDL's quit
    const int status = e2e::WaitGame(game);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // The recording: its header names the options to replay with; the input is all there.
    const std::string text = engine::Files::Read(recording).value_or("");
    std::smatch header;
    ASSERT_TRUE(std::regex_search(text, header, std::regex(R"(#   blockpath --headless (.*) --script)")))
        << text;
    EXPECT_NE(text.find("\ndown "), std::string::npos);
    EXPECT_NE(text.find("\nkey LALT down\nwait"), std::string::npos) << text;
    EXPECT_NE(text.find("\ninsert-text \"x\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nkey BACKSPACE down\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("quit\n")) << text;
    std::vector<std::string> replayArgs;
    std::istringstream words(header[1].str());
    for (std::string w; words >> w;) replayArgs.push_back(w);
    EXPECT_EQ(replayArgs, (std::vector<std::string>{"--seed", "5", "--clock", "1798156800000", "--lang", "en",
                                                    "--country", "US"}));

    ASSERT_EQ(e2e::WaitGame(e2e::StartGame(replaySave, recording, {}, replayArgs)), 0);
    EXPECT_NE(engine::Files::Read(replaySave / "debug.log").value_or("").find("UI>>>OPEN:SettlementPanel"),
              std::string::npos)
        << "the replay won level 1 too";
    EXPECT_EQ(engine::Files::Read(replaySave / "analytics.jsonl").value_or("replay"),
              engine::Files::Read(windowSave / "analytics.jsonl").value_or("window"));

    // Started again, both saves are the same game.
    const fs::path after = dir.path() / "after.txt";
    std::ofstream(after) << "wait 3\ndump " << (dir.path() / "after.json").string() << "\n";
    ASSERT_EQ(e2e::WaitGame(e2e::StartGame(windowSave, after, {}, kOptions)), 0);
    const Json windowAfter = ReadJson(dir.path() / "after.json");
    ASSERT_EQ(e2e::WaitGame(e2e::StartGame(replaySave, after, {}, kOptions)), 0);
    const Json replayAfter = ReadJson(dir.path() / "after.json");
    ASSERT_TRUE(windowAfter.is_object());
    EXPECT_EQ(windowAfter["prefs"]["FloatingBaseLocal"]["value"], 35.0) << "the typing reached the field";
    EXPECT_EQ(replayAfter, windowAfter) << "window:\n"
                                        << windowAfter.dump(1) << "\nreplay:\n"
                                        << replayAfter.dump(1);
}

}  // namespace
