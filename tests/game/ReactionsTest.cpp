/*
 * Plays the puzzle through simulated touches and frames, and checks how the game reacts: sad and
 * happy faces, the timing of the settlement panel after a win, vibration, the face list view and
 * the step to the next level. StartAt loads a level, Down, Up and Drag feed it touches, and Run
 * advances time so that delayed changes can happen. Tests then read the result from the shared
 * hub, UI, ports and preferences. Settings such as moneyMode and the Emoji preference are made
 * before StartAt.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PuzzleFixture.h"
#include "engine/Log.h"
#include "engine/gfx/Image.h"
#include "game/EmojiPanel.h"
#include "game/ShowAllFace.h"
#include "ui/EmoticonText.h"

namespace {

using puzzletest::PuzzleFixture;
using ui::QUITYPE;

// Level 1 of the fixtures: the designed stroke is 0, 1, 2, 8, 14, 13.
class ReactionsTest : public PuzzleFixture {
  protected:
    // The cast is unchecked, so it relies on the panel registered under this type being a
    // game::EmojiPanel. The null assertions in the tests cover a panel that has not been loaded.
    game::EmojiPanel* Emoji() const {
        return static_cast<game::EmojiPanel*>(ui_.Loaded(QUITYPE::EmojiPanel));
    }
};

TEST_F(ReactionsTest, ARefusalWhileTheSadFaceShowsDoesNotRestartIt) {
    StartAt(1);
    Down(8);
    Up();
    ASSERT_NE(Emoji(), nullptr);
    Run(0.9f);  // the pop-in has settled near full size
    const float settled = Emoji()->emojiImg->LocalScale().x;
    // The scale must already be under the limit here; otherwise the same check after the second
    // press could not tell a restart from a pop-in that is still running.
    ASSERT_LT(settled, 1.3f);
    // The first refusal left the stroke empty, so a press on 13, which is not the start block, is
    // refused as well.
    Down(13);
    EXPECT_LT(Emoji()->emojiImg->LocalScale().x, 1.3f);  // a restart would start again at 2
    Up();
    Run(3.0f);
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::EmojiPanel));
    EXPECT_FALSE(hub_.SadToHappy.IsSet());  // the closed panel left nothing behind
}

// Later in a depth-first walk of the scene is drawn later, on top.
int DrawPosition(const engine::Node& root, const engine::Node* wanted) {
    int position = 0;
    bool found = false;
    // Counts nodes parent first, then children in index order. For a root with children A and B,
    // where A has a child C, the positions are root 0, A 1, C 2, B 3.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        if (found) return;
        if (&node == wanted) {
            found = true;
            return;
        }
        ++position;
        for (size_t i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
    };
    walk(root);
    // A node outside the tree would return the total node count, which is higher than every real
    // position, so a missing node must fail here instead of seeming to be on top.
    EXPECT_TRUE(found);
    return position;
}

TEST_F(ReactionsTest, TheFaceIsDrawnAboveTheTutorialInEitherOpeningOrder) {
    StartAt(1);
    for (const bool faceFirst : {false, true}) {
        SCOPED_TRACE(faceFirst);
        // Both panels are closed first, so the order under test comes from this pass and not from
        // what StartAt or the pass before left open.
        ui_.CloseUI(QUITYPE::GuidancePanel);
        ui_.CloseUI(QUITYPE::EmojiPanel);
        // No block is refused in this test, so the kind of face has to be set by hand before the
        // panel opens.
        hub_.emojiType = game::EmojiType::Sad;
        if (faceFirst) ui_.OpenUI(QUITYPE::EmojiPanel);
        ui_.OpenUI(QUITYPE::GuidancePanel);
        if (!faceFirst) ui_.OpenUI(QUITYPE::EmojiPanel);
        Run(0.5f);  // the tutorial's banner and hand are showing
        ASSERT_NE(Emoji(), nullptr);
        const engine::Node* tutorial = ui_.Loaded(QUITYPE::GuidancePanel)->GetNode();
        const engine::Node& root = world_.Root();
        for (const char* piece : {"firstText", "finger"}) {
            const engine::Node* shown = tutorial->FindDescendant(piece, true);
            ASSERT_NE(shown, nullptr) << piece;
            EXPECT_GT(DrawPosition(root, Emoji()->emojiImg), DrawPosition(root, shown)) << piece;
        }
    }
}

TEST_F(ReactionsTest, TheLastPictureOfASetIsNeverDrawn) {
    StartAt(1);
    Down(8);
    ASSERT_NE(Emoji(), nullptr);
    auto* image = Emoji()->emojiImg->GetComponent<engine::Image>();
    // Taken as a copy, because sadEmj is replaced below while these textures are still needed for
    // the comparisons.
    const std::vector<engine::TexturePtr> faces = Emoji()->sadEmj;
    ASSERT_GE(faces.size(), 2u);
    Emoji()->sadEmj = {faces[0], faces[1]};
    // With two pictures only index 0 may come up. One draw could be right by chance, so it is
    // repeated.
    for (int i = 0; i < 20; ++i) {
        Emoji()->ShowEmoji();
        EXPECT_EQ(image->GetTexture(), faces[0]);
    }
    Emoji()->sadEmj = {faces[1]};
    Emoji()->ShowEmoji();
    EXPECT_EQ(image->GetTexture(), faces[1]);  // a set of one always shows it
}

TEST_F(ReactionsTest, WithFacesOffNothingIsDrawnButTheWinSequenceKeepsItsTiming) {
    ports_.moneyMode = true;
    // A stored 1 turns the faces off; the fireworks still play.
    prefs_.SetInt("Emoji", 1);
    StartAt(1);
    Drag({0, 1, 2, 8, 14, 13});
    ASSERT_NE(Emoji(), nullptr);
    EXPECT_FALSE(Emoji()->emojiImg->ActiveSelf());
    EXPECT_FALSE(Emoji()->wooHoo->ActiveSelf());
    EXPECT_TRUE(Emoji()->FireworksPlaying());
    // The two runs bracket the delay: the settlement is still closed 1.4 s after the win and open
    // by 1.6 s.
    Run(1.4f);
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::SettlementPanel));
    Run(0.2f);
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::SettlementPanel));
}

// Level 2: 14 is beside 8 but not beside the end 10, so it is refused until 15 is in.
TEST_F(ReactionsTest, AWinTurnsAShowingSadFaceHappy) {
    ports_.moneyMode = true;
    StartAt(2);
    Drag({7, 8, 9, 10});
    Down(14);  // refused: sad face
    Up();
    ASSERT_EQ(hub_.emojiType, game::EmojiType::Sad);
    game::EmojiPanel* sad = Emoji();
    // Pressing 10, the current end, removes nothing, so the stroke goes on from there through 16
    // and 15 to the winning 14.
    Drag({10, 16, 15, 14});
    EXPECT_EQ(Emoji(), sad);  // the open panel is reused
    EXPECT_EQ(hub_.emojiType, game::EmojiType::Happy);
    EXPECT_TRUE(Emoji()->wooHoo->ActiveSelf());
    Run(1.6f);
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::SettlementPanel));
}

// Here the win replaces the face with the plain settlement panel straight away; no Run is needed
// before the checks.
TEST_F(ReactionsTest, WithoutMoneyModeAWinClosesASadFace) {
    StartAt(2);
    Drag({7, 8, 9, 10});
    Down(14);
    Up();
    ASSERT_TRUE(ui_.IsVisible(QUITYPE::EmojiPanel));
    Drag({10, 16, 15, 14});
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::EmojiPanel));
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::NoRewardSettlementPanel));
}

// The stored switch is inverted: 0 lets the phone vibrate and 1 keeps it still. The strength
// follows strong alone, 10 or 1, whatever the switch says.
struct ShakeCase {
    bool strong;
    int shakePref;
    int expectedStrength;
    int expectedVibrations;
};

// PuzzleFixture is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ShakeTest : public PuzzleFixture, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTest, StrengthAndTheVibrationSwitch) {
    const ShakeCase& c = GetParam();
    prefs_.SetInt("Shake", c.shakePref);
    std::string log;
    engine::Log::SetCapture(&log);
    hub_.TriggerShake(c.strong);
    // The capture points at a local string, so it is taken off before that string goes out of
    // scope.
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(hub_._shake, c.expectedStrength);
    EXPECT_EQ(ports_.vibrations, c.expectedVibrations);
    // The line is expected in all four cases, also when the switch suppresses the vibration.
    EXPECT_NE(log.find("触发震动！！"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Shake, ShakeTest,
                         ::testing::Values(ShakeCase{true, 0, 10, 1}, ShakeCase{false, 0, 1, 1},
                                           ShakeCase{true, 1, 10, 0}, ShakeCase{false, 1, 1, 0}),
                         [](const auto& info) {
                             return std::string(info.param.strong ? "strong" : "light") +
                                    (info.param.shakePref == 0 ? "_shakeOn" : "_shakeOff");
                         });

TEST_F(ReactionsTest, TheFaceViewListsEveryFaceOnceItIsFirstShown) {
    engine::Node* view = game::ShowAllFace::Build(*uiRoot_.Container(ui::QUILEVELTYPE::Pop), assets_);
    auto* label = view->GetComponent<game::ShowAllFace>()->label;
    // Building the view does not fill the label; the first activation does, and each of the eight
    // tags then becomes a child node with its own picture.
    EXPECT_EQ(label->GetText(), "");
    view->SetActive(true);
    EXPECT_EQ(label->GetText(), "#happy_0#happy_1#happy_2#happy_3#sad_0#sad_1#sad_2#sad_3");
    engine::Node* faces = label->GetNode();
    ASSERT_EQ(faces->ChildCount(), 8u);
    for (size_t i = 0; i < faces->ChildCount(); ++i) {
        const auto* picture = faces->Child(i)->GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr) << faces->Child(i)->Name();
        EXPECT_NE(picture->GetTexture(), nullptr) << faces->Child(i)->Name();
    }
    // Every face fits the view.
    const engine::Rect box = faces->LocalRect();
    for (size_t i = 0; i < faces->ChildCount(); ++i) {
        const engine::Vec2 at = faces->Child(i)->LocalPosition();
        // The position is treated as the centre of the face, so it reaches half its size to each
        // side, measured in the label's own space.
        const engine::Vec2 half = faces->Child(i)->Size() / 2;
        EXPECT_GE(at.x - half.x, box.x);
        EXPECT_LE(at.x + half.x, box.x + box.w);
        EXPECT_GE(at.y - half.y, box.y);
        EXPECT_LE(at.y + half.y, box.y + box.h);
    }
}

TEST_F(ReactionsTest, NextLevelResetsTheHudAndSavesTheLevel) {
    StartAt(1);
    int topCalls = 0;
    int titleCalls = 0;
    hub_.SetTopAct.Set([&] { ++topCalls; });
    hub_.TitleAct.Set([&] { ++titleCalls; });
    // The preference and panelType start away from their reset values, so the checks below can
    // only pass if NextLevel changes them.
    prefs_.SetInt("IntoSettlement", 2);
    hub_.panelType = game::PanelType::Game;
    hub_.NextLevel();
    EXPECT_EQ(prefs_.GetInt("IntoSettlement", -1), 0);
    EXPECT_EQ(prefs_.GetInt("LevelIndex", 0), 2);
    EXPECT_EQ(hub_.panelType, game::PanelType::Start);
    EXPECT_EQ(topCalls, 1);
    EXPECT_EQ(titleCalls, 1);
    Run(0.25f);
    EXPECT_LT(hub_.moveParent->LocalPosition().x, 0.0f);  // sliding out to the left
    Run(0.7f);
    // An exact comparison: the slide must end on zero itself, as a small leftover would shift the
    // board.
    EXPECT_EQ(hub_.moveParent->LocalPosition().x, 0.0f);  // the next board slid in
    EXPECT_EQ(hub_.dataMsg.destIndex, 14);                // level 2 of the fixtures
}

}  // namespace
