// The real game killed by a fatal signal leaves a report, and the next start says so.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/GameProcess.h"
#include "engine/Files.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

// Two runs share one save directory: the first is killed in mid-play, and the second must find the
// report and log its path.
TEST(CrashReportE2E, AGameKilledBySigsegvLeavesAReportThatTheNextStartLogs) {
    testutil::TempDir dir;
    const fs::path save = dir.path() / "save";
    // Long enough that the game cannot finish by itself before the signal, yet under the script's
    // limit of 86400.
    std::ofstream(dir.path() / "long.txt") << "wait 80000\n";
    std::ofstream(dir.path() / "short.txt") << "wait 1\n";

    // The loop below polls the log up to 200 times at 25 ms, about 5 seconds.
    const pid_t pid = e2e::StartGame(save, dir.path() / "long.txt", {}, {"--lang", "en"});
    // Wait until the game has started its frames (the log names the first level).
    for (int i = 0;
         i < 200 && engine::Files::Read(save / "debug.log").value_or("").find("New day") == std::string::npos;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ::kill(pid, SIGSEGV);
    int status = e2e::WaitGame(pid);
    // Writing the report must not turn the crash into a normal exit; the parent still has to see
    // the signal.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before the signal, status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    status = e2e::WaitGame(e2e::StartGame(save, dir.path() / "short.txt"));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string log = engine::Files::Read(save / "debug.log").value_or("");
    const size_t line = log.find("an earlier run crashed; its report is ");
    ASSERT_NE(line, std::string::npos);
    // 38 is the length of the phrase searched for above, so the path runs from there to the end of
    // the line.
    const std::string path = log.substr(line + 38, log.find('\n', line) - line - 38);
    const std::string report = engine::Files::Read(path).value_or("");
    EXPECT_NE(report.find("signal: 11 (SIGSEGV)"), std::string::npos) << path;
    EXPECT_NE(report.find("app::Composition::Run()"), std::string::npos)
        << "the backtrace names the frames:\n"
        << report;
    EXPECT_NE(report.find("New day"), std::string::npos) << "the log tail is in the report";
}

}  // namespace
