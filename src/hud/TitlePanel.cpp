/*
 * Connects the HUD's nodes to the game: on entry the panel hands its callbacks and target nodes to
 * the hub, binds its buttons, draws the current state and then subscribes to changes. Later
 * notifications carry little data, so the handlers read the hub, the switches and the key manager
 * again and update labels or visibility from them. The layout must have filled in the node fields
 * before entry, because several are used without a check. Leaving the panel removes its button
 * bindings and its event, switch, share and language listeners.
 */
#include "hud/TitlePanel.h"

#include <algorithm>

#include "config/ABSwitch.h"
#include "economy/CommonEvent.h"
#include "economy/CommonEventField.h"
#include "economy/Data.h"
#include "economy/KeyManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Text.h"
#include "foundation/AudioManager.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationEvent.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "game/MoneyMaterials.h"
#include "game/TipHint.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/SdkAb.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/BoxProgress.h"
#include "ui/Look.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace ui {

namespace {

constexpr std::string_view kPanel = "TitlePanel";

void Sound(std::string_view name) {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX(name);
}

// May be null, so callers test the result before they report anything.
sdk::analy::BuryPoint* Analytics() {
    return sdk::analy::BuryPoint::Instance;
}

void SetLabel(engine::Node* node, const std::string& value) {
    if (!node) return;
    if (auto* text = node->GetComponent<engine::Text>()) text->SetText(value);
}

// Accepts null, which lets callers pass optional nodes and whole lists without a test of their
// own.
void Show(engine::Node* node, bool on) {
    if (node) node->SetActive(on);
}

// Opens a screen from a counter button, which works only while the board is in play and
// no reward animation runs.
std::function<void()> CounterButton(QUITYPE screen, int pageButton) {
    return [screen, pageButton] {
        // The hub and its flags are read at the moment of the click, not when the listener is
        // made, so one listener serves the panel's whole stay.
        game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
        if (!hub || !hub->isStart || !hub->btnClick) return;
        Sound("click");
        hub->UI().OpenUI(screen);
        if (auto* track = Analytics()) track->CGamePage(pageButton);
    };
}

}  // namespace

// The hub gets its callbacks and nodes first and the buttons are bound next. Init then draws
// everything once, before the change listeners are added, so it calls the visibility handlers
// itself.
void TitlePanel::OnEnter() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    hub->SetTopAct.Set([this] { SetMode(); });
    hub->TitleAct.Set([this] { SetTitle(); });
    hub->flyAct.Set(
        [this](game::FlyObj o, double v, game::DebrisType d, float t, float p) { Fly(o, v, d, t, p); });
    hub->exchangeRoll.Set([this](game::FlyObj o, double v, float t, float p) { Roll(o, v, t, p); });
    hub->titleReturnAct.Set(
        [this](game::BtnType type, std::function<void()> action) { Return(type, action); });
    hub->boxPlan.Set([this] { BoxPlan(); });
    hub->boxPlanInit.Set([this] { BoxPlanInit(); });
    hub->titleBill = moneyBtn;
    hub->targetMoney = moneyFlyTarget;
    hub->targetAmazon = amazonFlyTarget;
    hub->targetDebris = debrisFlyTarget;
    hub->gameBar = boxBarEntirety;
    // Child 0 of a counter plate is its text. Roll and SetTopPanelValue rely on the same child
    // order, so nothing may be inserted before it.
    hub->moneyText = moneyBtn->Child(0);
    hub->amazonText = cardBtn->Child(0);
    // Begins with the settings button showing and the return button hidden.
    Return(game::BtnType::Setting, {});
    BindButtons();
    QUIBase::OnEnter();
    Init();
    // The tokens are kept because OnExit removes these two subscriptions by token.
    riskToken_ = hub->riskAversionAct.Add([this](bool isCache) { RiskAversionAlement(isCache); });
    netGainToken_ = hub->netGainAct.Add([this](bool isCache) { NetGainAlement(isCache); });
    RegisterListeners();
    // Kept in a member so that StopFollowingLanguage can pass the same listener back. The title is
    // rebuilt from the current level number, not translated from the text on screen.
    onLanguage_ = [this] { SetLabel(titleText, TitleText()); };
    LocalizationEvent::AddListener(LocalizationEventType::ChangeLanguage, onLanguage_);
}

