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

namespace ui {

namespace {

void Sound(std::string_view name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(name);
}

sdk::analy::BuryPoint* Analytics() {
    return sdk::analy::BuryPoint::Instance;
}

void SetLabel(engine::Node* node, const std::string& value) {
    if (!node) return;
    if (auto* text = node->GetComponent<engine::Text>()) text->SetText(value);
}

void Show(engine::Node* node, bool on) {
    if (node) node->SetActive(on);
}

// Opens a screen from a counter button, which works only while the board is in play and
// no reward animation runs.
std::function<void()> CounterButton(QUITYPE screen, int pageButton) {
    return [screen, pageButton] {
        game::GameManager& hub = *game::GameManager::Instance;
        if (!hub.isStart || !hub.btnClick) return;
        Sound("click");
        hub.UI().OpenUI(screen);
        if (Analytics()) Analytics()->CGamePage(pageButton);
    };
}

}  // namespace

void TitlePanel::OnEnter() {
    game::GameManager& hub = *game::GameManager::Instance;
    hub.SetTopAct.Set([this] { SetMode(); });
    hub.TitleAct.Set([this] { SetTitle(); });
    hub.flyAct.Set(
        [this](game::FlyObj o, double v, game::DebrisType d, float t, float p) { Fly(o, v, d, t, p); });
    hub.exchangeRoll.Set([this](game::FlyObj o, double v, float t, float p) { Roll(o, v, t, p); });
    hub.titleReturnAct.Set(
        [this](game::BtnType type, std::function<void()> action) { Return(type, action); });
    hub.boxPlan.Set([this] { BoxPlan(); });
    hub.boxPlanInit.Set([this] { BoxPlanInit(); });
    hub.titleBill = moneyBtn;
    hub.targetMoney = moneyFlyTarget;
    hub.targetAmazon = amazonFlyTarget;
    hub.targetDebris = debrisFlyTarget;
    hub.gameBar = boxBarEntirety;
    hub.moneyText = moneyBtn->Child(0);
    hub.amazonText = cardBtn->Child(0);
    Return(game::BtnType::Setting, {});
    BindButtons();
    QUIBase::OnEnter();
    Init();
    riskToken_ = hub.riskAversionAct.Add([this](bool isCache) { RiskAversionAlement(isCache); });
    netGainToken_ = hub.netGainAct.Add([this](bool isCache) { NetGainAlement(isCache); });
    currencyToken_ = hub.currencyAct.Add([this](int) { ShowShareBalance(); });
    RegisterListeners();
}

void TitlePanel::OnExit() {
    UnbindButtons();
    game::GameManager& hub = *game::GameManager::Instance;
    hub.riskAversionAct.Remove(riskToken_);
    hub.netGainAct.Remove(netGainToken_);
    hub.currencyAct.Remove(currencyToken_);
    if (economy::CommonEvent* events = economy::CommonEvent::Events) {
        for (const auto& [key, id] : events_) events->RemoveEventListener(key, id);
    }
    events_.clear();
    if (sdk::bridge::Mgr::Instance) {
        sdk::SdkAb::RemoveAbListener("fun_control", funControl_);
        sdk::SdkAb::RemoveAbListener("eid", eid_);
    }
    if (QGF::QSDKManager::Instance && share_) QGF::QSDKManager::Instance->RemoveShareListener(share_);
    QUIBase::OnExit();
}

void TitlePanel::BindButtons() {
    auto bind = [this](engine::Node* node, std::function<void()> action) {
        if (!node) return;
        bindings_.push_back({node, node->GetComponent<engine::Button>()->AddListener(std::move(action))});
    };
    bind(settingBtn, [] {
        Sound("click");
        game::GameManager::Instance->UI().OpenUI(QUITYPE::MenuPanel);
        if (Analytics()) Analytics()->CGamePage(4);
    });
    bind(moneyBtn, CounterButton(QUITYPE::CashOutPanel, 1));
    bind(cardBtn, CounterButton(QUITYPE::CashOutPanel, 2));
    bind(cashOutBtn, CounterButton(QUITYPE::CashOutPanel, 5));
    bind(prizeCenterBtn, CounterButton(QUITYPE::CollectionPanel, 3));
    bind(awardExplainBtn, [] {
        Sound("click");
        game::GameManager::Instance->UI().OpenUI(QUITYPE::AwardExplainPanel);
    });
    bind(tipBtn, [this] { Tip(); });
    bind(fissionBtn, [this] {
        ClickBtnShare();
        if (QGF::QSDKManager::Instance) QGF::QSDKManager::Instance->EnterShare(1);
    });
}

void TitlePanel::UnbindButtons() {
    for (const Binding& b : bindings_) {
        if (auto* button = b.button->GetComponent<engine::Button>()) button->RemoveListener(b.id);
    }
    bindings_.clear();
}

void TitlePanel::RegisterListeners() {
    if (sdk::bridge::Mgr::Instance) {
        funControl_ = sdk::MakeListener<bool>([this](bool isCache) {
            RiskAversionAlement(isCache);
            BoxPlanAlement(isCache);
        });
        eid_ = sdk::MakeListener<bool>([this](bool isCache) { NetGainAlement(isCache); });
        sdk::SdkAb::AddAbListener("fun_control", funControl_);
        sdk::SdkAb::AddAbListener("eid", eid_);
    }
    if (QGF::QSDKManager::Instance) {
        share_ = sdk::MakeListener<sdk::bridge::interf::ShareType, int, double, int, bool, bool, double>(
            [this](sdk::bridge::interf::ShareType type, int rewardType, double rewardVal, int animType,
                   bool fission, bool cross, double balance) {
                OnShareCallback(type, rewardType, rewardVal, animType, fission, cross, balance);
            });
        QGF::QSDKManager::Instance->AddShareListener(share_);
    }
    if (economy::CommonEvent* events = economy::CommonEvent::Events) {
        events_.emplace_back(
            economy::CommonEventField::AddKey,
            events->AddEventListener(economy::CommonEventField::AddKey, [this](const std::any& data) {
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

void TitlePanel::Init() {
    game::GameManager& hub = *game::GameManager::Instance;
    if (assets) {
        // Money pictures follow the currency's materials, also when it changes later.
        game::AddCurrencyPictures(hub, *assets, game::kShareMaterial, fissionSprites,
                                  config::ABSwitch::Instance->Order());
        look::ApplyMaterial(fissionBtn, game::kShareMaterial, *assets);
        look::ApplyMaterial(moneyFlyTarget, game::kCoinMaterial, *assets);
        // The banner's cash pictures, first and last, show the payout's currency.
        if (cutObj && cutObj->ChildCount() > 0) {
            look::ApplyMaterial(cutObj->Child(0), game::kCoinsMaterial, *assets);
            look::ApplyMaterial(cutObj->Child(cutObj->ChildCount() - 1), game::kCoinsMaterial, *assets);
        }
    }
    BreathingBtnShare();
    hub.panelType = game::PanelType::Start;
    SetMode();
    SetTopPanelValue();
    CutEffect();
    CutCashOut();
    StartTextAni();
    Adaptive();
    RiskAversionAlement(false);
    NetGainAlement(false);
    BoxPlanInit();
    KeysInit();
}

void TitlePanel::SetMode() {
    game::GameManager& hub = *game::GameManager::Instance;
    switch (hub.panelType) {
        case game::PanelType::Start:
            Show(startPanel, true);
            Show(gamePanel, false);
            break;
        case game::PanelType::Game:
            Show(startPanel, false);
            Show(gamePanel, true);
            Show(gamePanel->Child(0), true);
            if (QGF::QSDKManager::Instance)
                QGF::QSDKManager::Instance->OnUIShow(QGF::RewardAdsType::employProp);
            break;
        case game::PanelType::None:
            Show(startPanel, false);
            Show(gamePanel, false);
            break;
    }
}

void TitlePanel::SetTitle() {
    std::string title = Localization::Instance ? Localization::Instance->GetValue("结算弹窗-标题") : "";
    title += ' ';
    title += std::to_string(game::GameManager::Instance->levelIndex);
    SetLabel(titleText, title);
    Show(titlePlate, true);
}

void TitlePanel::SetTopPanelValue() {
    config::ABSwitch& switches = *config::ABSwitch::Instance;
    const float amazon = Get(game::GameManager::Instance->Prefs(), PrefKeys::AmazonCount);
    if (switches.RiskAversion() && economy::Data::Instance)
        SetLabel(cardBtn->Child(0), NumberText::Format(amazon, economy::Data::Instance->Digits()));
    else
        SetLabel(cardBtn->Child(0), std::to_string(static_cast<int>(amazon)));
    SetLabel(moneyBtn->Child(0),
             switches.CurrencySymbol() + NumberText::Format(switches.MoneyCount(), switches.RetainString()));
}

void TitlePanel::Return(game::BtnType btnType, std::function<void()> _action) {
    const bool back = btnType == game::BtnType::Return;
    Show(returnObj, back);
    Show(gameObj, !back);
    if (!back) return;
    auto* button = returnBtn->GetComponent<engine::Button>();
    button->RemoveAllListeners();
    if (_action) button->AddListener(std::move(_action));
}

void TitlePanel::BoxPlanInit() {
    const BoxProgress progress =
        ComputeBoxProgress(game::GameManager::Instance->levelIndex, config::ABSwitch::Instance->BoxInterval(),
                           boxPlanRect->Size().x);
    m_plan = progress.plan;
    ShowBoxProgressBefore(boxPlanRect, boxPlanText, progress);
    BoxPlanAlement(false);
}

void TitlePanel::BoxPlan() {
    const BoxProgress progress =
        ComputeBoxProgress(game::GameManager::Instance->levelIndex, config::ABSwitch::Instance->BoxInterval(),
                           boxPlanRect->Size().x);
    m_plan = progress.plan;
    GetWorld()->Routines().Start(GetNode(),
                                 AdvanceBoxProgress(boxPlanRect->Handle(), boxPlanText->Handle(), progress));
}

void TitlePanel::RiskAversionAlement(bool) {
    config::ABSwitch& switches = *config::ABSwitch::Instance;
    m_riskAversion = switches.RiskAversion() && switches.NetGainSwitch();
    Show(awardExplainBtn, m_riskAversion);
}

void TitlePanel::NetGainAlement(bool) {
    m_netGainSwitch = config::ABSwitch::Instance->NetGainSwitch();
    for (engine::Node* node : {cardBtn, moneyBtn, cashOutBtn, prizeCenterBtn, cashOutObj})
        Show(node, m_netGainSwitch);
    if (fissionBtn) Show(fissionBtn->Parent(), m_netGainSwitch);
    if (!m_netGainSwitch || !Analytics()) return;
    if (economy::Data::Instance)
        Analytics()->Progress(0, static_cast<double>(economy::Data::Instance->usdLimit));
    Analytics()->UserChange();
}

void TitlePanel::BoxPlanAlement(bool) {
    config::ABSwitch& switches = *config::ABSwitch::Instance;
    Show(boxBarEntirety, switches.BoxSwitch() && !switches.RiskAversion() && switches.BoxBarInGame());
}

void TitlePanel::KeysInit() {
    game::GameManager& hub = *game::GameManager::Instance;
    const int amount = economy::KeyManager::Instance ? economy::KeyManager::Instance->KeyAmount() : 0;
    Show(keysBoard, hub.CashOutMode() == game::CashOutMode::Keys && amount >= 1);
    for (size_t i = 0; i < keys.size(); ++i) Show(keys[i], static_cast<int>(i) < amount);
}

void TitlePanel::AddKey(engine::Vec2 worldPosition) {
    economy::KeyManager* keyManager = economy::KeyManager::Instance;
    if (!keyManager) return;
    const int a = keyManager->KeyAmount();
    keyManager->SetKeyAmount(a + 1);
    keyManager->RefreshNextKey(game::GameManager::Instance->levelIndex);
    if (a < 0 || a >= static_cast<int>(keys.size())) {
        engine::Log::Info("钥匙 " + std::to_string(a + 1) + " has no icon on the key board");
        return;
    }
    engine::Node* key = keys[static_cast<size_t>(a)];
    const engine::Vec2 home = key->WorldPosition();
    key->SetWorldPosition(worldPosition);
    key->SetActive(true);
    GetWorld()->Tweens().To<engine::Vec2>(
        key, [key] { return key->WorldPosition(); }, [key](engine::Vec2 p) { key->SetWorldPosition(p); },
        home, 1.0f);
}

void TitlePanel::ShowKey() {
    if (game::GameManager::Instance->CashOutMode() == game::CashOutMode::Keys) Show(keysBoard, true);
}

void TitlePanel::Tip() {
    game::GameManager& hub = *game::GameManager::Instance;
    if (!hub.isStart) return;
    Sound("click");
    if (Analytics()) Analytics()->UseProps();
    engine::NodeHandle button = tipBtn->Handle();
    auto reward = [button] {
        game::GameManager& h = *game::GameManager::Instance;
        const game::TipOutcome outcome = game::GrantTip(h);
        if (outcome.hideButton) {
            if (engine::Node* b = button.Get()) b->SetActive(false);
        }
        if (outcome.offerAgain && QGF::QSDKManager::Instance)
            QGF::QSDKManager::Instance->OnUIShow(QGF::RewardAdsType::employProp);
    };
    if (QGF::QSDKManager::Instance)
        QGF::QSDKManager::Instance->OnAdClick(QGF::RewardAdsType::employProp, reward, {});
    else
        reward();
}

void TitlePanel::Adaptive() {
    float h = config::ABSwitch::Instance->BangScreen();
    engine::Log::Info("刘海屏高度：" + NumberText::Format(h));
    if (h > kMaxNotch) {
        engine::Log::Warning("notch " + NumberText::Format(h) +
                             " is deeper than the HUD allows; moving down by " +
                             NumberText::Format(kMaxNotch));
        h = kMaxNotch;
    }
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
        if (!node || std::any_of(pieces.begin(), pieces.end(),
                                 [node](engine::Node* other) { return other && node->IsChildOf(other); }))
            continue;
        node->SetWorldPosition(node->WorldPosition() - engine::Vec2{0, h});
    }
}

}  // namespace ui
