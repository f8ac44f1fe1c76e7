/*
 * Drives the developer panel from the preference store: a tap changes a key, and the labels are
 * then written from what is stored or from what the SDK answers. A constant table per remote
 * switch pairs its keys with its buttons and texts, so the same row helpers serve them all.
 * SetServices has to come first, since it stores the services the handlers use and binds the
 * controls; Init then fills the labels. Handlers that fire a hub event do so after the row helper
 * has stored its value, so that listeners can read the new one.
 */
#include "devpanel/TestPanel.h"

#include "config/ABSwitch.h"
#include "config/SdkSource.h"
#include "devpanel/DevTexts.h"
#include "engine/Log.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/Text.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "ui/Required.h"

// The panel's texts are fixed developer texts, kept as the testers know them.
namespace devpanel {

// Set in Awake and reset in OnDestroy; the raw-output callback tests it for null before each use.
TestPanel* TestPanel::Instance = nullptr;

// A remote switch with its local override: the switch key decides the source, the state
// key holds the local value.
struct TestPanel::Row {
    const PrefKey<int>& switchKey;
    const PrefKey<int>& stateKey;
    const char* prefix;
    // Members rather than nodes, so the tables can be constants that exist before a panel does;
    // the helpers resolve them with this->*.
    engine::Node* TestPanel::*switchButton;
    engine::Node* TestPanel::*stateButton;
    int stateLow, stateHigh;
    std::string (*localLabel)(int state);
    // Asked anew whenever the remote label is drawn, while localLabel is given the stored number.
    std::string (*remoteLabel)(config::SdkSource& remote);
};

void TestPanel::Awake() {
    Instance = this;
}

void TestPanel::OnDestroy() {
    // An older panel destroyed after a newer one has woken must not clear the newer one's pointer.
    if (Instance == this) Instance = nullptr;
}

void TestPanel::SetServices(const Services& services) {
    services_.emplace(services);
    Bind();
}

void TestPanel::Bind() {
    const std::pair<engine::Node*, void (TestPanel::*)()> clicks[] = {
        {nextBtn, &TestPanel::NextLevel},
        {guidanceScoreAB, &TestPanel::GuidanceScore},
        {guidanceScoreAdjust, &TestPanel::GuidanceScoreAdjust},
        {riskAversionAB, &TestPanel::RiskAversion},
        {riskAversionAdjust, &TestPanel::RiskAversionAdjust},
        {netGainAB, &TestPanel::NetGain},
        {netGainAdjust, &TestPanel::NetGainAdjust},
        {boxAB, &TestPanel::Box},
        {boxAdjust, &TestPanel::BoxAdjust},
        {boxIntervalAB, &TestPanel::BoxInterval},
        {nthxAB, &TestPanel::NthxInterval},
        {boxInGameAB, &TestPanel::BoxBarInGame},
        {boxInGameAdjust, &TestPanel::BoxBarInGameAdjust},
        {lowestAB, &TestPanel::DiamondAB},
        {baseAB, &TestPanel::BaseAB},
        {floatAB, &TestPanel::FloatAB},
        {leastAB, &TestPanel::LeastAB},
        {languageAB, &TestPanel::LanguageAB},
        {currencyAB, &TestPanel::CurrencyAB},
        {languageSwitch, &TestPanel::LanguageAdjust},
        {currencySwitch, &TestPanel::CurrencyAdjust},
        {languageLocal, &TestPanel::LanguageLocal},
        {currencyLocal, &TestPanel::CurrencyLocal},
        {ADSwitch, &TestPanel::ADState},
    };
    // The init capture copies the member pointer into the listener, because the table is local and
    // gone once Bind returns. The listener also holds this, so it must not be called after the
    // panel is gone.
    for (const auto& [node, handler] : clicks)
        if (auto* button = ui::RequiredComponent<engine::Button>(node, "TestPanel"))
            button->AddListener([this, handler = handler] { (this->*handler)(); });
    const std::pair<engine::Node*, void (TestPanel::*)(const std::string&)> edits[] = {
        {moneyField, &TestPanel::ChangeMoney},
        {amazonField, &TestPanel::ChangeAmazon},
        {jumpLevelField, &TestPanel::JumpLevel},
        {boxIntervalIndex, &TestPanel::BoxIntervaAdjust},
        {nthxIntervalIndex, &TestPanel::NthxIntervaAdjust},
        {lowestFiled, &TestPanel::DiamondFiled},
        {baseFiled, &TestPanel::BaseFiled},
        {floatFiled, &TestPanel::FloatFiled},
        {leastFiled, &TestPanel::LeastFiled},
    };
    for (const auto& [node, handler] : edits)
        if (auto* field = ui::RequiredComponent<engine::InputField>(node, "TestPanel"))
            field->SetOnEndEdit(
                [this, handler = handler](const std::string& text) { (this->*handler)(text); });
}

void TestPanel::Init() {
    // Two runs bring a toggle back: a switch key of 0 goes to 1 and then to 0 again. The hub
    // events fire in both runs, so their listeners must bear repeated calls.
    for (int run = 0; run < 2; ++run) {
        GuidanceScore();
        RiskAversion();
        NetGain();
        Box();
        BoxInterval();
        NthxInterval();
        BoxBarInGame();
        DiamondAB();
        BaseAB();
        FloatAB();
        LeastAB();
        ADState();
    }
    LanguageInit();
    CurrencyInit();
    ShowFields();
    // The minimum-payout row flips the rating prompt's local state too, so the rating row's
    // label of the first run may be stale.
    ShowRatingRow();
}

void TestPanel::OutPut(double ret, double multi) {
    SetLabel(outPutBtn, "原产出：" + NumberText::Format(ret));
    SetLabel(outPutMulti, "倍率：" + NumberText::Format(multi));
}

void TestPanel::SetLabel(engine::Node* button, std::string_view text) {
    // A null button or one without children is passed over silently.
    if (button && button->ChildCount() > 0)
        if (auto* label = button->Child(0)->GetComponent<engine::Text>()) label->SetText(text);
}

void TestPanel::SetField(engine::Node* field, std::string_view text) {
    if (auto* input = field->GetComponent<engine::InputField>()) input->SetText(text);
}

bool TestPanel::Check(std::string_view text, const NumberRule& rule, double& value) {
    const std::optional<double> accepted = Accept(text, rule);
    auto* label = hint->GetComponent<engine::Text>();
    // A refusal leaves value untouched, so callers must look at the result before using it. The
    // text of an earlier refusal goes as soon as an input is accepted.
    if (!accepted) {
        label->SetText(rule.Hint());
        engine::Log::Warning("测试面板：拒绝输入 " + std::string(text));
        return false;
    }
    label->SetText("");
    value = *accepted;
    return true;
}

// ---- remote switches

namespace {

const TestPanel::Row kGuidanceScore{
    PrefKeys::GuidanceScoreSwitch,
    PrefKeys::GuidanceScoreState,
    "评分引导AB:",
    &TestPanel::guidanceScoreAB,
    &TestPanel::guidanceScoreAdjust,
    0,
    1,
    [](int state) { return std::string("引导评分状态:") + OnOff(state != 0); },
    [](config::SdkSource& remote) { return std::string("评分引导状态:") + OnOff(remote.IsRateOpen()); }};

const TestPanel::Row kRiskAversion{PrefKeys::RiskAversionSwitch, PrefKeys::RiskAversionState,
                                   "风险规避AB:", &TestPanel::riskAversionAB, &TestPanel::riskAversionAdjust,
                                   0, 1,
                                   // Local state 1 means audit mode off.
                                   [](int state) { return std::string("风险规避状态:") + OnOff(state == 0); },
                                   [](config::SdkSource& remote) {
                                       // Asked once and kept, so that the log line and the label
                                       // report the same answer.
                                       const bool audit = remote.IsAuditMode();
                                       engine::Log::Info(std::string("FFF:") + (audit ? "True" : "False"));
                                       return std::string("风险规避状态:") + OnOff(audit);
                                   }};

const TestPanel::Row kNetGain{
    PrefKeys::NetGainSwitch,
    PrefKeys::NetGainState,
    "网赚开关AB:",
    &TestPanel::netGainAB,
    &TestPanel::netGainAdjust,
    0,
    1,
    [](int state) { return std::string("网赚开关状态:") + OnOff(state != 0); },
    [](config::SdkSource& remote) { return std::string("网赚开关状态:") + OnOff(remote.IsFunOpen()); }};

const TestPanel::Row kBox{PrefKeys::BoxSwitch,
                          PrefKeys::BoxState,
                          "宝箱开关AB:",
                          &TestPanel::boxAB,
                          &TestPanel::boxAdjust,
                          0,
                          1,
                          [](int state) { return std::string("宝箱开关状态:") + OnOff(state != 0); },
                          [](config::SdkSource& remote) {
                              // The default of 1 makes an absent value read as on. For box_s in
                              // the next table the default of 2 makes it read as off.
                              return std::string("宝箱开关状态:") +
                                     OnOff(remote.GetAbInt("bonus_mode_switch", 1) == 1);
                          }};

// The local states are 1 for on and 2 for off, so the lower bound matters: a tap on 2 gives 3,
// which wraps to 1 and not to 0.
const TestPanel::Row kBoxBarInGame{
    PrefKeys::BoxBarInGameSwitch,
    PrefKeys::BoxBarInGameState,
    "游戏进度条AB:",
    &TestPanel::boxInGameAB,
    &TestPanel::boxInGameAdjust,
    1,
    2,
    [](int state) { return std::string("游戏进度条状态:") + OnOff(state == 1); },
    [](config::SdkSource& remote) {
        return std::string("游戏进度条状态:") + OnOff(remote.GetAbInt("box_s", 2) == 1);
    }};

}  // namespace

void TestPanel::SwitchRow(const Row& row) {
    // 1 cuts the switch loose and 0 follows the remote value: Step(0, 0, 1) gives 1, and Step(1,
    // 0, 1) passes the upper bound and gives 0. The state key is not touched, so the local value
    // is still there after a spell on the remote source.
    Set(Prefs(), row.switchKey, Step(Get(Prefs(), row.switchKey), 0, 1));
    ShowRow(row);
}

void TestPanel::ShowRow(const Row& row) {
    // Writes no key, which lets Init redraw a row without flipping it.
    const int key = Get(Prefs(), row.switchKey);
    SetLabel(this->*row.switchButton, std::string(row.prefix) + Link(key != 0));
    SetLabel(this->*row.stateButton,
             key != 0 ? row.localLabel(Get(Prefs(), row.stateKey)) : row.remoteLabel(services_->remote));
}

void TestPanel::AdjustRow(const Row& row) {
    // While the remote source decides, the state label shows the remote answer, so a tap must
    // neither change the hidden local value nor overwrite that label.
    if (Get(Prefs(), row.switchKey) != 1) return;
    const int state = Step(Get(Prefs(), row.stateKey), row.stateLow, row.stateHigh);
    Set(Prefs(), row.stateKey, state);
    SetLabel(this->*row.stateButton, row.localLabel(state));
}

void TestPanel::GuidanceScore() {
    SwitchRow(kGuidanceScore);
}

void TestPanel::GuidanceScoreAdjust() {
    AdjustRow(kGuidanceScore);
    // The same key is the minimum-payout entry's flag.
    ShowDiamondFlag();
}

void TestPanel::ShowRatingRow() {
    ShowRow(kGuidanceScore);
}

void TestPanel::RiskAversion() {
    SwitchRow(kRiskAversion);
    // Fired after SwitchRow has stored the key, so a listener that reads it sees the new source.
    services_->hub.riskAversionAct.Fire(true);
}

void TestPanel::RiskAversionAdjust() {
    AdjustRow(kRiskAversion);
    // Fires even when AdjustRow ignored the tap, so the event is no proof that a value changed.
    services_->hub.riskAversionAct.Fire(true);
}

void TestPanel::NetGain() {
    SwitchRow(kNetGain);
    services_->hub.netGainAct.Fire(true);
    // Listeners of riskAversionAct are told of a net gain change as well, after those of
    // netGainAct.
    services_->hub.riskAversionAct.Fire(true);
}

void TestPanel::NetGainAdjust() {
    AdjustRow(kNetGain);
    services_->hub.netGainAct.Fire(true);
    services_->hub.riskAversionAct.Fire(true);
}

void TestPanel::Box() {
    SwitchRow(kBox);
}

void TestPanel::BoxAdjust() {
    AdjustRow(kBox);
}

void TestPanel::BoxBarInGame() {
    SwitchRow(kBoxBarInGame);
    // Comes after SwitchRow, so the switch store is asked only once the new key is stored.
    ShowGameBar();
}

void TestPanel::BoxBarInGameAdjust() {
    AdjustRow(kBoxBarInGame);
    ShowGameBar();
}

void TestPanel::ShowGameBar() {
    // Goes through the switch store rather than this row's keys, because two further switches have
    // a say in the bar. A hub without a bar is skipped.
    config::ABSwitch& switches = services_->switches;
    if (engine::Node* bar = services_->hub.gameBar)
        bar->SetActive(switches.BoxSwitch() && !switches.RiskAversion() && switches.BoxBarInGame());
}

// ---- ads

void TestPanel::ADState() {
    // This key has no source switch beside it. 1 is on and 2 is off: a stored 1 becomes 2, while 2
    // steps to 3 and wraps to 1.
    const int state = Step(Get(Prefs(), PrefKeys::ADSwitch), 1, 2);
    Set(Prefs(), PrefKeys::ADSwitch, state);
    SetLabel(ADSwitch, std::string("广告开关:") + OnOff(state == 1));
}

}  // namespace devpanel
