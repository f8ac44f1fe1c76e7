/*
 * Checks the stroke-counting solver against known path counts and against PlainCount, a search to
 * compare it with. A Board is made from cells or from a level, a Solver is built on it, and Count
 * yields the number of strokes, the nodes searched and a first solution, which Walk then measures.
 * Boards hold their blocks as bits of a 64-bit mask, so cells must be turned into bit numbers
 * before they are passed on. Pruning may save nodes but must not change a count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Board.h"
#include "LevelShape.h"
#include "PathSampler.h"
#include "Solver.h"

namespace levelgen {
namespace {

std::vector<int> FullGrid(int n) {
    std::vector<int> cells;
    for (int i = 0; i < n * n; ++i) cells.push_back(i);
    return cells;
}

struct GridCase {
    int n;
    int endCell;  // -1: any end
    uint64_t paths;
};

class HamiltonianCount : public testing::TestWithParam<GridCase> {};

// Known counts of Hamiltonian paths from a corner of the full n x n grid.
TEST_P(HamiltonianCount, PrunedAndPlainSearchAgreeWithKnownCounts) {
    const GridCase c = GetParam();
    const auto board = Board::Make(c.n, c.n, FullGrid(c.n), 0);
    ASSERT_TRUE(board);
    // The solver wants a bit number, not a cell; -1 is passed through to mean any end.
    const int endBit = c.endCell < 0 ? -1 : board->BitOf(c.endCell);
    Solver solver(*board);
    // The cap lies far above the largest count in the table, 824, so a capped result would mean an
    // error.
    const SearchResult pruned = solver.Count(1'000'000, endBit);
    EXPECT_EQ(pruned.solutions, c.paths);
    EXPECT_FALSE(pruned.capped);
    const SearchResult plain = PlainCount(*board, 1'000'000, endBit);
    EXPECT_EQ(plain.solutions, c.paths);
    // Pruning can cut branches but should not add any.
    EXPECT_LE(pruned.nodes, plain.nodes);
}

INSTANTIATE_TEST_SUITE_P(Grids, HamiltonianCount,
                         testing::Values(GridCase{3, -1, 8}, GridCase{4, -1, 52}, GridCase{5, -1, 824},
                                         GridCase{5, 24, 104}, GridCase{1, -1, 1}),
                         [](const testing::TestParamInfo<GridCase>& info) {
                             const std::string n = std::to_string(info.param.n);
                             return n + "x" + n +
                                    (info.param.endCell < 0 ? "_anyEnd"
                                                            : "_endAt" + std::to_string(info.param.endCell));
                         });

TEST(Solver, CapStopsTheCountAndFirstSolutionCoversEveryBlock) {
    const auto board = Board::Make(5, 5, FullGrid(5), 0);
    ASSERT_TRUE(board);
    Solver solver(*board);
    const SearchResult r = solver.Count(10);
    EXPECT_EQ(r.solutions, 10u);
    EXPECT_TRUE(r.capped);
    ASSERT_EQ(r.firstSolution.size(), 25u);
    uint64_t seen = 0;
    for (std::size_t i = 0; i < r.firstSolution.size(); ++i) {
        // The solution lists bit numbers, so the set of visited blocks can be compared with All
        // directly. 1ULL is needed because a bit number may exceed 31.
        seen |= 1ULL << r.firstSolution[i];
        if (i) {
            // >> binds tighter than &, so this takes the neighbour mask of the previous block and
            // tests the bit of the current one.
            EXPECT_TRUE(board->Out(r.firstSolution[i - 1]) >> r.firstSolution[i] & 1);
        }
    }
    EXPECT_EQ(seen, board->All());
}

TEST(Solver, ParityRefutesAStartOnTheMinorityColour) {
    // 3 x 3 from the centre of an edge: 4 cells of its colour against 5, no stroke exists.
    const auto board = Board::Make(3, 3, FullGrid(3), 1);
    ASSERT_TRUE(board);
    Solver solver(*board);
    const SearchResult r = solver.Count(100);
    EXPECT_EQ(r.solutions, 0u);
    EXPECT_TRUE(r.firstSolution.empty());
    // One node means the search was refused at the start, before any move was tried.
    EXPECT_EQ(r.nodes, 1u);
    EXPECT_EQ(PlainCount(*board, 100).solutions, 0u);
}

TEST(Solver, WalkCountsBranchesAndWrongDepthOnAFullGrid) {
    const auto board = Board::Make(3, 3, FullGrid(3), 0);
    ASSERT_TRUE(board);
    Solver solver(*board);
    const SearchResult r = solver.Count(1);
    const PathFigures f = solver.Walk(r.firstSolution);
    EXPECT_EQ(f.steps, 8);
    // A step either offers a choice or is forced, so the two figures add up to the 8 steps between
    // 9 cells.
    EXPECT_EQ(f.branchPoints + f.forcedSteps, f.steps);
    EXPECT_GE(f.branchPoints, 1);  // both first moves from the corner lead somewhere
}

TEST(Solver, AStraightLineIsFullyForced) {
    // Five cells in one line give four steps, and from the end cell none of them offers an
    // alternative.
    const auto board = Board::Make(6, 6, {0, 1, 2, 3, 4}, 0);
    ASSERT_TRUE(board);
    Solver solver(*board);
    const SearchResult r = solver.Count(100);
    EXPECT_EQ(r.solutions, 1u);
    const PathFigures f = solver.Walk(r.firstSolution);
    EXPECT_EQ(f.steps, 4);
    EXPECT_EQ(f.forcedSteps, 4);
    EXPECT_EQ(f.branchPoints, 0);
    EXPECT_EQ(f.longestWrongBranch, 0);
}

// The pruning must never lose a stroke: on random shapes, with and without a fixed end,
// the pruned count equals the plain one.
TEST(Solver, PrunedCountMatchesPlainCountOnRandomShapes) {
    // The fixed seed gives the same 300 shapes on each run, so the round number in a failure
    // message can be reproduced.
    engine::Random rng(3);
    for (int round = 0; round < 300; ++round) {
        const int length = rng.Range(4, 31);
        const auto stroke = SampleStroke(6, 6, length, 30 * length, rng);
        const auto board = Board::FromLevel(StrokeToLevel(stroke, 1));
        ASSERT_TRUE(board);
        ASSERT_TRUE(board->ShiftGrid());
        // Every third round also fixes the end, at the sampled stroke's own destination, so a
        // solution is sure to exist there too.
        const int endBit = round % 3 == 0 ? board->BitOf(StrokeToLevel(stroke, 1).destIndex) : -1;
        Solver solver(*board);
        // Both searches share the cap, so their counts stay comparable even on shapes with more
        // than 5000 strokes.
        const SearchResult pruned = solver.Count(5000, endBit);
        const SearchResult plain = PlainCount(*board, 5000, endBit);
        ASSERT_EQ(pruned.solutions, plain.solutions) << "round " << round << " length " << length;
        // The sampled stroke is itself a solution, so zero would mean that the search lost it.
        EXPECT_GE(pruned.solutions, 1u);
    }
}

// Boards the shift layout cannot hold fall back to neighbour tables and still count right.
TEST(Solver, WideGridsUseNeighbourTables) {
    const auto board = Board::Make(8, 8, FullGrid(8), 0);
    ASSERT_TRUE(board);
    EXPECT_FALSE(board->ShiftGrid());
    EXPECT_EQ(board->Size(), 64);
    // 64 blocks use the whole mask, the largest board it can hold; the 70 cells below are refused.
    EXPECT_EQ(board->All(), ~0ULL);
    EXPECT_FALSE(Board::Make(
        9, 9,
        [] {
            std::vector<int> cells;
            for (int i = 0; i < 70; ++i) cells.push_back(i);
            return cells;
        }(),
        0));
    // Six blocks fit the mask easily, but the 9-wide grid still rules out the shift layout.
    const auto strip = Board::Make(9, 9, {0, 1, 2, 9, 10, 11}, 0);
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->ShiftGrid());
    Solver solver(*strip);
    EXPECT_EQ(solver.Count(100).solutions, PlainCount(*strip, 100).solutions);
    EXPECT_EQ(solver.Count(100).solutions, 3u);  // 2 x 3 block from a corner: one snake, two hooks
}

}  // namespace
}  // namespace levelgen
