#include <gtest/gtest.h>

#include <set>

#include "PuzzleFixture.h"
#include "engine/Log.h"
#include "engine/gfx/Button.h"
#include "level/LevelInvariants.h"

namespace {

using puzzletest::PuzzleFixture;
using ui::QUITYPE;

// Fixture levels: 1 (6 blocks), 2 (7 blocks), 3 (2 blocks, offsets 0.5), 4 missing,
// 5 broken JSON, 6 (12 blocks).
class BoardTest : public PuzzleFixture {
  protected:
    // Wins the current level the designed way and takes the plain continue.
    void WinAndContinue() {
        Drag(hub_.dataMsg.DesignedSolution());
        ClickContinue();
    }

    void ClickContinue() {
        ASSERT_TRUE(ui_.IsVisible(QUITYPE::NoRewardSettlementPanel));
        Run(1.2f);
        engine::Node* button =
            ui_.Loaded(QUITYPE::NoRewardSettlementPanel)->GetNode()->FindDescendant("getBtn");
        button->GetComponent<engine::Button>()->Click();
        Run(1.5f);
    }

    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < hub_.blockParent->ChildCount(); ++i)
            names.push_back(hub_.blockParent->Child(i)->Name());
        return names;
    }
};

TEST_F(BoardTest, BlocksFollowTheLayoutInBoardOrder) {
    StartAt(2);
    // Start, destination, then blockIndex[0] .. blockIndex[n-2].
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"7", "14", "15", "16", "10", "9", "8"}));
    EXPECT_EQ(hub_.blocks.size(), 6u);
    EXPECT_EQ(hub_.blockOrigin, hub_.blockParent->Child(0));
    // Cell 0 sits at the bottom left, lines grow upwards: 14 is line 2, column 2.
    EXPECT_EQ(Block(14)->LocalPosition(), (engine::Vec2{-50, -50}));
    EXPECT_EQ(Block(7)->LocalPosition(), (engine::Vec2{-150, -150}));
    EXPECT_EQ(hub_.blockOrigin->Child(game::BlockInfo::kStartMarkerChild)->GetColor(), hub_.blockColor);
    EXPECT_EQ(hub_.moveParent->LocalPosition().x, 0.0f);
}

TEST_F(BoardTest, OffsetsShiftThePatternByHalfCells) {
    StartAt(3);
    EXPECT_EQ(Block(0)->LocalPosition(), (engine::Vec2{-200, -200}));
    EXPECT_EQ(Block(1)->LocalPosition(), (engine::Vec2{-100, -200}));
}

TEST_F(BoardTest, ATwoBlockLevelHasNoPathBlockAndNoKey) {
    ports_.keyDue = true;
    StartAt(3);
    EXPECT_EQ(hub_.blockParent->ChildCount(), 2u);
    EXPECT_FALSE(Info(0).isKey);
    EXPECT_FALSE(Info(1).isKey);
}

TEST_F(BoardTest, NextLevelRecyclesBlocksAndCreatesOnlyWhatIsMissing) {
    StartAt(1);
    std::set<engine::Node*> first(hub_.blocks.begin(), hub_.blocks.end());
    engine::Node* origin = hub_.blockOrigin;
    WinAndContinue();  // level 1 (5 blocks besides the start) -> level 2 (6)

    ASSERT_EQ(hub_.levelIndex, 2);
    EXPECT_EQ(prefs_.GetInt("LevelIndex", 0), 2);
    EXPECT_EQ(prefs_.GetInt("IntoSettlement", -1), 0);
    EXPECT_EQ(hub_.blockOrigin, origin);
    EXPECT_TRUE(hub_.cycleBlocks.empty());
    size_t reused = 0;
    for (engine::Node* b : hub_.blocks) reused += first.count(b);
    EXPECT_EQ(reused, first.size());
    EXPECT_EQ(hub_.blocks.size(), 6u);
    EXPECT_TRUE(hub_.selectBlock.empty());
    EXPECT_TRUE(hub_.selectLine.empty());
    EXPECT_EQ(hub_.cycleLine.size(), 5u);  // every segment of level 1 is back in the pool
    for (engine::Node* b : hub_.blocks) {
        EXPECT_FALSE(b->GetComponent<game::BlockInfo>()->isSelect);
        EXPECT_EQ(b->GetComponent<game::BlockInfo>()->blockMat->GetColor(), hub_.originColor);
    }
    EXPECT_TRUE(hub_.isStart);

    WinAndContinue();  // level 2 (6) -> level 3 (1): five stay in the pool
    ASSERT_EQ(hub_.levelIndex, 3);
    EXPECT_EQ(hub_.blocks.size(), 1u);
    EXPECT_EQ(hub_.cycleBlocks.size(), 5u);
}

