/*
 * Turns the opening of the confirmation pop-up into a new order and explains how to activate it.
 * OnEnter hooks up both buttons and calls Init, which asks OrderManager::Add for the order, fills
 * the labels from the hub and picks the ad or key view through the cash-out mode. Both buttons
 * lead to Close, which plays the closing animation and then has the hub close the panel. The
 * listener ids taken in OnEnter are what RemoveListener needs later.
 */
#include "cashout/OrderDetailsPanel.h"

#include <algorithm>

#include "cashout/CashOutKit.h"
#include "cashout/OrderManager.h"
#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "economy/Data.h"
#include "economy/KeyManager.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Text.h"
#include "game/GameManager.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/Look.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace cashout {

namespace {
constexpr std::string_view kPanel = "OrderDetailsPanel";
}  // namespace

void OrderDetailsPanel::OnEnter() {
    if (auto* close = ui::RequiredComponent<engine::Button>(closeBtn, kPanel))
        closeListener_ = close->AddListener([this] { Close(); });
    if (auto* confirm = ui::RequiredComponent<engine::Button>(cofirmBtn, kPanel))
        confirmListener_ = confirm->AddListener([this] { Close(); });
    // The contents are filled before the opening animation starts, so the panel does not appear
    // with stale labels.
    Init();
    QUIBase::OnEnter();
    ui::PanelAni::OpenAni1(bg, mask);
}

void OrderDetailsPanel::OnExit() {
    RemoveListener();
    QUIBase::OnExit();
}

void OrderDetailsPanel::Init() {
    // Fetched before the order is made, so a missing piece never leaves an order
    // half shown.
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    if (!hub || !switches || !data) return;
    // cashType serves as an index here, so it is checked against the list first; outside it the
    // picture stays as it was.
    if (assets && hub->cashType >= 0 && hub->cashType < static_cast<int>(cashSprites.size()))
        ui::look::ApplyPicture(cashImg, cashSprites[static_cast<size_t>(hub->cashType)], *assets);
    SetLabel(cashOutMoney, switches->CurrencySymbol() + std::to_string(hub->cashMoney));
    // The order, the cash-out count and the fourth key's level land together in
    // Add; the reports follow, so the first cash-out reports "get_cash01".
    OrderManager* book = OrderManager::Instance;
    // False both without a manager and when Add refuses, for example on a low balance. The panel
    // still opens then, but no redeem is reported.
    const bool created = book && book->Add();
    if (created)
        if (sdk::analy::BuryPoint* b = sdk::analy::BuryPoint::Instance) b->SRedeemSus();
    const bool levelSwitch = data->aBManager.GetABState(config::ABLabel::ActivateCondition) == 1.0f;
    if (!levelSwitch) {
        SetLabel(text, Tr("ActivationText"));
    } else {
        std::string value = Tr("ActivationTextLevel");
        // Add appends, so the new order is the last one in the book.
        const int target = created ? book->Order(book->Count() - 1)->levelTarget : 0;
        // The 3 is the length of "{0}"; a translation without the placeholder is shown unchanged.
        if (const size_t at = value.find("{0}"); at != std::string::npos)
            value.replace(at, 3, std::to_string(target));
        SetLabel(text, value);
        if (text) text->SetLocalPosition({0, -50});
        // An order activated by level has no deadline on show, so the timer pieces go.
        for (engine::Node* node : {instructionsObj, timerBGObj, timerObj})
            if (node) node->SetActive(false);
    }
    KeyBarInit();
    const bool adMode = hub->cashOutMode == game::CashOutMode::Ads;
    if (cashADTypePanel) cashADTypePanel->SetActive(adMode);
    if (cashKeyTypePanel) cashKeyTypePanel->SetActive(!adMode);
}

void OrderDetailsPanel::KeyBarInit() {
    economy::KeyManager* keys = economy::KeyManager::Instance;
    // The stored count may be damaged: the bar and its text show what the bar can hold.
    const int k = keys ? std::clamp(keys->KeyAmount(), 0, kKeys) : 0;
    SetLabel(keyText, std::to_string(k) + "/" + std::to_string(kKeys));
    if (!keyBar) return;
    const float w = keyBar->Size().x;
    // Slides the bar left by the share of missing keys: with a width of 700 and 3 of 7 keys, x is
    // -700 * 4 / 7 = -400; with 7 keys it is 0.
    keyBar->SetLocalPosition({-w * static_cast<float>(kKeys - k) / kKeys, keyBar->LocalPosition().y});
}

void OrderDetailsPanel::Close() {
    // A second press during the animation must not start another close.
    if (closing_) return;
    closing_ = true;
    // The final callback captures nothing and looks the hub up again, so it does not depend on
    // this panel.
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { RemoveListener(); },
        [] {
            Click();
            if (auto* hub = ui::Required<game::GameManager>(kPanel))
                hub->UI().CloseUI(ui::QUITYPE::OrderDetailsPanel);
        },
        closeBtn);
}

void OrderDetailsPanel::RemoveListener() {
    if (auto* b = closeBtn->GetComponent<engine::Button>()) b->RemoveListener(closeListener_);
    if (auto* b = cofirmBtn->GetComponent<engine::Button>()) b->RemoveListener(confirmListener_);
}

}  // namespace cashout
