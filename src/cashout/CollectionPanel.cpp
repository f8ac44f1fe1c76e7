/*
 * Runs the prize collection screen. OnEnter binds the buttons, then Init reads the counts and
 * moves the bars; the hub can run Init again through testAct while the screen is open. Choosing a
 * prize stores its kind in the hub, closes this screen and opens the details screen, which reads
 * that kind back. Init gives the HUD a Return action that leads to Close, and Close switches the
 * HUD back to Setting. OnExit undoes what OnEnter attached.
 */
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
#include "ui/Required.h"

namespace cashout {

namespace {

constexpr std::string_view kPanel = "CollectionPanel";

void Sound(std::string_view name) {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX(name);
}

// May be null, so callers test it before reporting an event.
sdk::analy::BuryPoint* Analytics() {
    return sdk::analy::BuryPoint::Instance;
}

}  // namespace

void CollectionPanel::OnEnter() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    // The stored callback captures this, so OnExit has to clear it before the panel goes away.
    hub->testAct.Set([this] { Init(); });
    // Skips a null node, and leaves a node without a Button unbound. Each listener's id is kept
    // beside its node, because OnExit needs both to remove it.
    auto bind = [this](engine::Node* node, std::function<void()> action) {
        if (!node) return;
        if (auto* button = ui::RequiredComponent<engine::Button>(node, kPanel))
            bindings_.push_back({node, button->AddListener(std::move(action))});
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
    if (game::GameManager* hub = ui::Required<game::GameManager>(kPanel)) hub->testAct.Set({});
    for (const Binding& b : bindings_) {
        if (auto* button = b.button->GetComponent<engine::Button>()) button->RemoveListener(b.id);
    }
    bindings_.clear();
    QUIBase::OnExit();
}

// Can run more than once per visit through testAct, so listeners are bound in OnEnter and not
// here, where they would pile up.
void CollectionPanel::Init() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    if (!hub || !switches || !data) return;
    if (Analytics()) Analytics()->SRedeemGiftsShow();
    // The HUD's prize button is reachable over the cash-out screen; that screen
    // closes this one when it opens, so this one closes that, or leaving here
    // would strand it under the HUD's settings corner.
    if (hub->lastEUITYPE == ui::QUITYPE::CashOutPanel) hub->UI().CloseUI(ui::QUITYPE::CashOutPanel);
    // Overwritten only now, since the check above needs the type of the screen that was open
    // before.
    hub->lastEUITYPE = ui::QUITYPE::CollectionPanel;
    hub->titleReturnAct.Fire(game::BtnType::Return, [this] { Close(); });

    const std::string auditFormat = switches->RetainString();
    // Both arrays are indexed by the numeric value of the prize's DebrisType, so their order must
    // follow that enum.
    const std::array<engine::Node*, 4> bars{iPhoneBar, lvBar, switchBar, dysonBar};
    const std::array<engine::Node*, 4> texts{iPhoneText, lvText, switchText, dysonText};
    for (economy::DebrisType kind : economy::kPrizeKinds) {
        const size_t k = static_cast<size_t>(kind);
        const PrizeCount count = CountOf(kind, *data, *switches, hub->Prefs());
        if (engine::Node* bar = bars[k]) {
            const float w = bar->Size().x;
            // Slides the full-width fill left by the missing share, and the channel's mask hides
            // what sticks out. At a fraction of 0.25 it moves by 0.75 of its width and a quarter
            // stays visible; at 0 it lies wholly outside, at 1 it sits at x = 0.
            bar->SetLocalPosition({-w * (1.0f - count.Fraction()), 0});
        }
        if (auto* text = ui::RequiredComponent<engine::Text>(texts[k], kPanel))
            text->SetText(count.Text(auditFormat));
    }
}

// Called once per entry from OnEnter, so refreshing the counts with Init does not move the grid
// again.
void CollectionPanel::Adaptive() {
    if (config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel))
        ui::MoveBelowNotch(switches->BangScreen(), {goodsParent});
}

// Shared by the four prize buttons. The click sounds before the checks, so with RiskAversion on a
// press is heard but opens nothing.
void CollectionPanel::DebrisDetails(economy::DebrisType kind) {
    Sound("click");
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    if (!switches || !hub || !data) return;
    if (switches->RiskAversion()) return;
    // Read before this screen closes and takes its objects with it.
    const bool complete = CountOf(kind, *data, *switches, hub->Prefs()).Complete();
    // Must be set before OpenUI, because DebrisDetailsPanel::Init takes its title, picture and
    // covers from it.
    hub->debrisTypeDetails = kind;
    hub->UI().CloseUI(ui::QUITYPE::CollectionPanel);
    hub->UI().OpenUI(ui::QUITYPE::DebrisDetailsPanel);
    if (Analytics()) Analytics()->SObject(static_cast<int>(kind), complete);
}

// Opens on top of this screen, which is not closed, so no counts need reloading afterwards.
void CollectionPanel::Record() {
    Sound("click");
    if (auto* hub = ui::Required<game::GameManager>(kPanel)) hub->UI().OpenUI(ui::QUITYPE::RecordPanel);
}

void CollectionPanel::Help() {
    Sound("click");
    if (auto* hub = ui::Required<game::GameManager>(kPanel))
        hub->UI().OpenUI(ui::QUITYPE::DebrisExplainPanel);
}

void CollectionPanel::Close() {
    Sound("click");
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    hub->UI().CloseUI(ui::QUITYPE::CollectionPanel);
    // Replaces the Return action fired by Init, whose handler captures this panel, with Setting
    // and a handler that does nothing.
    hub->titleReturnAct.Fire(game::BtnType::Setting, [] {});
}

}  // namespace cashout
