/*
 * Starts the game through its hub and follows the loading screen to the point where play begins,
 * the agreement pop-up opens or the player quits. The agreement tick decides the route when the
 * bar completes: set, the game opens directly; cleared, the pop-up has to be confirmed first.
 * Tests act during the first moments of loading and then run 16 simulated seconds, enough for the
 * bar to finish. Other tests cover link taps, text sizes, a pending box and the touch setting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "screens/AgreementPanel.h"
#include "screens/LoadPanel.h"
#include "screens/ScreensSetup.h"

namespace {

class LoadFlowTest : public flowtest::FlowRig {
  protected:
    void InstallPanels() override {
        // The quit action only counts, so a cancel can be observed without ending the test
        // process.
        screens::InstallScreens(assets_, [this] { ++quits_; });
    }
    void Launch() {
        // The hook has to be set before the hub starts, because the start-up opens the loading
        // screen through it.
        hub_.openEntryScreen = [this] { ui_.OpenUI(ui::QUITYPE::LoadPanel); };
        hub_.Awake();
        hub_.Start();
    }
    screens::LoadPanel* Loading() {
        return dynamic_cast<screens::LoadPanel*>(ui_.Loaded(ui::QUITYPE::LoadPanel));
    }
    // Index of an event in the order sent, or -1.
    int At(const std::string& name) {
        const auto names = sdk_.Names();
        auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    }
    int quits_ = 0;
};

TEST_F(LoadFlowTest, TickedFirstStartOpensTheGameWhenTheBarCompletes) {
    Launch();
    screens::LoadPanel* load = Loading();
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->firstAgreement->ActiveInHierarchy());
    EXPECT_FALSE(load->afterAgreement->ActiveSelf());
    const std::string line = load->firstAgreement->Child(1)->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(line.find("#u#hPrivacy Policy#h#u"), std::string::npos) << line;
    EXPECT_EQ(load->firstAgreement->Child(1)->GetComponent<engine::Text>()->FontSize(), 24);
    EXPECT_EQ(Get(prefs(), PrefKeys::FirstLoad), 1);
    // One second in, the bar is still filling, even though the agreement is already ticked.
    Run(1.0f);
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::LoadPanel));

    Run(16.0f);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::LoadPanel));
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::GamePanel));
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::TitlePanel));
    EXPECT_EQ(Get(prefs(), PrefKeys::AlreadyAgreement), 1);
    EXPECT_EQ(Get(prefs(), PrefKeys::NoJump), 0);
    EXPECT_TRUE(hub_.HasLayout());
    // Checking the first event against -1 is enough for all three: each later one must have a
    // larger index, so a missing event fails its comparison.
    ASSERT_GE(At("s_load"), 0);
    EXPECT_LT(At("s_load"), At("gb01_alluser"));
    EXPECT_LT(At("gb01_alluser"), At("gb02_aduser"));

    // The next start shows the line for players who accepted.
    ui_.OpenUI(ui::QUITYPE::LoadPanel);
    // Acceptance was saved by the run above, so reopening the loading screen stands in for a
    // second launch and swaps the tick line for the plain one.
    load = Loading();
    EXPECT_TRUE(load->afterAgreement->ActiveSelf());
    EXPECT_FALSE(load->firstObj->ActiveSelf());
    EXPECT_EQ(load->afterAgreement->Child(0)->GetComponent<engine::Text>()->FontSize(), 27);
}

TEST_F(LoadFlowTest, TickingTwiceRestoresTheTickAndPlaysDirectly) {
    Launch();
    screens::LoadPanel* load = Loading();
    load->agreementBtn->GetComponent<engine::Button>()->Click();
    // The preference is inverted: 1 means the tick is cleared and 0 means it is set. The button's
    // first child is the tick mark itself.
    EXPECT_EQ(Get(prefs(), PrefKeys::Agreement), 1);
    EXPECT_FALSE(load->agreementBtn->Child(0)->ActiveSelf());
    load->agreementBtn->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Get(prefs(), PrefKeys::Agreement), 0);
    EXPECT_TRUE(load->agreementBtn->Child(0)->ActiveSelf());
    Run(16.0f);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::AgreementPanel));
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::GamePanel));
}

TEST_F(LoadFlowTest, ClearedTickGoesThroughTheAgreementPopUp) {
    Launch();
    Loading()->agreementBtn->GetComponent<engine::Button>()->Click();
    Run(16.0f);
    ASSERT_TRUE(ui_.IsVisible(ui::QUITYPE::AgreementPanel));
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::GamePanel));
    auto* agreement = dynamic_cast<screens::AgreementPanel*>(ui_.Loaded(ui::QUITYPE::AgreementPanel));
    const std::string text = agreement->text->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(text.find("#u#hTerms of Use#h#u"), std::string::npos) << text;

    agreement->confirmBtn->GetComponent<engine::Button>()->Click();
    // A second confirm before any frame has run must leave the same end state as a single one.
    agreement->confirmBtn->GetComponent<engine::Button>()->Click();
    Run(0.5f);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::AgreementPanel));
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::LoadPanel));
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::GamePanel));
    EXPECT_EQ(Get(prefs(), PrefKeys::AlreadyAgreement), 1);
    // The cleared tick stays stored as 1 even after confirming; acceptance is recorded in
    // AlreadyAgreement alone.
    EXPECT_EQ(Get(prefs(), PrefKeys::Agreement), 1);
    EXPECT_EQ(At("gb02_aduser"), -1) << "the confirm path reports no funnel step 2";
    EXPECT_EQ(quits_, 0);
}

TEST_F(LoadFlowTest, CancelQuits) {
    Launch();
    Loading()->agreementBtn->GetComponent<engine::Button>()->Click();
    Run(16.0f);
    auto* agreement = dynamic_cast<screens::AgreementPanel*>(ui_.Loaded(ui::QUITYPE::AgreementPanel));
    ASSERT_NE(agreement, nullptr);
    agreement->cancelBtn->GetComponent<engine::Button>()->Click();
    // The quit action is called within the click itself, without waiting for a frame. As the test
    // process goes on, the game screen must stay closed too.
    EXPECT_EQ(quits_, 1);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::GamePanel));
}

// No frame is drawn here, as in a headless run before its first screenshot.
TEST_F(LoadFlowTest, TheLinkWordsAnswerATapBeforeAnythingIsDrawn) {
    // The rig's source data has no fonts; the packaged ones lay the line out.
    engine::Assets packaged(BP_DATA_DIR);
    // Set before the launch, so that the agreement line is measured with a real font from the
    // moment it is built.
    engine::Text::SetDefaultFont(packaged.GetFont("Font/NotoSans-Bold"));
    Launch();
    engine::Node* line = Loading()->firstAgreement->Child(1);
    std::string log;
    engine::Log::SetCapture(&log);
    // Taps across the whole line: some land on each link, whatever the layout.
    const engine::Rect box = line->LocalRect();
    // Three rows at 1/4, 2/4 and 3/4 of the height and 59 columns in steps of 1/60 of the width;
    // row 2, column 30 is the exact centre.
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column < 60; ++column) {
            // The box is in the line's own coordinates while pointer events are not, so each point
            // is transformed first.
            const engine::Vec2 at = line->TransformPoint({box.x + box.w * static_cast<float>(column) / 60,
                                                          box.y + box.h * static_cast<float>(row) / 4});
            world_.Events().PointerDown(0, engine::PointerKind::Touch, at);
            world_.Events().PointerUp(0, at);
            // A frame after each tap keeps the taps apart, so one press is finished before the
            // next begins.
            world_.Frame(kFrame);
        }
    }
    // Capture and default font are global and refer to objects local to this test, so both are
    // taken back before those go out of scope.
    engine::Log::SetCapture(nullptr);
    engine::Text::SetDefaultFont(nullptr);
    EXPECT_NE(log.find("超链接：Privacy Policy"), std::string::npos) << log;
    EXPECT_NE(log.find("超链接：Terms of Use"), std::string::npos) << log;
}

TEST_F(LoadFlowTest, ThaiUsesItsOwnAgreementSizes) {
    localization_.GetValue("同意");  // the system language is taken first
    localization_.SetLanguage("th");
    Launch();
    EXPECT_EQ(Loading()->firstAgreement->Child(1)->GetComponent<engine::Text>()->FontSize(), 28);
    // With acceptance stored, calling the method directly switches to the other line without a
    // second launch; Thai goes from 28 to 30.
    Set(prefs(), PrefKeys::AlreadyAgreement, 1);
    Loading()->AlreayAgreement();
    EXPECT_EQ(Loading()->afterAgreement->Child(0)->GetComponent<engine::Text>()->FontSize(), 30);
}

// A box left pending in the save is reopened once loading ends. NoJump is then 1, whereas an
// ordinary start leaves it at 0.
TEST_F(LoadFlowTest, PendingBoxReopensAtStartWithoutAdvancing) {
    Set(prefs(), PrefKeys::BoxEnter, 1);
    Launch();
    Run(16.0f);
    EXPECT_EQ(Get(prefs(), PrefKeys::NoJump), 1);
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::BoxPanel));
}

TEST_F(LoadFlowTest, LoadingTurnsMultiTouchOffForTheWholeGame) {
    Launch();
    EXPECT_FALSE(world_.Events().MultiTouch());
    world_.Events().PointerDown(0, engine::PointerKind::Touch, {0, 0});
    // The second finger lands while the first is still down, which is the case that single touch
    // has to reject.
    world_.Events().PointerDown(1, engine::PointerKind::Touch, {100, 100});
    world_.Frame(kFrame);
    EXPECT_TRUE(world_.Events().IsPressed(0));
    EXPECT_FALSE(world_.Events().IsPressed(1)) << "a second finger is ignored";
    // Both fingers are lifted before finger 1 presses again. The same id that was ignored now
    // counts, so the rule depends on another finger being down, not on the id.
    world_.Events().PointerUp(1, {100, 100});
    world_.Events().PointerUp(0, {0, 0});
    world_.Events().PointerDown(1, engine::PointerKind::Touch, {100, 100});
    world_.Frame(kFrame);
    EXPECT_TRUE(world_.Events().IsPressed(1)) << "alone, any finger counts";
}

}  // namespace
