/*
 * Checks where the progress bar of a box stands before and after a level. A box spans a number of
 * levels, and the calculation gives percentages and bar offsets for the step this level completes.
 */
#include <gtest/gtest.h>

#include "ui/BoxProgress.h"

namespace {

struct Case {
    int level, interval;
    int plan, from, to;
    float dest, before;
};

TEST(BoxProgressTest, EachLevelMovesTheBarOneStepOfItsBox) {
    // Width 300: one step of a 3-level box is 100.
    const Case cases[] = {
        {1, 3, 1, 0, 33, -200, -300}, {2, 3, 2, 33, 66, -100, -200}, {3, 3, 0, 66, 100, 0, -100},
        {4, 3, 1, 0, 33, -200, -300}, {10, 5, 0, 80, 100, 0, -60},   {4, 4, 0, 75, 100, 0, -75},
        {7, 1, 0, 0, 100, 0, -300},
    };
    for (const Case& c : cases) {
        const ui::BoxProgress p = ui::ComputeBoxProgress(c.level, c.interval, 300);
        EXPECT_EQ(p.plan, c.plan) << "level " << c.level << " interval " << c.interval;
        EXPECT_EQ(p.fromPercent, c.from) << "level " << c.level << " interval " << c.interval;
        EXPECT_EQ(p.toPercent, c.to) << "level " << c.level << " interval " << c.interval;
        EXPECT_FLOAT_EQ(p.dest, c.dest) << "level " << c.level << " interval " << c.interval;
        EXPECT_FLOAT_EQ(p.before, c.before) << "level " << c.level << " interval " << c.interval;
    }
}

TEST(BoxProgressTest, AnIntervalBelowOneCountsAsOne) {
    // Interval 0 must not reach a division. Taken as 1, each level fills a box by itself, hence
    // 100 percent.
    const ui::BoxProgress p = ui::ComputeBoxProgress(5, 0, 300);
    EXPECT_EQ(p.plan, 0);
    EXPECT_EQ(p.toPercent, 100);
    EXPECT_EQ(ui::PercentText(66), "66%");
}

}  // namespace
