/*
 * Checks the logarithm behind the difficulty figures at known values, then rates small boards and
 * compares the results by order or by count. Scores are compared with each other and not with
 * fixed numbers, so the weights can change as long as harder boards stay harder.
 */
#include <gtest/gtest.h>

#include "Difficulty.h"

namespace levelgen {
namespace {

TEST(Difficulty, Log2EighthsIsExactAtPowersOfTwoAndRisesBetween) {
    EXPECT_EQ(Log2Eighths(0), 0);
    EXPECT_EQ(Log2Eighths(1), 0);
    EXPECT_EQ(Log2Eighths(2), 8);
    // Results are in eighths: 2 gives 8 and 4 gives 16, so 3 falls between them at 12. Zero has no
    // logarithm and is given 0.
    EXPECT_EQ(Log2Eighths(3), 12);
    EXPECT_EQ(Log2Eighths(256), 64);
    EXPECT_EQ(Log2Eighths(1ULL << 63), 63 * 8);
    EXPECT_EQ(Log2Eighths(~0ULL), 63 * 8 + 7);
    for (uint64_t x = 1; x < 5000; ++x) EXPECT_LE(Log2Eighths(x), Log2Eighths(x + 1)) << x;
}

std::vector<int> Cells(std::initializer_list<int> list) {
    return list;
}

// A board that cannot be built gives -1, which keeps it apart from the 0 of a valid but unsolvable
// one.
int ScoreOf(int row, std::vector<int> cells, int start) {
    const auto board = Board::Make(row, row, std::move(cells), start);
    return board ? RateBoard(*board).score : -1;
}

TEST(Difficulty, UnsolvableLevelsScoreNothing) {
    // Two blocks that do not touch.
    EXPECT_EQ(ScoreOf(6, Cells({0, 2}), 0), 0);
}

TEST(Difficulty, ALineIsEasierThanAGridWithAnAwkwardStart) {
    const int line = ScoreOf(6, Cells({0, 1, 2, 3, 4, 5}), 0);
    std::vector<int> grid;
    for (int i = 0; i < 25; ++i) grid.push_back(i);
    // Cell 12 is row 2, column 2, the centre of the 5 x 5 grid.
    const int centreStart = ScoreOf(5, grid, 12);
    EXPECT_GT(line, 0);
    EXPECT_GT(centreStart, line);
}

TEST(Difficulty, FiguresAgreeWithTheSearch) {
    std::vector<int> grid;
    for (int i = 0; i < 16; ++i) grid.push_back(i);
    const auto board = Board::Make(4, 4, grid, 0);
    ASSERT_TRUE(board);
    const LevelFigures f = RateBoard(*board, 10);
    EXPECT_EQ(f.blocks, 16);
    // The search is cut off at 10, so the count equals the cap and the flag is set. A path over 16
    // blocks has 15 steps.
    EXPECT_EQ(f.search.solutions, 10u);
    EXPECT_TRUE(f.search.capped);
    EXPECT_EQ(f.path.steps, 15);
    EXPECT_LE(f.path.traps, f.path.branchPoints);
    EXPECT_EQ(f.score, DifficultyScore(f, 10));
}

}  // namespace
}  // namespace levelgen