void TitlePanel::OnExit() {
    StopFollowingLanguage();
    UnbindButtons();
    if (game::GameManager* hub = ui::Required<game::GameManager>(kPanel)) {
        hub->riskAversionAct.Remove(riskToken_);
        hub->netGainAct.Remove(netGainToken_);
    }
    // Each key was stored with the id its registration returned, and the pair is needed to remove
    // that one listener.
    if (economy::CommonEvent* events = economy::CommonEvent::Events) {
        for (const auto& [key, id] : events_) events->RemoveEventListener(key, id);
    }
    events_.clear();
    if (sdk::bridge::Mgr::Instance) {
        sdk::SdkAb::RemoveAbListener("fun_control", funControl_);
        sdk::SdkAb::RemoveAbListener("eid", eid_);
    }
    QGF::QSDKManager* ads = QGF::QSDKManager::Instance;
    // The share listener is created only if the ad manager existed at registration, so it can
    // still be empty here.
    if (ads && share_) ads->RemoveShareListener(share_);
    QUIBase::OnExit();
}

// Also covers a panel destroyed without a prior exit. The language listener captures this panel
// and must not outlive it.
void TitlePanel::OnDestroy() {
    StopFollowingLanguage();
    QUIBase::OnDestroy();
}

void TitlePanel::StopFollowingLanguage() {
    if (onLanguage_) LocalizationEvent::RemoveListener(LocalizationEventType::ChangeLanguage, onLanguage_);
    // Emptying the member turns a second call into a no-op, which matters because both OnExit and
    // OnDestroy come here.
    onLanguage_ = {};
}

// Attaches the fixed click actions and records each listener's id with its node for UnbindButtons.
// The return button is left out, since Return replaces its action as screens change.
void TitlePanel::BindButtons() {
    auto bind = [this](engine::Node* node, std::function<void()> action) {
        if (!node) return;
        if (auto* button = ui::RequiredComponent<engine::Button>(node, kPanel))
            bindings_.push_back({node, button->AddListener(std::move(action))});
    };
    // Opens without the checks in CounterButton, so the menu is reachable before the board starts
    // and while a reward is animated.
    bind(settingBtn, [] {
        Sound("click");
        if (game::GameManager* hub = ui::Required<game::GameManager>(kPanel))
            hub->UI().OpenUI(QUITYPE::MenuPanel);
        if (auto* track = Analytics()) track->CGamePage(4);
    });
    // The three cash-out entries open the same screen and differ only in the number reported to
    // analytics.
    bind(moneyBtn, CounterButton(QUITYPE::CashOutPanel, 1));
    bind(cardBtn, CounterButton(QUITYPE::CashOutPanel, 2));
    bind(cashOutBtn, CounterButton(QUITYPE::CashOutPanel, 5));
    bind(prizeCenterBtn, CounterButton(QUITYPE::CollectionPanel, 3));
    bind(awardExplainBtn, [] {
        Sound("click");
        if (game::GameManager* hub = ui::Required<game::GameManager>(kPanel))
            hub->UI().OpenUI(QUITYPE::AwardExplainPanel);
    });
    bind(tipBtn, [this] { Tip(); });
    // The breathing is stopped and marked as seen before the share flow is entered.
    bind(fissionBtn, [this] {
        ClickBtnShare();
        if (auto* ads = QGF::QSDKManager::Instance) ads->EnterShare(1);
    });
}

void TitlePanel::UnbindButtons() {
    for (const Binding& b : bindings_) {
        // Removes by id, so listeners that others put on the same button stay.
        if (auto* button = b.button->GetComponent<engine::Button>()) button->RemoveListener(b.id);
    }
    bindings_.clear();
}