TEST_F(BoardTest, TheTutorialOpensOnTheFirstTwoLevelsAndTheFirstDragClosesIt) {
    StartAt(1);
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::GuidancePanel));
    Down(0);
    MoveTo(1);  // the first drag closes it
    Up();
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::GuidancePanel));
    Drag({0, 1, 2, 8, 14, 13});
    ClickContinue();
    ASSERT_EQ(hub_.levelIndex, 2);
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::GuidancePanel));
    Down(7);
    MoveTo(8);
    Up();
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::GuidancePanel));
    Drag({7, 8, 9, 10, 16, 15, 14});
    ClickContinue();
    ASSERT_EQ(hub_.levelIndex, 3);
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::GuidancePanel));
}

// Level 2 of the fixtures: the designed stroke is 7, 8, 9, 10, 16, 15, 14.
TEST_F(BoardTest, OnLevelTwoTheFingerTapsTheRingTwiceThenEachNextBlock) {
    StartAt(2);
    engine::Node* panel = ui_.Loaded(QUITYPE::GuidancePanel)->GetNode();
    engine::Node* finger = panel->FindDescendant("finger", true);
    std::vector<int> taps;  // the block under the fingertip at each deepest press
    float previousScale = 1;
    bool pressing = false;
    for (int frame = 0; frame < 60 * 10 && taps.size() < 9; ++frame) {
        world_.Frame(kFrame);
        const float scale = finger->LocalScale().x;
        if (scale < previousScale) pressing = true;
        if (pressing && scale > previousScale) {
            pressing = false;
            EXPECT_NEAR(previousScale, 0.8f, 0.02f);
            int under = -1;
            for (int cell : hub_.dataMsg.DesignedSolution())
                if (engine::Vec2::Distance(finger->WorldPosition(), Centre(cell)) < 12) under = cell;
            taps.push_back(under);
        }
        previousScale = scale;
    }
    EXPECT_EQ(taps, (std::vector<int>{7, 7, 8, 9, 10, 16, 15, 14, 7}));
    EXPECT_TRUE(finger->ActiveSelf());
    EXPECT_FALSE(finger->Child(0)->ActiveSelf()) << "not the dragging pose";
    EXPECT_TRUE(finger->Child(1)->ActiveSelf()) << "the tap";
    EXPECT_TRUE(panel->FindDescendant("secondText")->ActiveSelf());
    EXPECT_FALSE(panel->FindDescendant("firstText", true)->ActiveSelf());
    // A tap on the ring starts the stroke, as shown.
    Down(7);
    Up();
    EXPECT_EQ(Stroke(), (std::vector<int>{7}));
    Down(8);
    Up();
    EXPECT_EQ(Stroke(), (std::vector<int>{7, 8}));
}

