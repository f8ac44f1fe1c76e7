#include "cashout/CollectionPanel.h"

#include "cashout/PrizeCount.h"
#include "config/ABSwitch.h"
#include "economy/Data.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Text.h"
#include "foundation/AudioManager.h"
#include "game/GameManager.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/Notch.h"
#include "ui/QUIManager.h"

namespace cashout {

namespace {

void Sound(std::string_view name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(name);
}

sdk::analy::BuryPoint* Analytics() {
    return sdk::analy::BuryPoint::Instance;
}

}  // namespace

void CollectionPanel::OnEnter() {
    game::GameManager& hub = *game::GameManager::Instance;
    hub.testAct.Set([this] { Init(); });
    auto bind = [this](engine::Node* node, std::function<void()> action) {
        if (!node) return;
        bindings_.push_back({node, node->GetComponent<engine::Button>()->AddListener(std::move(action))});
    };
    bind(iphoneBtn, [this] { DebrisDetailsiPhone(); });
    bind(lvBtn, [this] { DebrisDetailsLV(); });
    bind(switchBtn, [this] { DebrisDetailsSwitch(); });
    bind(dysonBtn, [this] { DebrisDetailsDyson(); });
    bind(recordBtn, [this] { Record(); });
    bind(helpBtn, [this] { Help(); });
    QUIBase::OnEnter();
    Init();
    Adaptive();
}

void CollectionPanel::OnExit() {
    game::GameManager::Instance->testAct.Set({});
    for (const Binding& b : bindings_) {
        if (auto* button = b.button->GetComponent<engine::Button>()) button->RemoveListener(b.id);
    }
    bindings_.clear();
    QUIBase::OnExit();
}

void CollectionPanel::Init() {
    game::GameManager& hub = *game::GameManager::Instance;
    if (Analytics()) Analytics()->SRedeemGiftsShow();
    // The HUD's prize button is reachable over the cash-out screen; that screen closes this
    // one when it opens, so this one closes that, or leaving here would strand it under the
    // HUD's settings corner.
    if (hub.lastEUITYPE == ui::QUITYPE::CashOutPanel) hub.UI().CloseUI(ui::QUITYPE::CashOutPanel);
    hub.lastEUITYPE = ui::QUITYPE::CollectionPanel;
    hub.titleReturnAct.Fire(game::BtnType::Return, [this] { Close(); });

    config::ABSwitch& switches = *config::ABSwitch::Instance;
    const std::string auditFormat = switches.RetainString();
    const std::array<engine::Node*, 4> bars{iPhoneBar, lvBar, switchBar, dysonBar};
    const std::array<engine::Node*, 4> texts{iPhoneText, lvText, switchText, dysonText};
    for (economy::DebrisType kind : economy::kPrizeKinds) {
        const size_t k = static_cast<size_t>(kind);
        const PrizeCount count = CountOf(kind, *economy::Data::Instance, switches, hub.Prefs());
        if (engine::Node* bar = bars[k]) {
            const float w = bar->Size().x;
            bar->SetLocalPosition({-w * (1.0f - count.Fraction()), 0});
        }
        if (engine::Node* text = texts[k])
            text->GetComponent<engine::Text>()->SetText(count.Text(auditFormat));
    }
}

void CollectionPanel::Adaptive() {
    ui::MoveBelowNotch(config::ABSwitch::Instance->BangScreen(), {goodsParent});
}

void CollectionPanel::DebrisDetails(economy::DebrisType kind) {
    Sound("click");
    config::ABSwitch& switches = *config::ABSwitch::Instance;
    if (switches.RiskAversion()) return;
    game::GameManager& hub = *game::GameManager::Instance;
    // Read before this screen closes and takes its objects with it.
    const bool complete = CountOf(kind, *economy::Data::Instance, switches, hub.Prefs()).Complete();
    hub.debrisTypeDetails = kind;
    hub.UI().CloseUI(ui::QUITYPE::CollectionPanel);
    hub.UI().OpenUI(ui::QUITYPE::DebrisDetailsPanel);
    if (Analytics()) Analytics()->SObject(static_cast<int>(kind), complete);
}

void CollectionPanel::Record() {
    Sound("click");
    game::GameManager::Instance->UI().OpenUI(ui::QUITYPE::RecordPanel);
}

void CollectionPanel::Help() {
    Sound("click");
    game::GameManager::Instance->UI().OpenUI(ui::QUITYPE::DebrisExplainPanel);
}

void CollectionPanel::Close() {
    Sound("click");
    game::GameManager& hub = *game::GameManager::Instance;
    hub.UI().CloseUI(ui::QUITYPE::CollectionPanel);
    hub.titleReturnAct.Fire(game::BtnType::Setting, [] {});
}

}  // namespace cashout
