/*
 * Pins how a growing level number maps to a limited set of level files, with a table of cases
 * around the wrap points and a few separate edge cases.
 */
#include <gtest/gtest.h>

#include "game/LevelCycle.h"

namespace {

struct CycleCase {
    int level;
    int fileNumber;
};

class LevelCycleTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(LevelCycleTest, MapsLevelToFileNumber) {
    EXPECT_EQ(game::LevelFileNumber(GetParam().level), GetParam().fileNumber) << "level " << GetParam().level;
}

// Above 650 the expected values fit 100 + (level - 100) % 550: 651 gives 551 % 550 = 1, so file
// 101, and 1200 gives 0, so file 100.
INSTANTIATE_TEST_SUITE_P(Cycle, LevelCycleTest,
                         ::testing::Values(CycleCase{1, 1}, CycleCase{100, 100}, CycleCase{101, 101},
                                           CycleCase{650, 650}, CycleCase{651, 101}, CycleCase{652, 102},
                                           CycleCase{1199, 649}, CycleCase{1200, 100}, CycleCase{1201, 101},
                                           CycleCase{1750, 100}, CycleCase{1751, 101}),
                         [](const auto& info) {
                             return "level" + std::to_string(info.param.level) + "_file" +
                                    std::to_string(info.param.fileNumber);
                         });

TEST(LevelCycle, FileNumber650IsPlayedOnce) {
    for (int level = 651; level < 651 + 3 * 550; ++level) ASSERT_NE(game::LevelFileNumber(level), 650);
}

TEST(LevelCycle, EqualBoundsKeepTheLevelNumber) {
    // Equal bounds leave a cycle of length zero, with nothing to wrap into.
    EXPECT_EQ(game::LevelFileNumber(900, 100, 100), 900);
}

TEST(LevelCycle, PathOfAFileNumber) {
    EXPECT_EQ(game::LevelFilePath(101), "Map/level101.json");
}

}  // namespace