TEST_F(BoardTest, OnePassOfTheTutorialFingerTakesThreeTenthsOfASecondPerBlock) {
    StartAt(1);
    engine::Node* finger = ui_.Loaded(QUITYPE::GuidancePanel)->GetNode()->FindDescendant("finger", true);
    const engine::Vec2 start = Centre(0);
    // Times at which the finger jumps back onto the start block.
    std::vector<double> restarts;
    bool onStart = false;
    bool reachedDestination = false;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        world_.Frame(kFrame);
        const engine::Vec2 p = finger->WorldPosition();
        // Within one frame of motion: the move away starts on the frame it is placed.
        const bool now = finger->ActiveSelf() && engine::Vec2::Distance(p, start) < 12;
        if (now && !onStart) restarts.push_back(world_.GetClock().Time());
        onStart = now;
        reachedDestination |= engine::Vec2::Distance(p, Centre(13)) < 12;
    }
    ASSERT_GE(restarts.size(), 2u);
    // Six blocks: five moves of 0.3 s and a 0.3 s rest.
    EXPECT_NEAR(restarts[1] - restarts[0], 0.3 * 6, 2.5 * kFrame);
    EXPECT_TRUE(reachedDestination);
}

TEST_F(BoardTest, BothHandPicturesPutTheirFingertipOnTheFingersPlace) {
    StartAt(1);
    engine::Node* finger = ui_.Loaded(QUITYPE::GuidancePanel)->GetNode()->FindDescendant("finger", true);
    ASSERT_NE(finger, nullptr);
    engine::Node* pose = finger->Child(0);
    // The fingertips in picture pixels from the top left, as the art catalogue gives them.
    const auto tip = [](engine::Node* node, engine::Vec2 pixel) {
        const engine::Rect r = node->LocalRect();
        return node->TransformPoint({r.x + pixel.x, r.y + r.h - pixel.y});
    };
    finger->SetLocalPosition(finger->Parent()->InverseTransformPoint(Centre(0)));
    for (const engine::Vec2 at : {tip(finger, {70, 20}), tip(pose, {70, 26})}) {
        EXPECT_NEAR(at.x, Centre(0).x, 0.5f);
        EXPECT_NEAR(at.y, Centre(0).y, 0.5f);
    }
}

TEST_F(BoardTest, AMissingLevelFileKeepsThePreviousBoard) {
    StartAt(3);
    const std::vector<std::string> before = ChildNames();
    std::string log;
    engine::Log::SetCapture(&log);
    WinAndContinue();  // on to level 4, whose file is missing
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(hub_.levelIndex, 4);
    EXPECT_EQ(hub_.path, "Map/level4.json");
    EXPECT_EQ(ChildNames(), before);
    EXPECT_TRUE(hub_.isStart);
    EXPECT_NE(log.find("error : file:///"), std::string::npos);
    EXPECT_NE(log.find("previous board is played again"), std::string::npos);
}

TEST_F(BoardTest, ABrokenFirstLevelFallsBackToABuiltInBoard) {
    std::string log;
    engine::Log::SetCapture(&log);
    StartAt(5);
    engine::Log::SetCapture(nullptr);
    EXPECT_TRUE(hub_.isStart);
    EXPECT_TRUE(game::CheckLevel(hub_.dataMsg).empty());
    EXPECT_EQ(hub_.blockParent->ChildCount(), hub_.dataMsg.blockIndex.size() + 1);
    EXPECT_NE(log.find("built-in board"), std::string::npos);
    // Still playable.
    Drag(hub_.dataMsg.DesignedSolution());
    EXPECT_FALSE(hub_.isStart);
}

TEST_F(BoardTest, LevelsBeyondTheLastFileFollowTheCycle) {
    StartAt(651);
    EXPECT_EQ(hub_.path, "Map/level101.json");
}