// Each source is optional and is skipped when its singleton does not exist. What is registered
// here is undone in OnExit.
void TitlePanel::RegisterListeners() {
    if (sdk::bridge::Mgr::Instance) {
        funControl_ = sdk::MakeListener<bool>([this](bool isCache) {
            // This one switch affects both the explain button and the box bar, so both are
            // evaluated again.
            RiskAversionAlement(isCache);
            BoxPlanAlement(isCache);
        });
        eid_ = sdk::MakeListener<bool>([this](bool isCache) { NetGainAlement(isCache); });
        sdk::SdkAb::AddAbListener("fun_control", funControl_);
        sdk::SdkAb::AddAbListener("eid", eid_);
    }
    if (QGF::QSDKManager* ads = QGF::QSDKManager::Instance) {
        share_ = sdk::MakeListener<sdk::bridge::interf::ShareType, int, double, int, bool, bool, double>(
            [this](sdk::bridge::interf::ShareType type, int rewardType, double rewardVal, int animType,
                   bool fission, bool cross, double balance) {
                OnShareCallback(type, rewardType, rewardVal, animType, fission, cross, balance);
            });
        ads->AddShareListener(share_);
    }
    if (economy::CommonEvent* events = economy::CommonEvent::Events) {
        events_.emplace_back(
            economy::CommonEventField::AddKey,
            events->AddEventListener(economy::CommonEventField::AddKey, [this](const std::any& data) {
                // The pointer form of any_cast gives null for a payload of another type, so a
                // wrong event is logged and does not throw.
                if (const auto* p = std::any_cast<engine::Vec2>(&data))
                    AddKey(*p);
                else
                    engine::Log::Error("AddKey without a position");
            }));
        events_.emplace_back(economy::CommonEventField::ShowKey,
                             events->AddEventListener(economy::CommonEventField::ShowKey,
                                                      [this](const std::any&) { ShowKey(); }));
    }
}

// Brings the whole HUD in line with the current settings and starts its endless motions. Without
// the hub or the switches nothing is drawn.
void TitlePanel::Init() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!hub || !switches) return;
    if (assets) {
        // Money pictures follow the currency's materials, also when it changes later.
        game::AddCurrencyPictures(*hub, *assets, game::kShareMaterial, fissionSprites, switches->Order());
        // Comes after AddCurrencyPictures, which is given the pictures for this same material.
        look::ApplyMaterial(fissionBtn, game::kShareMaterial, *assets);
        look::ApplyMaterial(moneyFlyTarget, game::kCoinMaterial, *assets);
        // The banner's cash pictures, first and last, show the payout's currency.
        if (cutObj && cutObj->ChildCount() > 0) {
            look::ApplyMaterial(cutObj->Child(0), game::kCoinsMaterial, *assets);
            look::ApplyMaterial(cutObj->Child(cutObj->ChildCount() - 1), game::kCoinsMaterial, *assets);
        }
    }
    BreathingBtnShare();
    // Set before SetMode, which picks the visible face from it.
    hub->panelType = game::PanelType::Start;
    SetMode();
    SetTopPanelValue();
    // This call and the next two each start a chain that renews itself, so nothing has to drive
    // them per frame.
    CutEffect();
    CutCashOut();
    StartTextAni();
    Adaptive();
    // The handlers ignore their argument and read the switches, so the value passed here has no
    // effect.
    RiskAversionAlement(false);
    NetGainAlement(false);
    BoxPlanInit();
    KeysInit();
}

// Shows the start face, the game face or neither, according to the hub's panelType.
void TitlePanel::SetMode() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    switch (hub->panelType) {
        case game::PanelType::Start:
            Show(startPanel, true);
            Show(gamePanel, false);
            break;
        case game::PanelType::Game:
            Show(startPanel, false);
            Show(gamePanel, true);
            // Brings back the hint button if Tip hid it earlier.
            Show(gamePanel->Child(0), true);
            if (auto* ads = QGF::QSDKManager::Instance) ads->OnUIShow(QGF::RewardAdsType::employProp);
            break;
        case game::PanelType::None:
            Show(startPanel, false);
            Show(gamePanel, false);
            break;
    }
}

void TitlePanel::SetTitle() {
    if (!ui::Required<game::GameManager>(kPanel)) return;
    SetLabel(titleText, TitleText());
    // The layout leaves the plate hidden, so it first appears together with a title.
    Show(titlePlate, true);
}

// Joins the localized title and the level number with a space. Without a Localization, level 12
// gives a space followed by 12; without a hub the number is left out.
std::string TitlePanel::TitleText() const {
    const game::GameManager* hub = game::GameManager::Instance;
    Localization* localization = Localization::Instance;
    std::string title = localization ? localization->GetValue("结算弹窗-标题") : "";
    title += ' ';
    title += hub ? std::to_string(hub->levelIndex) : "";
    return title;
}

