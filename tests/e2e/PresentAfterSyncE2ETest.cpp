// A window never shows money that a power cut could still take back: with every background
// sync of the save slowed down to 100 ms, no frame is presented while one is running.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "e2e/GameProcess.h"
#include "e2e/Xvfb.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

TEST(PresentAfterSyncE2E, NoFrameIsPresentedInAWindowWhileAMoneyCommitIsSyncing) {
    if (!e2e::OnPath("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/install-deps)";
    testutil::TempDir dir;
    const fs::path report = dir.path() / "report.txt";
    // The old-balance merge at start, then level 1 won, its free multiplier taken and the
    // payout credited: four money commits.
    std::ofstream(dir.path() / "play.txt")
        << "wait 5\nsolve\nwait 3\ntap-node SettlementPanel/doubleBtn\nwait 8\nexpect-no-node "
           "SettlementPanel\nquit\n";
    // A sanitized build wants its runtime first among the libraries; the shim comes first.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string asanOptions = asan ? std::string(asan).append(":") : std::string();
    asanOptions.append("verify_asan_link_order=0");
    e2e::Xvfb x;
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start on " << x.Display();
    const pid_t game = e2e::StartWindowedGame(dir.path() / "save",
                                              {{"DISPLAY", x.Display()},
                                               {"SDL_AUDIODRIVER", "dummy"},
                                               {"LD_PRELOAD", BP_SLOW_SYNC_SHIM},
                                               {"BP_SLOW_SYNC_REPORT", report.string()},
                                               {"ASAN_OPTIONS", asanOptions}},
                                              {"--seed", "1", "--clock", "1767225600000", "--lang", "en",
                                               "--script", (dir.path() / "play.txt").string()});
    const int status = e2e::WaitGame(game);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::ifstream in(report);
    int slowSyncs = -1, presents = -1, presentsWhileSyncing = -1;
    in >> slowSyncs >> presents >> presentsWhileSyncing;
    EXPECT_GE(slowSyncs, 4);
    EXPECT_GT(presents, 100);
    EXPECT_EQ(presentsWhileSyncing, 0);
}

}  // namespace
