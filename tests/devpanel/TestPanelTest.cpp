/*
 * Drives the developer panel in-process by clicking its buttons and editing its fields, then
 * checks the preferences, the switch properties, the hub and the labels that follow. The fixture
 * builds the few scene nodes the panel acts on, and each test sets its starting values, installs
 * the panel and in most cases calls Init before the first tap. Remote values apply while a row is
 * connected; once its AB button has cut it loose, the local value does.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "devpanel/DevPanelSetup.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "flow/InkRect.h"

namespace {

using devpanel::TestPanel;

// The panel, the switches and the payout data share the rig's hub_ and preferences, so a tap in
// one place can be checked through another.
class TestPanelTest : public flowtest::FlowRig {
  protected:
    void SetUp() override {
        // The rig has to be set up first, because the nodes below hang under its world root and
        // are then handed to hub_, where the panel finds the money text and the in-game bar.
        FlowRig::SetUp();
        localization_.Init();
        moneyText_ = world_.Root().CreateChild("moneyText");
        moneyText_->AddComponent<engine::Text>();
        hub_.moneyText = moneyText_;
        gameBar_ = world_.Root().CreateChild("gameBar");
        hub_.gameBar = gameBar_;
        hub_.testAct.Set([this] { ++testActs_; });
    }
    void TearDown() override {
        // Cleared ahead of the rig's own tear-down, so that data_ holds no raw output hook while
        // the rest is taken apart.
        data_.rawOutput = nullptr;
        FlowRig::TearDown();
    }
    // Adds one more panel under the world root and points panel_ at it. Preferences that decide
    // the panel's first state must be set before this call; Init is left to the test.
    TestPanel& Install() {
        panel_ = &devpanel::InstallDevPanel(
            world_.Root(), art_,
            {prefs(), hub_, abSwitch_, abManager_, preferences_, configSdk_, localization_},
            {data_, abSwitch_, hub_});
        return *panel_;
    }
    static std::string Label(engine::Node* button) {
        // The caption is a Text on the button's first child, not on the button itself.
        return button->Child(0)->GetComponent<engine::Text>()->GetText();
    }
    static std::string FieldText(engine::Node* field) {
        return field->GetComponent<engine::InputField>()->GetText();
    }
    static void Tap(engine::Node* button) { button->GetComponent<engine::Button>()->Click(); }
    // Types text into a field and ends the edit, as a developer would.
    static void Type(engine::Node* field, const std::string& text) {
        auto* input = field->GetComponent<engine::InputField>();
        // Blur is what ends the edit, so the panel judges the text as a whole and not while
        // SetText is replacing it.
        input->Focus();
        input->SetText(text);
        input->Blur();
    }
    std::string Hint() const { return panel_->hint->GetComponent<engine::Text>()->GetText(); }
    std::string Shown() const { return moneyText_->GetComponent<engine::Text>()->GetText(); }

    engine::Assets art_{BP_DATA_DIR};
    TestPanel* panel_ = nullptr;
    engine::Node* moneyText_ = nullptr;
    engine::Node* gameBar_ = nullptr;
    int testActs_ = 0;
};

// Sets values unlike the defaults before the install, then proves that neither Install nor Init
// writes over them and that every row shows what was stored.
TEST_F(TestPanelTest, TheStartLeavesEverySwitchAsItWasAndShowsEachValue) {
    Set(prefs(), PrefKeys::GuidanceScoreSwitch, 1);
    Set(prefs(), PrefKeys::GuidanceScoreState, 0);
    Set(prefs(), PrefKeys::BoxIntervalSwitch, 1);
    Set(prefs(), PrefKeys::BoxIntervalIndex, 7);
    Set(prefs(), PrefKeys::ADSwitch, 2);
    Set(prefs(), PrefKeys::MoneyCount, std::string("12.5"));
    // The two kinds of switch have opposite polarity: a preference switch of 1 means cut loose,
    // while an AB entry is cut loose when its switch is false. Both end up with the same label,
    // 断开.
    abManager_.SetABSwitch(config::ABLabel::FloatingBase, false);
    abManager_.SetABLocal(config::ABLabel::FloatingBase, 30);
    configSdk_.auditMode = true;
    TestPanel& panel = Install();
    panel.Init();

    EXPECT_EQ(Get(prefs(), PrefKeys::GuidanceScoreSwitch), 1);
    EXPECT_EQ(Get(prefs(), PrefKeys::GuidanceScoreState), 0);
    EXPECT_EQ(Get(prefs(), PrefKeys::RiskAversionSwitch), 0);
    EXPECT_EQ(Get(prefs(), PrefKeys::ADSwitch), 2);
    EXPECT_FALSE(abManager_.GetABSwitch(config::ABLabel::FloatingBase));
    // The rating prompt's local state is also the minimum-payout entry's flag.
    EXPECT_FALSE(abManager_.GetABSwitch(config::ABLabel::GuidanceScore));

    const std::pair<engine::Node*, std::string> shown[] = {
        {panel.guidanceScoreAB, "评分引导AB:断开"},
        {panel.guidanceScoreAdjust, "引导评分状态:关"},
        {panel.riskAversionAB, "风险规避AB:连接"},
        {panel.riskAversionAdjust, "风险规避状态:开"},  // the remote audit flag
        {panel.boxIntervalAB, "宝箱间隔AB:断开"},
        {panel.baseAB, "钻石上限次数基数AB:断开"},
        {panel.lowestAB, "钻石最低产出数量AB:断开"},
        {panel.ADSwitch, "广告开关:关"},
        {panel.languageSwitch, "语言状态:英语"},
        {panel.currencySwitch, "货币状态:美国"},
        {panel.currencyLocal, "多货币开关状态:2"},
    };
    for (const auto& [button, text] : shown) EXPECT_EQ(Label(button), text) << button->Name();
    EXPECT_EQ(FieldText(panel.boxIntervalIndex), "宝箱间隔:7");
    // The entry is cut loose, so the field shows the local 30 set above.
    EXPECT_EQ(FieldText(panel.baseFiled), "30");
    EXPECT_EQ(FieldText(panel.lowestFiled), "0.001");
    EXPECT_EQ(FieldText(panel.moneyField), "12.5");
    EXPECT_EQ(FieldText(panel.jumpLevelField), "1");
}

// Takes each row through the same cycle: an adjust tap while connected does nothing, the AB tap
// exposes the default local state, the next adjust flips it and one more flips it back.
TEST_F(TestPanelTest, EachRemoteSwitchIsCutLooseAndSetByHand) {
    struct Row {
        // Pointers to members let the table be written before a panel exists; they are applied to
        // the installed panel in the loop.
        engine::Node* TestPanel::*ab;
        engine::Node* TestPanel::*adjust;
        std::function<bool()> property;
        // The property once cut loose (default local state) and after one adjust.
        bool loose, adjusted;
        std::string adjustedLabel;
    };
    const Row rows[] = {
        {&TestPanel::guidanceScoreAB, &TestPanel::guidanceScoreAdjust,
         [&] { return abSwitch_.GuidanceScoreSwitch(); }, true, false, "引导评分状态:关"},
        {&TestPanel::riskAversionAB, &TestPanel::riskAversionAdjust, [&] { return abSwitch_.RiskAversion(); },
         false, true, "风险规避状态:开"},
        {&TestPanel::netGainAB, &TestPanel::netGainAdjust, [&] { return abSwitch_.NetGainSwitch(); }, true,
         false, "网赚开关状态:关"},
        {&TestPanel::boxAB, &TestPanel::boxAdjust, [&] { return abSwitch_.BoxSwitch(); }, true, false,
         "宝箱开关状态:关"},
        {&TestPanel::boxInGameAB, &TestPanel::boxInGameAdjust, [&] { return abSwitch_.BoxBarInGame(); },
         false, true, "游戏进度条状态:开"},
    };
    // The remote answers are changed before the install, so the connected state is read from these
    // values and not from the fake's defaults.
    configSdk_.funOpen = false;
    configSdk_.abInts["bonus_mode_switch"] = 0;
    TestPanel& panel = Install();
    panel.Init();
    for (const Row& row : rows) {
        SCOPED_TRACE((panel.*row.ab)->Name());
        // Read before the first tap, so the check after it compares with whatever the remote side
        // gives and needs no fixed value.
        const bool remote = row.property();
        Tap(panel.*row.adjust);  // connected: nothing to adjust
        EXPECT_EQ(row.property(), remote);
        Tap(panel.*row.ab);
        EXPECT_EQ(row.property(), row.loose);
        Tap(panel.*row.adjust);
        EXPECT_EQ(row.property(), row.adjusted);
        EXPECT_EQ(Label(panel.*row.adjust), row.adjustedLabel);
        Tap(panel.*row.adjust);
        EXPECT_EQ(row.property(), row.loose);
    }
}

TEST_F(TestPanelTest, TheInGameBarAndTheHooksFollowTheRows) {
    int riskCalls = 0, netCalls = 0;
    // The counters are attached before Install, so calls made during the install and Init are
    // counted too.
    hub_.riskAversionAct.Add([&](bool) { ++riskCalls; });
    hub_.netGainAct.Add([&](bool) { ++netCalls; });
    TestPanel& panel = Install();
    panel.Init();
    EXPECT_EQ(riskCalls, 4);  // two runs of the risk and money-mode rows
    EXPECT_EQ(netCalls, 2);
    Tap(panel.boxInGameAB);
    Tap(panel.boxInGameAdjust);  // bar state 2 -> 1: on
    EXPECT_TRUE(gameBar_->ActiveSelf());
    Tap(panel.riskAversionAB);
    Tap(panel.riskAversionAdjust);  // audit mode on hides it
    Tap(panel.boxInGameAdjust);
    EXPECT_FALSE(gameBar_->ActiveSelf());
    // Four calls from the start plus one for each of the two risk taps; the taps on the bar's own
    // buttons add none.
    EXPECT_EQ(riskCalls, 6);
}

// Types every refused text and then one good number into each field. A refusal must keep the
// stored value, show a hint and leave the text in place; the good number must be stored and clear
// the hint.
TEST_F(TestPanelTest, RefusedNumbersChangeNothingAndSayWhy) {
    TestPanel& panel = Install();
    panel.Init();
    Tap(panel.boxIntervalAB);
    Tap(panel.nthxAB);
    // The entries have to be cut loose first, so that GetABState reads the local numbers the
    // fields write.
    for (engine::Node* button : {panel.lowestAB, panel.baseAB, panel.floatAB, panel.leastAB}) Tap(button);
    // A known amount other than zero, so a refusal that reset the money would show.
    Set(prefs(), PrefKeys::MoneyCount, std::string("10"));

    struct Field {
        engine::Node* TestPanel::*field;
        std::function<std::string()> stored;
        std::vector<std::string> refused;
        std::string accepted, storedAfter;
    };
    const auto entry = [&](std::string_view key) {
        // key is captured by copy because it is a parameter of the outer lambda and is gone by the
        // time the inner one runs. Only the view is copied, so the label's characters must outlive
        // the table.
        return [&, key] { return NumberText::Format(abManager_.GetABState(key)); };
    };
    const Field fields[] = {
        {&TestPanel::moneyField,
         [&] { return Get(prefs(), PrefKeys::MoneyCount); },
         {"NaN", "Infinity", "-Infinity", "-1", "1e300", "abc"},
         "42.5",
         "42.5"},
        {&TestPanel::amazonField,
         [&] { return NumberText::Format(Get(prefs(), PrefKeys::AmazonCount)); },
         {"NaN", "-3", "Infinity"},
         "120",
         "120"},
        {&TestPanel::boxIntervalIndex,
         [&] { return NumberText::Format(Get(prefs(), PrefKeys::BoxIntervalIndex)); },
         {"0", "-2", "2.5", "NaN", "宝箱间隔:5"},
         "5",
         "5"},
        {&TestPanel::nthxIntervalIndex,
         [&] { return NumberText::Format(Get(prefs(), PrefKeys::NoThankIntervalValue)); },
         {"-1", "NaN", "1000"},
         "2.5",
         "2.5"},
        {&TestPanel::lowestFiled,
         entry(config::ABLabel::GuidanceScore),
         {"0", "-0.01", "NaN", "Infinity"},
         "0.01",
         "0.01"},
        {&TestPanel::baseFiled,
         entry(config::ABLabel::FloatingBase),
         {"0", "-5", "NaN", "Infinity"},
         "25",
         "25"},
        {&TestPanel::floatFiled, entry(config::ABLabel::FloatingTimer), {"0", "-1", "NaN"}, "4", "4"},
        {&TestPanel::leastFiled, entry(config::ABLabel::LeastTimer), {"-1", "NaN", "Infinity"}, "60", "60"},
    };
    for (const Field& f : fields) {
        engine::Node* field = panel.*f.field;
        SCOPED_TRACE(field->Name());
        // Read once per field and compared after each refusal, so a drift over several refused
        // texts is caught as well.
        const std::string before = f.stored();
        for (const std::string& text : f.refused) {
            Type(field, text);
            EXPECT_EQ(f.stored(), before) << text;
            EXPECT_FALSE(Hint().empty()) << text;
            EXPECT_EQ(FieldText(field), text) << "the refused text stays to be corrected";
        }
        Type(field, f.accepted);
        EXPECT_EQ(f.stored(), f.storedAfter);
        EXPECT_TRUE(Hint().empty());
    }
    // The refused values never reached the formula: a level still pays a finite amount.
    hub_.levelIndex = 9;
    // The entries are still cut loose here, so the payout is worked out with the numbers accepted
    // above, such as 25 for the base and 4 for the timer.
    const double pay = data_.OutputDollars();
    EXPECT_TRUE(std::isfinite(pay));
    EXPECT_GT(pay, 0);
}

// A jump must reach both the running game in hub_ and the stored preference, or a restart would
// return to the old level. The next button then counts on from the new number, 25 to 26.
TEST_F(TestPanelTest, TheLevelJumpPlaysThatLevelNext) {
    StartAt(3);
    TestPanel& panel = Install();
    panel.Init();
    for (const char* refused : {"0", "-4", "2.5", "NaN"}) {
        Type(panel.jumpLevelField, refused);
        EXPECT_EQ(hub_.levelIndex, 3) << refused;
        EXPECT_FALSE(Hint().empty());
    }
    // An empty edit keeps the level as well; no hint is asked for here.
    Type(panel.jumpLevelField, "");
    EXPECT_EQ(hub_.levelIndex, 3);
    Type(panel.jumpLevelField, "25");
    EXPECT_EQ(hub_.levelIndex, 25);
    EXPECT_EQ(Get(prefs(), PrefKeys::LevelIndex), 25);
    Tap(panel.nextBtn);
    EXPECT_EQ(hub_.levelIndex, 26);
}

// The stored money stays in dollars and only its display is converted, so the same 1.5 is shown in
// each currency in turn.
TEST_F(TestPanelTest, TheCurrencyStepsInItsOrderAndTheHudFollows) {
    Set(prefs(), PrefKeys::MoneyCount, std::string("1.5"));
    TestPanel& panel = Install();
    panel.Init();
    // With the built-in multi-currency value 2 every tap forces dollars.
    Set(prefs(), PrefKeys::StateID, std::string("MY"));
    Tap(panel.currencySwitch);
    EXPECT_EQ(Get(prefs(), PrefKeys::StateID), "US");
    EXPECT_EQ(Shown(), "$1.5");

    Tap(panel.currencyAB);  // cut loose: the local value 1 turns the choice on
    EXPECT_EQ(Label(panel.currencyLocal), "多货币开关状态:1");
    // Each text is 1.5 times that currency's rate: R$9 comes from 6, RM6 from 4, Rp21000 from
    // 14000, ฿45 from 30 and ₫34500 from 23000. The sixth step closes the circle at dollars.
    const std::pair<const char*, const char*> steps[] = {{"BR", "R$9"}, {"MY", "RM6"},    {"ID", "Rp21000"},
                                                         {"TH", "฿45"}, {"VN", "₫34500"}, {"US", "$1.5"}};
    for (const auto& [id, shown] : steps) {
        Tap(panel.currencySwitch);
        EXPECT_EQ(Get(prefs(), PrefKeys::StateID), id);
        EXPECT_EQ(Shown(), shown) << id;
    }
    Tap(panel.currencyLocal);  // local 1 -> 2: back to dollars
    EXPECT_EQ(Label(panel.currencyLocal), "多货币开关状态:2");
    // With the local value still at 1 this tap would have moved on from US to BR; at 2 it stays on
    // dollars.
    Tap(panel.currencySwitch);
    EXPECT_EQ(Label(panel.currencySwitch), "货币状态:美国");
}

TEST_F(TestPanelTest, TheLanguageStepsThroughTheSixAndTheAdSwitchFlips) {
    TestPanel& panel = Install();
    panel.Init();
    // The panel starts in English, so the first tap gives pt and the sixth is back at en.
    const char* order[] = {"pt", "ms", "in", "th", "vi", "en"};
    for (const char* code : order) {
        Tap(panel.languageSwitch);
        EXPECT_EQ(localization_.CurLanguage(), code);
    }
    // A seventh tap starts the circle again, which leaves a language other than English for the
    // local switch to reset.
    Tap(panel.languageSwitch);
    EXPECT_EQ(Label(panel.languageSwitch), "语言状态:葡萄牙语");
    Tap(panel.languageAB);
    Tap(panel.languageLocal);  // local 1 -> 2 and back to English
    EXPECT_EQ(localization_.CurLanguage(), "en");
    Tap(panel.languageSwitch);  // the switch is not 1: English stays
    EXPECT_EQ(localization_.CurLanguage(), "en");

    Tap(panel.ADSwitch);
    EXPECT_EQ(Get(prefs(), PrefKeys::ADSwitch), 2);
    EXPECT_EQ(Label(panel.ADSwitch), "广告开关:关");
    Tap(panel.ADSwitch);
    EXPECT_EQ(Get(prefs(), PrefKeys::ADSwitch), 1);
}

// Checks that a drawn fragment is recorded in data_ and reported through testAct, and that
// computing a payout refreshes the raw output and multiplier labels.
TEST_F(TestPanelTest, TheFragmentToolRecordsWhatItDrawsAndTheFormulaShowsItsRawValue) {
    TestPanel& panel = Install();
    panel.Init();
    // Install has just added its root, so it is the world root's last child.
    engine::Node* root = world_.Root().Child(world_.Root().ChildCount() - 1);
    auto* tool = root->GetComponent<devpanel::AddDebrisTool>();
    Tap(tool->debrisBtn);
    const std::string label = tool->debrisText->GetComponent<engine::Text>()->GetText();
    // Counts bytes, not characters; it stops the test when the draw left no name on the label.
    ASSERT_GE(label.size(), 4u);
    EXPECT_EQ(testActs_, 1);
    int owned = 0;
    for (auto type : {economy::DebrisType::iPhone, economy::DebrisType::LV, economy::DebrisType::Switch,
                      economy::DebrisType::Dyson})
        owned += static_cast<int>(data_.GetDebris(type).size());
    EXPECT_EQ(owned, 1);
    Tap(tool->debris10Btn);
    // The tenfold button reports each draw by itself: 1 + 10 = 11.
    EXPECT_EQ(testActs_, 11);

    hub_.levelIndex = 9;
    // Called for its side effect on the labels, so the amount is dropped.
    data_.OutputDollars();
    // rfind with position 0 can match at the start alone, which makes this a prefix test; the
    // number after the caption is left open.
    EXPECT_EQ(Label(panel.outPutBtn).rfind("原产出：", 0), 0u);
    EXPECT_EQ(Label(panel.outPutMulti), "倍率：1");
}

// The mode is read at the install, so each pass sets the preference first and installs a new
// panel. Instance must then point to the newest one.
TEST_F(TestPanelTest, ItShowsOnlyInDeveloperModeAndTheCornerButtonOpensTheSheet) {
    for (int mode : {0, 1}) {
        Set(prefs(), PrefKeys::ScreenRotation, mode);
        Install();
        engine::Node* root = hub_.testPanel.back();
        EXPECT_EQ(root->ActiveSelf(), mode == 1);
        EXPECT_EQ(TestPanel::Instance, panel_);
    }
    engine::Node* root = hub_.testPanel.back();
    engine::Node* sheet = root->Child(0);
    EXPECT_FALSE(sheet->ActiveSelf());
    // Written after the install and before the tap, so the 7 in the field proves that opening the
    // sheet reads the money afresh.
    Set(prefs(), PrefKeys::MoneyCount, std::string("7"));
    // The corner button is the root's last child, the sheet its first.
    Tap(root->Child(root->ChildCount() - 1));
    EXPECT_TRUE(sheet->ActiveSelf());
    EXPECT_EQ(FieldText(panel_->moneyField), "7");
}

// The corner button stays over the sheet; the sheet's rows (clipped by its scroll view) end above it.
TEST_F(TestPanelTest, TheSheetsRowsEndAboveTheCornerButton) {
    Set(prefs(), PrefKeys::ScreenRotation, 1);
    Install();
    engine::Node* root = hub_.testPanel.back();
    engine::Node* view = root->Child(0)->Find("view");
    ASSERT_NE(view, nullptr);
    const engine::Rect rows = flowtest::WorldRect(*view);
    const engine::Rect button = flowtest::WorldRect(*root->Child(root->ChildCount() - 1));
    // y is a rectangle's lower edge and grows upwards: a button at y 40 with height 80 would need
    // the view to begin above 120. The view clips its rows, so its own rectangle is enough to
    // check.
    EXPECT_GT(rows.y, button.y + button.h);
}

}  // namespace