// Writes both counters at once, without the count-up that Roll plays.
void TitlePanel::SetTopPanelValue() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!hub || !switches) return;
    const float amazon = Get(hub->Prefs(), PrefKeys::AmazonCount);
    economy::Data* data = economy::Data::Instance;
    // Without risk aversion, or without Data to supply the digits, the fraction is cut off and
    // 2.75 shows as 2.
    if (switches->RiskAversion() && data)
        SetLabel(cardBtn->Child(0), NumberText::Format(amazon, data->Digits()));
    else
        SetLabel(cardBtn->Child(0), std::to_string(static_cast<int>(amazon)));
    SetLabel(moneyBtn->Child(0), switches->CurrencySymbol() +
                                     NumberText::Format(switches->MoneyCount(), switches->RetainString()));
}

// Swaps the settings group for the return group or back. The action is used only with
// BtnType::Return and is ignored otherwise.
void TitlePanel::Return(game::BtnType btnType, std::function<void()> _action) {
    const bool back = btnType == game::BtnType::Return;
    Show(returnObj, back);
    Show(gameObj, !back);
    if (!back) return;
    auto* button = ui::RequiredComponent<engine::Button>(returnBtn, kPanel);
    if (!button) return;
    // The button carries one action at a time: an earlier screen's action would otherwise run
    // along with the new one. An empty action leaves the button without any.
    button->RemoveAllListeners();
    if (_action) button->AddListener(std::move(_action));
}

// Puts the bar in its state before the current level's advance, without animation, and then
// decides whether it shows at all. BoxPlan later plays the advance from the same calculation.
void TitlePanel::BoxPlanInit() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!hub || !switches) return;
    const BoxProgress progress =
        ComputeBoxProgress(hub->levelIndex, switches->BoxInterval(), boxPlanRect->Size().x);
    m_plan = progress.plan;
    ShowBoxProgressBefore(boxPlanRect, boxPlanText, progress);
    BoxPlanAlement(false);
}

void TitlePanel::BoxPlan() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!hub || !switches) return;
    const BoxProgress progress =
        ComputeBoxProgress(hub->levelIndex, switches->BoxInterval(), boxPlanRect->Size().x);
    m_plan = progress.plan;
    // The routine gets handles instead of pointers, since it goes on after this call and the nodes
    // may be gone before it ends.
    GetWorld()->Routines().Start(GetNode(),
                                 AdvanceBoxProgress(boxPlanRect->Handle(), boxPlanText->Handle(), progress));
}

void TitlePanel::RiskAversionAlement(bool) {
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!switches) return;
    // Both switches must be on for the explain button to show.
    m_riskAversion = switches->RiskAversion() && switches->NetGainSwitch();
    Show(awardExplainBtn, m_riskAversion);
}

// Shows or hides everything tied to earnings: the two counters, cash-out with its glow, the prize
// button and the share button.
void TitlePanel::NetGainAlement(bool) {
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!switches) return;
    m_netGainSwitch = switches->NetGainSwitch();
    for (engine::Node* node : {cardBtn, moneyBtn, cashOutBtn, prizeCenterBtn, cashOutObj})
        Show(node, m_netGainSwitch);
    // The share button is switched through its parent, as in OnShareCallback.
    if (fissionBtn) Show(fissionBtn->Parent(), m_netGainSwitch);
    sdk::analy::BuryPoint* track = Analytics();
    // With the switch off, nothing is reported to analytics.
    if (!m_netGainSwitch || !track) return;
    if (economy::Data* data = economy::Data::Instance)
        track->Progress(0, static_cast<double>(data->usdLimit));
    // Reported even when Data is missing and the progress report was skipped.
    track->UserChange();
}

void TitlePanel::BoxPlanAlement(bool) {
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!switches) return;
    // Risk aversion hides the bar even when both box switches are on.
    Show(boxBarEntirety, switches->BoxSwitch() && !switches->RiskAversion() && switches->BoxBarInGame());
}

// Without a key manager the amount counts as 0, which hides the board and all its icons.
void TitlePanel::KeysInit() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    economy::KeyManager* keyManager = economy::KeyManager::Instance;
    const int amount = keyManager ? keyManager->KeyAmount() : 0;
    Show(keysBoard, hub->CashOutMode() == game::CashOutMode::Keys && amount >= 1);
    // The first icons are lit up to the amount: 3 keys show icons 0 to 2, and an amount above the
    // number of icons shows them all.
    for (size_t i = 0; i < keys.size(); ++i) Show(keys[i], static_cast<int>(i) < amount);
}

