/*
 * Feeds touches to the board and checks the stroke rules: which block may start or extend a
 * stroke, how moving back shortens it, when a release cancels it and when it wins. Stroke reads
 * the chosen cells back in order. The hub keeps them in selectBlock, with one line segment per
 * step in selectLine, and segments cut off wait in cycleLine until the stroke grows again.
 * StrokeTest opens level 1 in SetUp, while OtherBoardTest leaves that to each test, so that
 * settings can be made first.
 */
#include <gtest/gtest.h>

#include <set>

#include "PuzzleFixture.h"

namespace {

using puzzletest::PuzzleFixture;
using ui::QUITYPE;

// Level 1 of the fixtures: the designed stroke is 0, 1, 2, 8, 14, 13.
class StrokeTest : public PuzzleFixture {
  protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        StartAt(1);
        // With input off, touches change nothing, and tests that expect a refusal could pass for
        // the wrong reason.
        ASSERT_TRUE(hub_.isStart);
    }
};

TEST_F(StrokeTest, TouchingANormalBlockFirstIsRefusedWithTheSadFace) {
    const int before = ports_.vibrations;
    // Nothing is selected yet, and only the start block 0 may open a stroke. The block's isEmoji
    // mark lasts as long as the press and is cleared by Up.
    Down(1);
    EXPECT_TRUE(Stroke().empty());
    EXPECT_FALSE(Info(1).isSelect);
    EXPECT_TRUE(Info(1).isEmoji);
    EXPECT_EQ(hub_.emojiType, game::EmojiType::Sad);
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::EmojiPanel));
    EXPECT_EQ(ports_.vibrations, before + 1);
    Up();
    EXPECT_FALSE(Info(1).isEmoji);
}

TEST_F(StrokeTest, EachSegmentReachesBackToThePreviousBlockAlongBothAxes) {
    Drag({0, 1, 2, 8});
    Run(0.3f);
    ASSERT_EQ(hub_.selectLine.size(), 3u);
    const std::vector<int> stroke{0, 1, 2, 8};
    for (size_t k = 0; k < hub_.selectLine.size(); ++k) {
        engine::Node* cap = hub_.selectLine[k]->FindDescendant("cap", true);
        ASSERT_NE(cap, nullptr);
        const engine::Vec2 end = cap->WorldPosition();
        // Segment k belongs to block k + 1 and its cap must reach back to block k. Segment 2, from
        // 8 back to 2, is the one that runs along the other axis.
        const engine::Vec2 previous = Centre(stroke[k]);
        EXPECT_NEAR(end.x, previous.x, 0.5f) << "segment " << k;
        EXPECT_NEAR(end.y, previous.y, 0.5f) << "segment " << k;
    }
}

TEST_F(StrokeTest, CuttingBackThreeBlocksPoolsTheirSegmentsForReuse) {
    Down(0);
    for (int cell : {1, 2, 8, 14}) MoveTo(cell);
    ASSERT_EQ(hub_.selectLine.size(), 4u);
    // Leaves out the first segment, from 0 to 1, which survives the cut. A set is used because the
    // order in which segments enter the pool does not matter.
    const std::set<engine::Node*> removedSegments(hub_.selectLine.begin() + 1, hub_.selectLine.end());

    MoveTo(1);  // back over 8 and 2 onto 1
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1}));
    EXPECT_EQ(hub_.selectLine.size(), 1u);
    EXPECT_EQ(hub_.cycleLine.size(), 3u);
    EXPECT_EQ(std::set<engine::Node*>(hub_.cycleLine.begin(), hub_.cycleLine.end()), removedSegments);
    for (int cell : {2, 8, 14}) {
        EXPECT_FALSE(Info(cell).isSelect);
        EXPECT_EQ(Info(cell).blockMat->GetColor(), hub_.originColor);
    }

    for (int cell : {2, 8, 14}) MoveTo(cell);
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1, 2, 8, 14}));
    EXPECT_TRUE(hub_.cycleLine.empty());
    // The same three nodes must be back in use, which shows that the pool was drained before
    // anything new was created.
    EXPECT_EQ(std::set<engine::Node*>(hub_.selectLine.begin() + 1, hub_.selectLine.end()), removedSegments);
    for (size_t k = 0; k < hub_.selectLine.size(); ++k) {
        // Segment k starts at stroke block k + 1.
        EXPECT_EQ(hub_.selectLine[k]->LocalPosition(), hub_.selectBlock[k + 1]->LocalPosition());
    }
}

TEST_F(StrokeTest, EnteringTheEndOfTheStrokeAgainRemovesNothingButStillAnswers) {
    Drag({0, 1, 2});
    const int vibrations = ports_.vibrations;
    // Cleared so that the list below holds only the sounds of the next press.
    ports_.sounds.clear();
    // This counts as a cut-back to the last block: zero blocks go, but the vibration and the
    // "return" sound still come.
    Down(2);
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(hub_.selectLine.size(), 2u);
    EXPECT_EQ(ports_.vibrations, vibrations + 1);
    EXPECT_EQ(ports_.sounds, (std::vector<std::string>{"return"}));
}