TEST_F(BoardTest, TheKeyNeverLandsOnTheStartOrTheDestination) {
    ports_.keyDue = true;
    StartAt(6);
    std::set<int> keyed;
    for (int round = 0; round < 30; ++round) {
        hub_.UI().CloseUI(QUITYPE::GuidancePanel);
        int keys = 0;
        for (engine::Node* b : hub_.blocks) {
            const auto* info = b->GetComponent<game::BlockInfo>();
            if (info->isKey) {
                ++keys;
                keyed.insert(info->blockId);
            }
        }
        EXPECT_EQ(keys, 1);
        EXPECT_FALSE(Info(hub_.dataMsg.destIndex).isKey);
        EXPECT_FALSE(Info(hub_.dataMsg.StartCell()).isKey);
        // Rebuild the same board: the draw repeats.
        hub_.isStart = false;
        hub_.NextLevel();
        prefs_.SetInt("LevelIndex", 6);
        hub_.levelIndex = 6;
        Run(0.8f);
    }
    EXPECT_GT(keyed.size(), 3u);  // independent draws spread over the path blocks
}

}  // namespace

// A full screen over the board (the cash-out screen, the collection) covers the lesson too.
TEST_F(BoardTest, TheTutorialHidesWhileAFullScreenIsOverTheBoard) {
    assets_.RegisterPanel("CollectionPanel", [](engine::Node& parent) {
        engine::Node* node = parent.CreateChild("CollectionPanel");
        node->AddComponent<ui::QUIBase>()->UILevelType = ui::QUILEVELTYPE::Middle;
        return node;
    });
    StartAt(1);
    ASSERT_TRUE(ui_.IsVisible(QUITYPE::GuidancePanel));
    engine::Node* lesson = ui_.Loaded(QUITYPE::GuidancePanel)->GetNode();
    Run(0.1f);
    EXPECT_EQ(lesson->GroupAlpha(), 1.0f);
    ui_.OpenUI(QUITYPE::CollectionPanel);
    Run(0.1f);
    EXPECT_EQ(lesson->GroupAlpha(), 0.0f) << "the banner and hand would draw over the screen";
    ui_.CloseUI(QUITYPE::CollectionPanel);
    Run(0.1f);
    EXPECT_EQ(lesson->GroupAlpha(), 1.0f) << "the lesson comes back with the board";
}

// The developer panel's level jump builds another board while the lesson's finger is on its
// way across the old one. The lesson belongs to the board it was opened on: it ends with it,
// and the first two levels open their own lesson on the new board.
TEST_F(BoardTest, ALevelJumpWhileTheFingerTracesEndsTheLessonOfTheOldBoard) {
    const auto jump = [this](int level) {  // as the developer panel does it
        hub_.levelIndex = level - 1;
        hub_.NextLevel();
        Run(1.0f);
    };
    const auto banner = [this](const char* name) {
        return ui_.Loaded(QUITYPE::GuidancePanel)->GetNode()->FindDescendant(name, true)->ActiveSelf();
    };
    StartAt(1);
    Run(0.2f);
    jump(3);  // six blocks to two: the finger's next blocks are gone
    EXPECT_EQ(hub_.blockParent->ChildCount(), 2u);
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::GuidancePanel)) << "level 3 has no lesson";
    jump(2);
    ASSERT_TRUE(ui_.IsVisible(QUITYPE::GuidancePanel));
    EXPECT_TRUE(banner("secondText"));
    jump(1);  // while the finger taps along the seven blocks of level 2
    ASSERT_TRUE(ui_.IsVisible(QUITYPE::GuidancePanel));
    EXPECT_TRUE(banner("firstText"));
    EXPECT_FALSE(banner("secondText")) << "the lesson of the old board is gone";
}

// Blocks can leave the board without a new level (the editor changes its board in place).
TEST_F(BoardTest, TheLessonStopsWhenTheBlockItMovesToIsGone) {
    StartAt(1);
    Run(0.2f);
    while (hub_.blockParent->ChildCount() > 1) hub_.blockParent->Child(1)->SetParent(hub_.cycleBlocksParent);
    Run(2.0f);
    engine::Node* finger = ui_.Loaded(QUITYPE::GuidancePanel)->GetNode()->FindDescendant("finger", true);
    EXPECT_FALSE(finger->ActiveSelf()) << "no hand pointing at blocks that are not there";
}
