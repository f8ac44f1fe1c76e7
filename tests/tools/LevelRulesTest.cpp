/*
 * Tests the rules a level must obey, from the single step up to the whole record. A table of cell
 * pairs fixes when IsAdjacent accepts a step, including line ends, grid edges, non-square grids
 * and extreme integers. A second table feeds whole levels to CheckLevel and compares the list of
 * broken rules it returns. Both suites build their test names from the case data, so those names
 * have to be made acceptable to gtest.
 */
#include <gtest/gtest.h>

#include "level/LevelAdjacency.h"
#include "level/LevelInvariants.h"

namespace game {
namespace {

struct Step {
    // row and col are the grid's dimensions, not a position in it.
    int from, to, row, col;
    bool adjacent;
};

class Adjacency : public testing::TestWithParam<Step> {};

TEST_P(Adjacency, FollowsTheStrokeTest) {
    const Step s = GetParam();
    EXPECT_EQ(IsAdjacent(s.from, s.to, s.row, s.col), s.adjacent)
        << s.from << " -> " << s.to << " on " << s.row << " x " << s.col;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, Adjacency,
    testing::Values(
        // 6 x 6: the four neighbours of an inner cell, nothing else
        Step{14, 15, 6, 6, true}, Step{14, 13, 6, 6, true}, Step{14, 20, 6, 6, true}, Step{14, 8, 6, 6, true},
        Step{14, 21, 6, 6, false}, Step{14, 7, 6, 6, false}, Step{14, 16, 6, 6, false},
        Step{14, 14, 6, 6, false},
        // line ends: no wrap-around to the next or previous line
        Step{5, 6, 6, 6, false}, Step{6, 5, 6, 6, false}, Step{11, 12, 6, 6, false},
        Step{12, 11, 6, 6, false}, Step{5, 4, 6, 6, true}, Step{6, 7, 6, 6, true}, Step{5, 11, 6, 6, true},
        // grid edges: nothing below line 0 or above the last line
        Step{0, -6, 6, 6, false}, Step{0, -1, 6, 6, false}, Step{35, 41, 6, 6, false},
        Step{35, 36, 6, 6, false}, Step{30, 24, 6, 6, true}, Step{35, 29, 6, 6, true},
        // row != col: the line comes from row, the column from col, the line bound from row
        Step{4, 5, 6, 4, false}, Step{4, 3, 6, 4, false}, Step{4, 1, 6, 4, true}, Step{7, 15, 6, 4, true},
        Step{7, 13, 6, 4, false}, Step{30, 36, 6, 4, false}, Step{0, 1, 0, 6, false},
        // cells at the ends of int: the neighbour arithmetic must not overflow
        Step{2147483647, -2147483648, 1, 1, false}, Step{2147483647, 2147483646, 6, 6, true},
        Step{-2147483648, 2147483647, 6, 6, false}),
    [](const testing::TestParamInfo<Step>& info) {
        // gtest names may hold only letters, digits and underscores, so -6 becomes minus6. Cutting
        // the sign off the text also works for the lowest int, which has no positive counterpart.
        const auto cell = [](int c) {
            return c < 0 ? "minus" + std::to_string(c).substr(1) : std::to_string(c);
        };
        const Step& s = info.param;
        return cell(s.from) + "_to_" + cell(s.to) + "_on" + std::to_string(s.row) + "x" +
               std::to_string(s.col);
    });

struct Broken {
    const char* name;
    LevelDataMsg msg;
    std::vector<LevelRule> rules;
};

class BrokenLevel : public testing::TestWithParam<Broken> {};

TEST_P(BrokenLevel, ReportsExactlyTheBrokenRules) {
    const Broken& b = GetParam();
    std::vector<LevelRule> rules;
    for (const auto& violation : CheckLevel(b.msg)) {
        rules.push_back(violation.rule);
        EXPECT_FALSE(violation.reason.empty());
    }
    // Comparing vectors makes order and repeats count: a rule reported twice, or two rules
    // swapped, fails the case.
    EXPECT_EQ(rules, b.rules);
}

using R = LevelRule;

// The stroke checked is the reversed list plus the destination. For "repeated cell" it is 0, 1, 1,
// which breaks two rules at once: cell 1 comes twice, and 1 to 1 is no step. The size cases put
// the limit at 12 lines and 12 columns, and a grid of bad size is reported as that alone.
INSTANTIATE_TEST_SUITE_P(
    Levels, BrokenLevel,
    testing::Values(
        Broken{"sound", LevelDataMsg(1, 6, 6, 2, {1, 0}), {}},
        Broken{"two blocks", LevelDataMsg(1, 6, 6, 6, {0}), {}},
        Broken{"empty list", LevelDataMsg(1, 6, 6, 3, {}), {R::EmptyStroke}},
        Broken{
            "cell past the grid", LevelDataMsg(1, 6, 6, 36, {30}), {R::CellOutOfRange, R::StepNotAdjacent}},
        // the stroke test itself lets -1 reach 0 (-1 mod 6 is -1 in C++)
        Broken{"negative cell", LevelDataMsg(1, 6, 6, 0, {-1}), {R::CellOutOfRange}},
        Broken{"repeated cell", LevelDataMsg(1, 6, 6, 1, {1, 0}), {R::CellRepeated, R::StepNotAdjacent}},
        Broken{"wrap-around", LevelDataMsg(1, 6, 6, 6, {5, 4}), {R::StepNotAdjacent}},
        Broken{"diagonal", LevelDataMsg(1, 6, 6, 7, {0}), {R::StepNotAdjacent}},
        Broken{"zero grid", LevelDataMsg(1, 0, 6, 1, {0}), {R::GridSize}},
        Broken{"largest board", LevelDataMsg(1, 12, 12, 143, {142}), {}},
        Broken{"too many lines", LevelDataMsg(1, 13, 6, 1, {0}), {R::GridSize}},
        Broken{"too many columns", LevelDataMsg(1, 6, 13, 1, {0}), {R::GridSize}},
        Broken{"a million cells", LevelDataMsg(1, 1000, 1000, 1, {0}), {R::GridSize}}),
    [](const testing::TestParamInfo<Broken>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(BrokenLevel, ReasonNamesTheStepAndCells) {
    // The stroke is 4, 5, 6. Steps are counted from 1, so the bad move from 5 to 6 is step 2.
    const auto violations = CheckLevel(LevelDataMsg(1, 6, 6, 6, {5, 4}));
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].reason, "step 2: cell 6 is not adjacent to cell 5");
    EXPECT_STREQ(RuleName(violations[0].rule), "step-not-adjacent");
}

}  // namespace
}  // namespace game