// Stores a newly found key and flies its icon from the place where it was found to its slot.
void TitlePanel::AddKey(engine::Vec2 worldPosition) {
    economy::KeyManager* keyManager = economy::KeyManager::Instance;
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!keyManager || !hub) return;
    // The count before the addition is also the index of the icon to fill: with 2 keys held, 3 is
    // stored and icon 2 flies.
    const int a = keyManager->KeyAmount();
    keyManager->SetKeyAmount(a + 1);
    keyManager->RefreshNextKey(hub->levelIndex);
    // The key is already stored at this point, so one beyond the last icon still counts and only
    // its flight is left out.
    if (a < 0 || a >= static_cast<int>(keys.size())) {
        engine::Log::Info("钥匙 " + std::to_string(a + 1) + " has no icon on the key board");
        return;
    }
    engine::Node* key = keys[static_cast<size_t>(a)];
    // The slot's position must be read before the icon is moved to the start, or the flight would
    // have no way home.
    const engine::Vec2 home = key->WorldPosition();
    key->SetWorldPosition(worldPosition);
    key->SetActive(true);
    GetWorld()->Tweens().To<engine::Vec2>(
        key, [key] { return key->WorldPosition(); }, [key](engine::Vec2 p) { key->SetWorldPosition(p); },
        home, 1.0f);
}

void TitlePanel::ShowKey() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    // In other cash-out modes the event is ignored. The icons themselves are not touched.
    if (hub && hub->CashOutMode() == game::CashOutMode::Keys) Show(keysBoard, true);
}

void TitlePanel::Tip() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub || !hub->isStart) return;
    Sound("click");
    if (auto* track = Analytics()) track->UseProps();
    // The reward can run long after the click, when an ad has finished, so the button is held by
    // handle and the hub is looked up again inside.
    engine::NodeHandle button = tipBtn->Handle();
    auto reward = [button] {
        game::GameManager* h = ui::Required<game::GameManager>(kPanel);
        if (!h) return;
        const game::TipOutcome outcome = game::GrantTip(*h);
        if (outcome.hideButton) {
            if (engine::Node* b = button.Get()) b->SetActive(false);
        }
        QGF::QSDKManager* ads = QGF::QSDKManager::Instance;
        // Announces the hint placement again while GrantTip says another hint can be offered.
        if (outcome.offerAgain && ads) ads->OnUIShow(QGF::RewardAdsType::employProp);
    };
    // With an ad manager the hint is handed over as a callback; without one it is granted at once.
    if (QGF::QSDKManager* ads = QGF::QSDKManager::Instance)
        ads->OnAdClick(QGF::RewardAdsType::employProp, reward, {});
    else
        reward();
}

// Moves the upper HUD down by the notch height, limited to kMaxNotch.
void TitlePanel::Adaptive() {
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!switches) return;
    float h = switches->BangScreen();
    engine::Log::Info("刘海屏高度：" + NumberText::Format(h));
    if (h > kMaxNotch) {
        engine::Log::Warning("notch " + NumberText::Format(h) +
                             " is deeper than the HUD allows; moving down by " +
                             NumberText::Format(kMaxNotch));
        h = kMaxNotch;
    }
    // Written as a negation so that a height that is not a number also stops here, along with zero
    // and negative ones.
    if (!(h > 0)) return;
    // The whole upper HUD moves together (share button, key board and title too), so its
    // pieces keep their places against each other; a piece under another one of the list
    // goes with it and is not moved twice.
    const std::vector<engine::Node*> pieces = {
        bg,          cardBtn,        moneyBtn,
        returnBtn,   settingBtn,     awardExplainBtn,
        cashOutBtn,  layout,         prizeCenterBtn,
        cashOutText, boxBarEntirety, keysBoard,
        titlePlate,  titleText,      fissionBtn ? fissionBtn->Parent() : nullptr};
    for (engine::Node* node : pieces) {
        // For example, moneyBtn sits under layout and is skipped, while settingBtn's parent is not
        // in the list, so it is moved itself.
        if (!node || std::any_of(pieces.begin(), pieces.end(),
                                 [node](engine::Node* other) { return other && node->IsChildOf(other); }))
            continue;
        // World y grows upwards, so subtracting the height moves a piece down.
        node->SetWorldPosition(node->WorldPosition() - engine::Vec2{0, h});
    }
}

}  // namespace ui
