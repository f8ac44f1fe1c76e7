/*
 * Tests the prize collection screen and the details screen behind it, from fragments stored in the
 * preferences to the bars, covers, texts and events shown for them. Own writes the fragments and
 * reloads the game data, after which a test opens a panel and presses its buttons. The two screens
 * are linked through the hub: it carries the chosen prize, and the action an open screen hands to
 * the corner button, which the fixture stores so that PressCorner can run it. Reports are checked
 * in the fake SDK's list and warnings in the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashout/CollectionPanel.h"
#include "cashout/CollectionSetup.h"
#include "cashout/DebrisDetailsPanel.h"
#include "engine/Log.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"

namespace {

using cashout::CollectionPanel;
using cashout::DebrisDetailsPanel;
using economy::DebrisType;
using ui::QUITYPE;

class CollectionTest : public flowtest::FlowRig {
  protected:
    void InstallPanels() override { cashout::InstallCollection(assets_); }
    void SetUp() override {
        FlowRig::SetUp();
        engine::Log::SetCapture(&log_);
        // The HUD's corner button: whatever the open screen hands it.
        hub_.titleReturnAct.Set([this](game::BtnType type, std::function<void()> action) {
            corner_ = type;
            returnAction_ = std::move(action);
        });
    }
    void TearDown() override {
        // The log writes into a member of this fixture, so the capture has to end before the
        // fixture is destroyed.
        engine::Log::SetCapture(nullptr);
        FlowRig::TearDown();
    }

    // Fragments owned before the game starts, as the preference store holds them.
    void Own(DebrisType kind, std::vector<int> ids) {
        for (int id : ids)
            prefs().SetInt("DebrisType" + std::string(economy::DebrisTypeName(kind)) + std::to_string(id), 1);
        // Loads the stored fragments into the game data again, so Own also works in the middle of
        // a test. It adds to what is stored and takes no fragment away.
        data_.InitDebris();
    }
    CollectionPanel* OpenCollection() {
        ui_.OpenUI(QUITYPE::CollectionPanel);
        return dynamic_cast<CollectionPanel*>(ui_.Loaded(QUITYPE::CollectionPanel));
    }
    DebrisDetailsPanel* Details() {
        return dynamic_cast<DebrisDetailsPanel*>(ui_.Loaded(QUITYPE::DebrisDetailsPanel));
    }
    static void Press(engine::Node* button) { button->GetComponent<engine::Button>()->Click(); }
    static std::string TextOf(engine::Node* node) { return node->GetComponent<engine::Text>()->GetText(); }
    // The event with its values, as the bridge receives it.
    bool Reported(const std::string& name, std::vector<int> values = {}) const {
        // Builds the exact line the bridge gets: s_object with {2, 1} becomes "512 s_object
        // eb_key1,2#eb_key2,1#". The whole line is compared, so a call without values does not
        // match an event that carried some.
        std::string line = "512 " + name + " ";
        for (size_t i = 0; i < values.size(); ++i)
            line += "eb_key" + std::to_string(i + 1) + "," + std::to_string(values[i]) + "#";
        for (const auto& t : sdk_.sdk.fake->tracked)
            if (t == line) return true;
        return false;
    }
    int CountOf(const std::string& name) const {
        int n = 0;
        // Matches the start of the line and ignores the values. The space after the name keeps a
        // longer name with the same beginning from being counted.
        for (const auto& t : sdk_.sdk.fake->tracked) n += t.rfind("512 " + name + " ", 0) == 0;
        return n;
    }
    void PressCorner() {
        // The action is copied first, because closing a screen can hand the corner button a new
        // action, which would replace returnAction_ while it is still running.
        std::function<void()> action = returnAction_;
        if (action) action();
    }

    std::string log_;
    game::BtnType corner_ = game::BtnType::Setting;
    std::function<void()> returnAction_;
};

TEST_F(CollectionTest, BarsAndCountsFollowTheOwnedFragments) {
    ASSERT_EQ(data_.debrisLimit, 23) << "the packaged limit";
    std::vector<int> twelve, all;
    // The odd ids from 1 to 23: twelve fragments with gaps between them, so a count taken from the
    // highest id or from an unbroken run would be wrong.
    for (int id = 1; id <= 12; ++id) twelve.push_back(id * 2 - 1);
    for (int id = 1; id <= 23; ++id) all.push_back(id);
    Own(DebrisType::iPhone, twelve);
    Own(DebrisType::Switch, all);
    Own(DebrisType::Dyson, {23});
    CollectionPanel* panel = OpenCollection();
    ASSERT_NE(panel, nullptr);

    struct Row {
        engine::Node* bar;
        engine::Node* text;
        int owned;
        const char* shown;
    };
    const Row rows[] = {{panel->iPhoneBar, panel->iPhoneText, 12, "12/23"},
                        {panel->lvBar, panel->lvText, 0, "0/23"},
                        {panel->switchBar, panel->switchText, 23, "23/23"},
                        {panel->dysonBar, panel->dysonText, 1, "1/23"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        const float w = row.bar->Size().x;
        // The bar slides left by the share still to be collected: 12 of 23 leaves it 11/23 of its
        // width to the left, and a full set leaves it at 0.
        EXPECT_NEAR(row.bar->LocalPosition().x, -w * (1 - row.owned / 23.0f), 0.01f);
        EXPECT_FLOAT_EQ(row.bar->LocalPosition().y, 0);
        EXPECT_EQ(TextOf(row.text), row.shown);
    }
    EXPECT_EQ(hub_.lastEUITYPE, QUITYPE::CollectionPanel);
    EXPECT_TRUE(Reported("s_redeemgifts_show"));
    EXPECT_EQ(corner_, game::BtnType::Return);

    // The developer tool's refresh reaches the open screen, and only while it is open.
    Own(DebrisType::LV, {4, 9});
    // The new fragments are in the data already, but the open panel shows them once this action
    // fires.
    hub_.testAct.Fire();
    EXPECT_EQ(TextOf(panel->lvText), "2/23");
    PressCorner();
    Run(0.1f);
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::CollectionPanel));
    EXPECT_EQ(corner_, game::BtnType::Setting);
    // The panel takes its refresh action back on closing, so a later Fire cannot reach a closed
    // screen.
    EXPECT_FALSE(hub_.testAct.IsSet());
}

TEST_F(CollectionTest, AuditModeShowsTokensAndKeepsThePlayerOnTheCollection) {
    configSdk_.auditMode = true;
    // Audit mode shows this fractional value in place of the number of fragments owned. The three
    // ids stored next would otherwise give "3/23".
    prefs().SetFloat("RiskAversionDebrisTypeLV", 0.003f);
    Own(DebrisType::LV, {1, 2, 3});  // id keys are not what audit mode counts
    CollectionPanel* panel = OpenCollection();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf(panel->lvText), "0.003/23");
    EXPECT_EQ(TextOf(panel->iPhoneText), "0/23");

    Press(panel->lvBtn);
    Run(0.1f);
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::CollectionPanel));
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::DebrisDetailsPanel));
    // The press is ignored completely: no details screen opens and no event is sent.
    EXPECT_EQ(CountOf("s_object"), 0);
}

TEST_F(CollectionTest, DetailsUncoverTheOwnedFragmentsAndCloseBackToTheCollection) {
    Own(DebrisType::LV, {1, 5, 23});
    Press(OpenCollection()->lvBtn);
    Run(0.1f);
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::CollectionPanel)) << "at most one of the two is open";
    DebrisDetailsPanel* details = Details();
    ASSERT_NE(details, nullptr);
    // The first value is the prize's place counted from 1. The second is 1 while fragments are
    // still to be found and 0 once the set is complete, as the test of a complete prize shows.
    EXPECT_TRUE(Reported("s_object", {2, 1})) << "LV is the second prize and not complete";
    EXPECT_TRUE(Reported("s_specific"));
    EXPECT_EQ(hub_.debrisTypeDetails, DebrisType::LV);
    EXPECT_EQ(hub_.lastEUITYPE, QUITYPE::DebrisDetailsPanel);

    EXPECT_EQ(TextOf(details->imgTitle), "LV Dauphine M44391");
    EXPECT_EQ(TextOf(details->progressBarText), "3 /23");
    // Pictures are indexed from 0, so the second prize has picture 1.
    EXPECT_EQ(details->crosswiseImg->GetComponent<engine::Image>()->GetTexture(), details->sprites[1]);
    ASSERT_EQ(details->crosswiseMaskPar->ChildCount(), 23u);
    for (size_t i = 0; i < 23; ++i) {
        // Fragment ids start at 1 and covers at 0, so ids 1, 5 and 23 take away covers 0, 4 and
        // 22.
        const bool uncovered = i == 0 || i == 4 || i == 22;
        EXPECT_EQ(details->crosswiseMaskPar->Child(i)->ActiveSelf(), !uncovered) << "cover " << i;
    }
    EXPECT_FALSE(details->completeText->ActiveSelf());

    PressCorner();
    Run(0.1f);
    // The same event reports both buttons of this screen: 1 for going back and 0 for submitting.
    EXPECT_TRUE(Reported("c_specific", {1}));
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::DebrisDetailsPanel));
    EXPECT_TRUE(ui_.IsVisible(QUITYPE::CollectionPanel));
}

TEST_F(CollectionTest, SubmittingAnIncompletePrizePopsTheHintAndRestartsIt) {
    Own(DebrisType::Dyson, {3});
    // The screen takes its prize from the hub, so a test can open it directly without going
    // through the collection.
    hub_.debrisTypeDetails = DebrisType::Dyson;
    ui_.OpenUI(QUITYPE::DebrisDetailsPanel);
    DebrisDetailsPanel* details = Details();
    ASSERT_NE(details, nullptr);
    engine::Node* hint = details->errorText;
    EXPECT_FLOAT_EQ(hint->LocalScale().x, 0) << "hidden until a submit";

    Press(details->submitBtn);
    EXPECT_TRUE(Reported("c_specific", {0}));
    // The hint starts at half size and fully transparent, then grows and fades in to 1.
    EXPECT_FLOAT_EQ(hint->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(hint->Alpha(), 0);
    Run(DebrisDetailsPanel::kHintInSeconds + 0.05f);
    EXPECT_NEAR(hint->LocalScale().x, 1, 0.02f);
    EXPECT_NEAR(hint->Alpha(), 1, 0.02f);
    // Together with the run before, this stops 0.05 seconds before the hold ends, so the hint must
    // still be fully visible.
    Run(DebrisDetailsPanel::kHintHoldSeconds - 0.1f);
    EXPECT_NEAR(hint->Alpha(), 1, 0.02f) << "held";

    // A second submit during the animation starts it again from the beginning.
    Press(details->submitBtn);
    EXPECT_FLOAT_EQ(hint->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(hint->Alpha(), 0);
    // If the first animation were still active, its fade-out would have begun 0.05 seconds after
    // the second press. The hint being opaque this late shows that the restart replaced it.
    Run(DebrisDetailsPanel::kHintInSeconds + DebrisDetailsPanel::kHintHoldSeconds - 0.1f);
    EXPECT_NEAR(hint->Alpha(), 1, 0.02f) << "the first run's fade-out does not cut the new one short";
    // Ends 0.2 seconds after the second animation's fade-out is due to finish.
    Run(0.2f + DebrisDetailsPanel::kHintOutSeconds + 0.1f);
    EXPECT_NEAR(hint->Alpha(), 0, 0.02f);
}

TEST_F(CollectionTest, ACompletePrizeIsAcceptedSilentlyAndSaysWhatThatMeans) {
    std::vector<int> all;
    // Ids are stored from the highest down, to show that the order they are written in does not
    // matter.
    for (int id = 23; id >= 1; --id) all.push_back(id);
    Own(DebrisType::iPhone, all);
    Press(OpenCollection()->iphoneBtn);
    Run(0.1f);
    EXPECT_TRUE(Reported("s_object", {1, 0}));
    DebrisDetailsPanel* details = Details();
    ASSERT_NE(details, nullptr);
    for (size_t i = 0; i < 23; ++i) EXPECT_FALSE(details->crosswiseMaskPar->Child(i)->ActiveSelf()) << i;
    EXPECT_EQ(TextOf(details->progressBarText), "23 /23");
    EXPECT_TRUE(details->completeText->ActiveSelf());

    Press(details->submitBtn);
    Run(0.5f);
    // A complete prize sends the same submit event as an incomplete one; the difference is that no
    // hint appears.
    EXPECT_TRUE(Reported("c_specific", {0}));
    EXPECT_FLOAT_EQ(details->errorText->LocalScale().x, 0) << "no hint";
}

// A details screen opened with no prize chosen, or a limit beyond the picture's covers, must
// read neither the pictures nor the covers out of range.
TEST_F(CollectionTest, NoPrizeOrMoreFragmentsThanCoversStayInRange) {
    hub_.debrisTypeDetails = DebrisType::None;
    ui_.OpenUI(QUITYPE::DebrisDetailsPanel);
    DebrisDetailsPanel* details = Details();
    ASSERT_NE(details, nullptr);
    // With no prize there is no picture to pick, so the image stays without a texture and the
    // title empty, and the log says why.
    EXPECT_EQ(details->crosswiseImg->GetComponent<engine::Image>()->GetTexture(), nullptr);
    EXPECT_EQ(TextOf(details->imgTitle), "");
    EXPECT_NE(log_.find("DebrisDetailsPanel: no prize chosen"), std::string::npos);
    Press(details->submitBtn);  // the hint, as for any prize that is not complete
    ui_.CloseUI(QUITYPE::DebrisDetailsPanel);

    data_.debrisLimit = 30;
    // All three ids lie within the raised limit of 30 and count towards "3 /30". Id 2 has a cover
    // to take away, while 24 and 30 lie beyond the 23 covers and are logged instead.
    Own(DebrisType::Switch, {2, 24, 30});
    hub_.debrisTypeDetails = DebrisType::Switch;
    ui_.OpenUI(QUITYPE::DebrisDetailsPanel);
    details = Details();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(TextOf(details->progressBarText), "3 /30");
    EXPECT_FALSE(details->crosswiseMaskPar->Child(1)->ActiveSelf());
    EXPECT_EQ(details->crosswiseMaskPar->ChildCount(), 23u);
    EXPECT_NE(log_.find("fragment 24 owned but the picture has 23 covers"), std::string::npos);
    EXPECT_NE(log_.find("fragment 30 owned but the picture has 23 covers"), std::string::npos);
}

TEST_F(CollectionTest, ANotchMovesTheContentBelowIt) {
    configSdk_.notch = 80;
    CollectionPanel* panel = OpenCollection();
    ASSERT_NE(panel, nullptr);
    const float notched = panel->goodsParent->WorldPosition().y;
    ui_.CloseUI(QUITYPE::CollectionPanel);
    // The notch is read when a screen opens, so changing it takes effect by closing the panel and
    // opening it again.
    configSdk_.notch = 0;
    panel = OpenCollection();
    // A notch of 80 moves the content by half of that, 40. World y grows upwards, so the notched
    // position is the smaller one.
    EXPECT_FLOAT_EQ(panel->goodsParent->WorldPosition().y - notched, 40);

    hub_.debrisTypeDetails = DebrisType::iPhone;
    ui_.OpenUI(QUITYPE::DebrisDetailsPanel);
    const float plain = Details()->titleTra->WorldPosition().y;
    ui_.CloseUI(QUITYPE::DebrisDetailsPanel);
    configSdk_.notch = 80;
    ui_.OpenUI(QUITYPE::DebrisDetailsPanel);
    EXPECT_FLOAT_EQ(plain - Details()->titleTra->WorldPosition().y, 40);
    // The log reports the 40 that was applied, not the 80 that was configured.
    EXPECT_NE(log_.find("刘海屏高度：40"), std::string::npos);
}

}  // namespace
