/*
 * Runs the economy simulator as a child process and judges it by what it prints and by its exit
 * status. The parameterized tests each start their own run of 600 levels through RunSimulation,
 * which turns the printed table into rows, and then compare neighbouring rows for balances, prize
 * fragments and keys. Two further tests call the tool directly for its refusal of bad arguments
 * and for its messages about the limits file.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    int level = 0;
    double balance = 0;
    double amazon = 0;
    std::array<int, 4> fragments{};
    int keys = 0;
};

// Runs the tool and reads every table row.
std::vector<Row> RunSimulation(int levels, int seed, int boxes) {
    const std::string command = std::string(BP_BIN_DIR) + "/blockpath-economy simulate --levels " +
                                std::to_string(levels) + " --seed " + std::to_string(seed) +
                                " --every 1 --boxes " + std::to_string(boxes) +
                                " --config " BP_SOURCE_DIR "/data/QConfig/Economy.json";
    std::vector<Row> rows;
    FILE* pipe = popen(command.c_str(), "r");
    // The empty result makes the callers fail: two check the row count, and the key test ends with
    // no keys instead of three.
    if (!pipe) return rows;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) {
        std::istringstream line(buffer);
        Row row;
        // A heading or any other line that does not begin with eight numbers fails the extraction
        // and is skipped.
        if (line >> row.level >> row.balance >> row.amazon >> row.fragments[0] >> row.fragments[1] >>
            row.fragments[2] >> row.fragments[3] >> row.keys) {
            rows.push_back(row);
        }
    }
    // A fatal assertion cannot be used in a function that returns a value, so a failed run is
    // recorded here and the rows are still returned.
    EXPECT_EQ(pclose(pipe), 0);
    return rows;
}

constexpr double kUsdLimit = 300;
// This is 0.05, so the last wave begins above a balance of 299.95.
constexpr double kLastWave = 50 * 0.001;

class Simulation : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(Simulation, BalancesApproachTheirTargetsEverMoreSlowly) {
    const auto [seed, boxes] = GetParam();
    const std::vector<Row> rows = RunSimulation(600, seed, boxes);
    ASSERT_EQ(rows.size(), 600u);

    // Up to the last wave each stretch of nine levels (three box visits) gains less than
    // the one before; in the last wave only the minimum is paid.
    double previousGain = 1e9;
    size_t i = 3;
    for (; i + 9 < rows.size() && rows[i + 9].balance <= kUsdLimit - kLastWave; i += 9) {
        const double gain = rows[i + 9].balance - rows[i].balance;
        EXPECT_LT(gain, previousGain) << "levels " << rows[i].level << "-" << rows[i + 9].level;
        EXPECT_LT(rows[i + 9].balance, kUsdLimit);
        previousGain = gain;
    }
    // Here i is the start of the first stretch that was not compared, so this also fails if the
    // balance never gets near the limit.
    EXPECT_LT(rows[i].level, 150) << "the last wave starts early in the run";
    for (size_t k = 1; k < rows.size(); ++k) {
        EXPECT_GE(rows[k].balance, rows[k - 1].balance) << rows[k].level;
        EXPECT_GE(rows[k].amazon, rows[k - 1].amazon) << rows[k].level;
        if (rows[k - 1].balance > kUsdLimit - kLastWave) {
            EXPECT_LT(rows[k].balance - rows[k - 1].balance, 0.01) << rows[k].level;
        }
        // Box points stop near 955 (a record revealed twice pays twice), below the target.
        EXPECT_LE(rows[k].amazon, 955 + boxes) << rows[k].level;
    }
}

TEST_P(Simulation, FragmentsStopAtTwentyThreePerPrize) {
    const auto [seed, boxes] = GetParam();
    const std::vector<Row> rows = RunSimulation(600, seed, boxes);
    ASSERT_FALSE(rows.empty());
    for (size_t k = 1; k < rows.size(); ++k) {
        for (int p = 0; p < 4; ++p) {
            EXPECT_GE(rows[k].fragments[p], rows[k - 1].fragments[p]);
            EXPECT_LE(rows[k].fragments[p], 23);
        }
    }
    // With one box a run may end below the cap, so only runs with three must reach it.
    if (boxes >= 3) {
        for (int p = 0; p < 4; ++p) EXPECT_EQ(rows.back().fragments[p], 23) << "prize " << p;
    }
}

TEST_P(Simulation, KeysFollowTheBalanceThresholds) {
    const auto [seed, boxes] = GetParam();
    const std::vector<Row> rows = RunSimulation(600, seed, boxes);
    const double thresholds[] = {299, 299.95, 299.99};
    int keys = 0;
    for (size_t k = 1; k < rows.size(); ++k) {
        // keys is the count reached so far and also the index of the next threshold: going from 1
        // to 2 needs 299.95 in the row before.
        if (rows[k].keys == keys) continue;
        ASSERT_EQ(rows[k].keys, keys + 1) << rows[k].level;
        // The board is built with the balance the previous level left.
        EXPECT_GE(rows[k - 1].balance, thresholds[keys]) << rows[k].level;
        keys = rows[k].keys;
    }
    EXPECT_EQ(keys, 3);  // the fourth key's level is set by a cash-out, which the tool does not make
}

INSTANTIATE_TEST_SUITE_P(Seeds, Simulation,
                         ::testing::Values(std::pair{7, 3}, std::pair{11, 3}, std::pair{3, 1}),
                         [](const auto& info) {
                             return "seed" + std::to_string(info.param.first) + "_boxes" +
                                    std::to_string(info.param.second);
                         });

TEST(SimulationTool, RejectsBadArguments) {
    const std::string tool = std::string(BP_BIN_DIR) + "/blockpath-economy";
    for (const char* args : {" simulate --levels x", " simulate --boxes 9", " run", " simulate --levels"}) {
        const int status = std::system((tool + args + " >/dev/null 2>&1").c_str());
        EXPECT_NE(status, 0) << args;
    }
}

}  // namespace

namespace {

// Runs `command` in `dir` and returns what it wrote to stderr.
std::string StderrOf(const std::string& dir, const std::string& command) {
    // The order of the redirections matters: stderr is joined to the pipe first, and then stdout
    // alone goes to /dev/null. The other way round both would be lost.
    const std::string full = "cd '" + dir + "' && " + command + " 2>&1 >/dev/null";
    std::string err;
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return "popen failed";
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) err += buffer;
    pclose(pipe);
    return err;
}

TEST(SimulationTool, FindsThePackagedLimitsFromItsOwnDirectoryAndSaysWhenItCannot) {
    EXPECT_EQ(StderrOf(BP_BIN_DIR, "./blockpath-economy simulate --levels 1"), "");
    // Started from the root directory, the tool must find its limits by its own location and not
    // by the working directory.
    EXPECT_EQ(StderrOf("/", std::string(BP_BIN_DIR) + "/blockpath-economy simulate --levels 1"), "");
    const std::string missing =
        StderrOf(BP_BIN_DIR, "./blockpath-economy simulate --levels 1 --config /nonexistent/Economy.json");
    EXPECT_NE(missing.find("cannot read /nonexistent/Economy.json; using the built-in limits"),
              std::string::npos)
        << missing;
}

}  // namespace
