/*
 * Checks how hints reveal the solution. TipSpanFor turns a range and a number of steps into child
 * indexes and a first label. GrantTip uses the hub's state: it marks and numbers blocks, moves
 * tipType from None through Half to All, and reports whether the hint button should stay. If
 * enough of the stroke is drawn already, the first grant shows everything and clears the stroke.
 */
#include <gtest/gtest.h>

#include "engine/ColorContrast.h"
#include "engine/gfx/Text.h"
#include "game/BlockColor.h"
#include "game/PuzzleFixture.h"
#include "game/TipHint.h"

namespace {

using game::TipRange;
using game::TipSpanFor;

// Children are counted down while labels count up. With five steps the front part is children 5 to
// 3 with labels 1 to 3, and the back part children 2 to 1 with labels 4 and 5. For one step the
// back part has high 0 below low 1, an empty span.
struct SpanCase {
    TipRange range;
    int n;
    int high, low, first;
};

TEST(TipSpanTest, FrontHalfTakesTheLargerShare) {
    const SpanCase cases[] = {
        {TipRange::FrontPart, 5, 5, 3, 1}, {TipRange::BackPart, 5, 2, 1, 4},
        {TipRange::FrontPart, 6, 6, 4, 1}, {TipRange::BackPart, 6, 3, 1, 4},
        {TipRange::All, 6, 6, 1, 1},       {TipRange::FrontPart, 9, 9, 5, 1},
        {TipRange::FrontPart, 1, 1, 1, 1}, {TipRange::BackPart, 1, 0, 1, 2},
    };
    for (const SpanCase& c : cases) {
        const game::TipSpan span = TipSpanFor(c.range, c.n);
        EXPECT_EQ(span.highChild, c.high) << static_cast<int>(c.range) << " n=" << c.n;
        EXPECT_EQ(span.lowChild, c.low) << static_cast<int>(c.range) << " n=" << c.n;
        EXPECT_EQ(span.firstLabel, c.first) << static_cast<int>(c.range) << " n=" << c.n;
    }
}

class TipHintTest : public puzzletest::PuzzleFixture {
  protected:
    engine::Node* Mark(int cell) { return Info(cell).cube->Child(0); }
    std::string Number(int cell) { return Mark(cell)->Child(0)->GetComponent<engine::Text>()->GetText(); }
    bool Marked(int cell) { return Mark(cell)->ActiveSelf(); }
};

TEST_F(TipHintTest, StepNumbersReadOnTheMarkInEveryBlockColour) {
    StartAt(1);
    for (const game::NamedColor& colour : game::BlockColor::All()) {
        SCOPED_TRACE(colour.name);
        hub_.blockColor = colour.color;
        // Back to None, so that each colour gets a first grant on the same board.
        hub_.tipType = game::TipType::None;
        game::GrantTip(hub_);
        const engine::Color mark = Mark(1)->DrawColor();
        const engine::Color number = Mark(1)->Child(0)->DrawColor();
        // The mark must be opaque, or the contrast would also depend on the colour behind it.
        ASSERT_FLOAT_EQ(mark.a, 1.0f);
        EXPECT_GE(engine::ContrastRatio(engine::RelativeLuminance(number), engine::RelativeLuminance(mark)),
                  4.5f);
    }
}

// Level 1: start 0, then 1, 2, 8, 14, 13 (five steps).
TEST_F(TipHintTest, HalfThenRestNumberTheSolutionInOrder) {
    StartAt(1);
    game::TipOutcome first = game::GrantTip(hub_);
    EXPECT_EQ(hub_.tipType, game::TipType::Half);
    EXPECT_TRUE(first.offerAgain);
    EXPECT_FALSE(first.hideButton);
    EXPECT_EQ(Number(1), "1");
    EXPECT_EQ(Number(2), "2");
    EXPECT_EQ(Number(8), "3");
    EXPECT_FALSE(Marked(14));
    EXPECT_FALSE(Marked(13));

    game::TipOutcome second = game::GrantTip(hub_);
    EXPECT_EQ(hub_.tipType, game::TipType::All);
    EXPECT_TRUE(second.hideButton);
    EXPECT_EQ(Number(14), "4");
    EXPECT_EQ(Number(13), "5");
    // Each grant takes one from the count, which is allowed to go below zero.
    EXPECT_EQ(hub_.tipCount, -2);
    EXPECT_EQ(prefs_.GetInt("TipCount", 0), -2);

    EXPECT_FALSE(game::GrantTip(hub_).granted) << "nothing left to reveal";
}

// Level 2: six steps from cell 7; three drawn blocks are more than a third of them.
TEST_F(TipHintTest, LongStrokeGetsEverythingAndIsCleared) {
    StartAt(2);
    Down(7);
    MoveTo(8);
    MoveTo(9);
    ASSERT_EQ(Stroke().size(), 3u);
    // Three drawn blocks exceed 6 / 3 = 2, so this first grant skips Half.
    game::TipOutcome outcome = game::GrantTip(hub_);
    EXPECT_EQ(hub_.tipType, game::TipType::All);
    EXPECT_TRUE(outcome.hideButton);
    EXPECT_TRUE(hub_.selectBlock.empty());
    EXPECT_TRUE(hub_.selectLine.empty());
    EXPECT_FALSE(Info(8).isSelect);
    const int cells[] = {8, 9, 10, 16, 15, 14};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(Number(cells[s]), std::to_string(s + 1)) << "step " << s + 1;
    Up();
}

}  // namespace