TEST_F(StrokeTest, AQuickTapKeepsTheStartAndALongTapCancelsIt) {
    Down(0);
    // The guard time lies between this 0.1 s, after which a release keeps the start, and the 0.3 s
    // used below, after which it cancels.
    Run(0.1f);
    Up();
    EXPECT_EQ(Stroke(), (std::vector<int>{0}));
    EXPECT_TRUE(Info(0).isSelect);

    Run(0.3f);
    // A second press on the selected start is a cut-back to it; held longer than the guard.
    Down(0);
    Run(0.3f);
    Up();
    EXPECT_TRUE(Stroke().empty());
    EXPECT_FALSE(Info(0).isSelect);
    // Cancelling also restores the look of the block: the start marker is shown again and the held
    // state is hidden.
    EXPECT_TRUE(Block(0)->Child(game::BlockInfo::kStartMarkerChild)->ActiveSelf());
    EXPECT_FALSE(Block(0)->Child(game::BlockInfo::kHeldChild)->ActiveSelf());
}

TEST_F(StrokeTest, DraggingBackToTheStartAndReleasingCancelsTheStroke) {
    Down(0);
    MoveTo(1);
    MoveTo(2);
    // Outlasts the guard, so the release on the start counts as a cancel and not as a quick tap.
    Run(0.3f);
    MoveTo(1);
    MoveTo(0);
    ASSERT_EQ(Stroke(), (std::vector<int>{0}));
    Up();
    EXPECT_TRUE(Stroke().empty());
    EXPECT_TRUE(hub_.selectLine.empty());
}

TEST_F(StrokeTest, ReleasingOverTheStartAfterACutBackFromElsewhereCancelsTheStroke) {
    Drag({0, 1, 2});
    Run(0.3f);
    // Pressed on 2, so the release goes to 2; the start block sees only the finger leave.
    Down(2);
    MoveTo(1);
    MoveTo(0);
    ASSERT_EQ(Stroke(), (std::vector<int>{0}));
    Up();
    EXPECT_TRUE(Stroke().empty());
    EXPECT_FALSE(Info(0).isSelect);
}

TEST_F(StrokeTest, LeavingTheStartWhileStillPressedKeepsIt) {
    Drag({0, 1, 2});
    Run(0.3f);
    Down(2);
    MoveTo(1);
    MoveTo(0);
    // Reaching the start again does not cancel by itself; only a release there does. After this
    // move the stroke has two blocks, so the Up below keeps it.
    MoveTo(1);  // on again: the stroke grows instead of being cancelled
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1}));
    Up();
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1}));
}

TEST_F(StrokeTest, TheDesignedSolutionWinsAndStopsInput) {
    Drag({0, 1, 2, 8, 14, 13});
    EXPECT_FALSE(hub_.isStart);
    EXPECT_EQ(hub_.emojiType, game::EmojiType::Happy);
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::NoRewardSettlementPanel));
    EXPECT_EQ(ports_.connectionCubes, 1);
    EXPECT_NE(std::find(ports_.sounds.begin(), ports_.sounds.end(), "win"), ports_.sounds.end());
    // Input is off: entering blocks now changes nothing.
    const auto stroke = Stroke();
    Down(13);
    // With input on, entering 14 would cut 13 off the stroke, so an unchanged stroke shows that
    // the touch was ignored.
    MoveTo(14);
    EXPECT_EQ(Stroke(), stroke);
}

TEST_F(StrokeTest, MoneyModeWinShowsTheHappyFaceFirst) {
    // SetUp has already started the level, so the flag has to take effect when it is read at the
    // win.
    ports_.moneyMode = true;
    Drag({0, 1, 2, 8, 14, 13});
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::EmojiPanel));
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::NoRewardSettlementPanel));
    Run(1.4f);
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::SettlementPanel));
    Run(0.2f);
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::SettlementPanel));
}

TEST_F(StrokeTest, TheStartAreaSwitchesTheHudAndClosesTheTutorial) {
    ASSERT_TRUE(ui_.IsVisible(QUITYPE::GuidancePanel));
    EXPECT_EQ(hub_.panelType, game::PanelType::Start);
    Down(0);
    MoveTo(1);
    EXPECT_EQ(hub_.panelType, game::PanelType::Game);
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::GuidancePanel));
}

// How long the finger rests on the start block without moving; negative: still held.
class StartPressTest : public StrokeTest, public ::testing::WithParamInterface<float> {};

TEST_P(StartPressTest, APressOnTheStartBlockStartsPlayHoweverShort) {
    ASSERT_TRUE(ui_.IsVisible(QUITYPE::GuidancePanel));
    ASSERT_EQ(hub_.panelType, game::PanelType::Start);
    Down(0);
    // A negative value skips both the wait and the release, so the checks run with the finger
    // still down.
    if (GetParam() >= 0) {
        Run(GetParam());
        Up();
    }
    EXPECT_EQ(hub_.panelType, game::PanelType::Game);
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::GuidancePanel));
}

