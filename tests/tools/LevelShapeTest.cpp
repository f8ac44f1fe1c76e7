/*
 * Tests how a stroke of grid points becomes a level record, how shapes are compared, and how
 * random strokes are drawn. StrokeToLevel moves a stroke to the bottom left corner and keeps its
 * centring in the offsets; CanonicalKey then works on that record.
 */
#include <gtest/gtest.h>

#include "LevelShape.h"

namespace levelgen {
namespace {

const std::vector<Point> kHook = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}};

TEST(LevelShape, StrokeIsPlacedBottomLeftAndCentredByHalfCells) {
    // Moved to the corner, the points are (0,0), (1,0), (1,1), which are cells 0, 1 and 7 at 6 per
    // line. Each offset is half the free space: (6 - 2) / 2 = 2, and for the 3-wide hook (6 - 3) /
    // 2 = 1.5.
    const game::LevelDataMsg msg = StrokeToLevel({{3, 4}, {4, 4}, {4, 5}}, 9);
    EXPECT_EQ(msg.level, 9);
    EXPECT_EQ(msg.row, 6);
    EXPECT_EQ(msg.col, 6);
    EXPECT_EQ(msg.DesignedSolution(), (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(msg.xOffset, 2.0f);  // 2 columns wide
    EXPECT_EQ(msg.yOffset, 2.0f);
    const game::LevelDataMsg odd = StrokeToLevel(kHook, 1);
    EXPECT_EQ(odd.xOffset, 1.5f);
    EXPECT_EQ(odd.yOffset, 1.5f);
}

TEST(LevelShape, KeyIsTheSameUnderEverySymmetryAndShift) {
    const ShapeKey key = CanonicalKey(StrokeToLevel(kHook, 1));
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
        std::vector<Point> moved = Transformed(kHook, symmetry);
        for (Point& p : moved) p.x += 2, p.y += 1;
        EXPECT_EQ(CanonicalKey(StrokeToLevel(moved, 1)), key) << "symmetry " << symmetry;
    }
}

TEST(LevelShape, KeyTellsStartsAndShapesApart) {
    const ShapeKey key = CanonicalKey(StrokeToLevel(kHook, 1));
    // Same cells, walked from the other end: the key must depend on the start as well as the
    // outline.
    std::vector<Point> reversed(kHook.rbegin(), kHook.rend());
    EXPECT_NE(CanonicalKey(StrokeToLevel(reversed, 1)), key);
    std::vector<Point> longer = kHook;
    longer.push_back({0, 2});
    EXPECT_NE(CanonicalKey(StrokeToLevel(longer, 1)), key);
}

TEST(LevelShape, SampledStrokesStayInTheirFrameAndStepToNeighbours) {
    engine::Random rng(11);
    // 30 fills the 6 x 5 frame, so the sampler has to find a stroke through all its cells.
    for (int length : {1, 2, 9, 20, 30}) {
        const auto stroke = SampleStroke(6, 5, length, 500, rng);
        ASSERT_EQ(static_cast<int>(stroke.size()), length);
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            EXPECT_TRUE(stroke[i].x >= 0 && stroke[i].x < 6 && stroke[i].y >= 0 && stroke[i].y < 5);
            // Compared with all earlier points, since a stroke may not visit a cell twice.
            for (std::size_t j = 0; j < i; ++j) EXPECT_NE(stroke[i], stroke[j]);
            if (i) {
                EXPECT_EQ(std::abs(stroke[i].x - stroke[i - 1].x) + std::abs(stroke[i].y - stroke[i - 1].y),
                          1);
            }
        }
    }
}

}  // namespace
}  // namespace levelgen
