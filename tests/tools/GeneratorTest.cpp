/*
 * Generates one run of levels and checks its rules: sound and centred shapes, a gentle start, no
 * repeats and a rising difficulty. The levels are made once and only read by the fixture's tests,
 * so their order does not matter. A separate test generates its own small sets to compare seeds.
 */
#include <gtest/gtest.h>

#include <set>

#include "Generator.h"
#include "LevelShape.h"
#include "level/LevelInvariants.h"

namespace levelgen {
namespace {

// Levels up to a little past the cycle start: the rising part and the start of the band.
constexpr int kCount = 130;

// Holds the levels in static storage, built before the first test of the suite and deleted after
// the last, so the costly generation is not repeated per test. The accessor is valid only between
// those two points.
class Generated : public testing::Test {
  protected:
    static void SetUpTestSuite() { levels_ = new std::vector<GeneratedLevel>(GenerateLevels(kCount, 77)); }
    static void TearDownTestSuite() { delete levels_; }
    static const std::vector<GeneratedLevel>& Levels() { return *levels_; }

  private:
    static inline std::vector<GeneratedLevel>* levels_ = nullptr;
};

TEST_F(Generated, EveryLevelIsSoundOnTheSixBySixGridAndCentred) {
    ASSERT_EQ(static_cast<int>(Levels().size()), kCount);
    for (int i = 0; i < kCount; ++i) {
        const game::LevelDataMsg& msg = Levels()[i].msg;
        EXPECT_EQ(msg.level, i + 1);
        EXPECT_EQ(msg.row, 6);
        EXPECT_EQ(msg.col, 6);
        EXPECT_TRUE(game::CheckLevel(msg).empty()) << "level " << i + 1;
        EXPECT_GE(Levels()[i].figures.search.solutions, 1u);
        int maxX = 0, maxY = 0, minX = 6, minY = 6;
        for (int cell : msg.DesignedSolution()) {
            maxX = std::max(maxX, cell % 6), maxY = std::max(maxY, cell / 6);
            minX = std::min(minX, cell % 6), minY = std::min(minY, cell / 6);
        }
        EXPECT_EQ(minX, 0);
        EXPECT_EQ(minY, 0);
        // Shapes touch the left and top edges, so the largest column plus one is the width. A
        // shape 3 cells wide gets (6 - 3) / 2 = 1.5. Doubling the offset keeps the comparison in
        // whole numbers.
        EXPECT_EQ(msg.xOffset * 2, 6 - (maxX + 1)) << "level " << i + 1;
        EXPECT_EQ(msg.yOffset * 2, 6 - (maxY + 1)) << "level " << i + 1;
    }
}

TEST_F(Generated, TutorialIsAShortLineOrL) {
    const std::vector<int> cells = Levels()[0].msg.DesignedSolution();
    EXPECT_LE(cells.size(), 5u);
    int turns = 0;
    // A turn is a change in the difference between neighbouring cells: 2, 1, 0 has the steps -1
    // and -1 and no turn. Starting at 2 also covers strokes too short to bend.
    for (std::size_t i = 2; i < cells.size(); ++i)
        turns += cells[i] - cells[i - 1] != cells[i - 1] - cells[i - 2];
    EXPECT_LE(turns, 1);
}

TEST_F(Generated, EachOfTheFirstTenLevelsAddsABlock) {
    for (int level = 2; level <= 10; ++level) {
        EXPECT_EQ(Levels()[level - 1].figures.blocks, Levels()[level - 2].figures.blocks + 1)
            << "level " << level;
    }
}

TEST_F(Generated, NoTwoLevelsMatchUpToSymmetry) {
    std::set<ShapeKey> keys;
    for (const auto& level : Levels())
        EXPECT_TRUE(keys.insert(CanonicalKey(level.msg)).second) << level.msg.level;
}

TEST_F(Generated, DifficultyRisesTowardsTheBand) {
    // Averages over level numbers with both ends included. Levels count from 1 and the vector from
    // 0, hence the l - 1. The division drops the fraction, so two ranges must differ by a whole
    // point to compare as rising.
    const auto mean = [](int from, int to, auto field) {
        long sum = 0;
        for (int l = from; l <= to; ++l) sum += field(Levels()[l - 1]);
        return sum / (to - from + 1);
    };
    const auto score = [](const GeneratedLevel& l) { return l.figures.score; };
    const auto blocks = [](const GeneratedLevel& l) { return l.figures.blocks; };
    const auto branches = [](const GeneratedLevel& l) { return l.figures.path.branchPoints; };
    EXPECT_LT(mean(2, 20, score), mean(40, 60, score));
    EXPECT_LT(mean(40, 60, score), mean(80, 99, score));
    EXPECT_LT(mean(80, 99, score), mean(100, kCount, score));
    EXPECT_LT(mean(2, 20, blocks), 12);
    EXPECT_LT(mean(2, 20, branches), 3);
    for (int l = 100; l <= kCount; ++l) EXPECT_GE(Levels()[l - 1].figures.blocks, 20) << l;
}

TEST(Generator, SameSeedSameLevelsOtherSeedOtherLevels) {
    const auto a = GenerateLevels(30, 5), b = GenerateLevels(30, 5), c = GenerateLevels(30, 6);
    int same = 0;
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(a[i].msg, b[i].msg);
        same += a[i].msg == c[i].msg;
    }
    // Up to nine of the thirty levels may coincide between two seeds without failing the test.
    EXPECT_LT(same, 10);
}

}  // namespace
}  // namespace levelgen