// Test names may hold only letters, digits and underscores, so 0.4 is written as
// releasedAfter400ms and the negative value as held.
INSTANTIATE_TEST_SUITE_P(QuickLongAndHeld, StartPressTest, ::testing::Values(0.0f, 0.4f, -1.0f),
                         [](const auto& info) {
                             return info.param < 0
                                        ? std::string("held")
                                        : "releasedAfter" + std::to_string(int(info.param * 1000)) + "ms";
                         });

TEST_F(StrokeTest, APropOpensItsRewardPopUpOnceAndTheStartMayCarryOne) {
    Info(0).blockPropType = game::BlockPropType::Debris;
    Info(1).blockPropType = game::BlockPropType::Money;
    Info(2).blockPropType = game::BlockPropType::Amazon;
    // Shown by hand, so that the later check sees it being hidden by the collection.
    Info(1).objImg->SetActive(true);
    // Each pop-up covers the board, as on the phone, so it is closed before going on.
    const std::pair<int, QUITYPE> steps[] = {
        {0, QUITYPE::GetDebrisPanel}, {1, QUITYPE::GetUsdPanel}, {2, QUITYPE::GetAmazonPanel}};
    for (const auto& [cell, popUp] : steps) {
        // The first cell needs a press and the others are entered with the finger still down, so
        // all three belong to one stroke.
        cell == 0 ? Down(cell) : MoveTo(cell);
        EXPECT_TRUE(ui_.IsVisible(popUp)) << cell;
        // Collecting clears the prop type, which is what keeps a second entry from opening the
        // pop-up again.
        EXPECT_EQ(Info(cell).blockPropType, game::BlockPropType::None);
        ui_.CloseUI(popUp);
    }
    EXPECT_FALSE(Info(1).objImg->ActiveSelf());
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1, 2}));

    MoveTo(1);  // cut back and enter again: the prop is gone
    MoveTo(2);
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::GetAmazonPanel));
}

class OtherBoardTest : public PuzzleFixture {};

TEST_F(OtherBoardTest, ABlockBesideAnEarlierBlockButNotTheEndIsRefused) {
    StartAt(2);
    Drag({7, 8, 9, 10});
    ASSERT_EQ(Stroke(), (std::vector<int>{7, 8, 9, 10}));
    const int before = ports_.vibrations;
    Down(14);  // beside 8, two cells from the end 10
    EXPECT_EQ(Stroke(), (std::vector<int>{7, 8, 9, 10}));
    EXPECT_FALSE(Info(14).isSelect);
    EXPECT_TRUE(Info(14).isEmoji);
    EXPECT_EQ(ports_.vibrations, before + 1);
}

// Level 2: designed 7, 8, 9, 10, 16, 15, 14; the stroke below ends on 16 instead.
TEST_F(OtherBoardTest, TheWinFiresOnWhicheverBlockCompletesTheSet) {
    StartAt(2);
    // Covers the same seven cells as the designed path in another order, each beside the one
    // before, so the win must depend on the set and not on the sequence.
    Drag({7, 8, 14, 15, 9, 10, 16});
    EXPECT_FALSE(hub_.isStart);
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::NoRewardSettlementPanel));
}

TEST_F(OtherBoardTest, AKeyOnTheLastBlockIsCollectedAfterTheWinRoutine) {
    // Set before StartAt, because the key is placed while the level is being set up.
    ports_.keyDue = true;
    StartAt(2);
    // Exactly one path block carries the key; finish the stroke on it.
    std::vector<int> keyed;
    // These are the path cells without the start 7 and the destination 14, which must not carry
    // the key.
    for (int cell : {15, 16, 10, 9, 8}) {
        if (Info(cell).isKey) keyed.push_back(cell);
    }
    ASSERT_EQ(keyed.size(), 1u);
    EXPECT_FALSE(Info(14).isKey);  // never on the destination
    EXPECT_FALSE(Info(7).isKey);   // nor on the start
    Info(keyed[0]).SetKey(false);
    // Moves the key to the cell that ends the stroke below, so a single touch both wins and
    // collects.
    Info(16).SetKey(true);

    Drag({7, 8, 14, 15, 9, 10, 16});
    EXPECT_EQ(ports_.keysCollected, 1);
    // The ports noted the game's state at the moment of collection: input was already off and the
    // settlement open, so the win ran first.
    EXPECT_FALSE(ports_.isStartAtKey);
    EXPECT_TRUE(ports_.settlementOpenAtKey);
    EXPECT_FALSE(Info(16).isKey);
    EXPECT_FALSE(Info(16).KeyObj->ActiveSelf());
}

TEST_F(OtherBoardTest, EditModeIgnoresTouchesUnlessLeftAltIsHeld) {
    hub_.mode = game::Mode::Edit;
    StartAt(1);
    hub_.UI().OpenUI(QUITYPE::GamePanel);
    hub_.StarGame();
    Run(0.5f);
    Down(1);  // refused entries show no face in edit mode
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::EmojiPanel));
    Up();
    // Even the valid start block is ignored without the key; the same press succeeds once LALT is
    // down.
    Down(0);
    EXPECT_TRUE(Stroke().empty());
    Up();
    world_.Keys().SetKey("LALT", true);
    Down(0);
    MoveTo(1);
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1}));
}

}  // namespace
