/*
 * Ties each cash-out button's look and taps to stored state. Awake paints from the store,
 * subscribes to the hub's moneyOrderInit so later refreshes repaint, hooks the tap, then lets Init
 * paint again, from the HUD text for the dollar kind. A tap leaves its amount and kind on the hub
 * and opens the rewards panel only if Allowed agrees. The Amazon button compares a stored count
 * with its limit and reports taps.
 */
#include "cashout/OrderMoney.h"

#include <cmath>

#include "cashout/CashOutKit.h"
#include "config/ABSwitch.h"
#include "economy/Data.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Text.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/Look.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace cashout {
namespace {

constexpr std::string_view kPanel = "OrderMoney";

void Outline(engine::Node* label, engine::Color color) {
    if (!label) return;
    if (auto* text = label->GetComponent<engine::Text>()) text->SetOutline(3, color);
}

// Maps 0..255 channels to the 0..1 range, so 132 becomes about 0.518; alpha is fixed at 1.
engine::Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

}  // namespace

void OrderMoney::Awake() {
    Deduct();
    // The callback holds this, so its token is kept for OnDestroy to unsubscribe before the
    // component is gone.
    if (game::GameManager* hub = ui::Required<game::GameManager>(kPanel))
        refreshToken_ = hub->moneyOrderInit.Add([this] { Deduct(); });
    if (cashBtn)
        if (auto* button = ui::RequiredComponent<engine::Button>(cashBtn, kPanel))
            clickListener_ = button->AddListener([this] { CashOut(); });
    Init();
}

void OrderMoney::OnDestroy() {
    if (game::GameManager* hub = game::GameManager::Instance) hub->moneyOrderInit.Remove(refreshToken_);
}

bool OrderMoney::Allowed() const {
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    const game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    // Nothing to decide from: no order.
    if (!data || !hub || !switches) return false;
    // The milestone is open from the exact level on, until LevelOrderCommon reads 1: with
    // levelOrder at 10, level 9 is refused and level 10 allowed.
    if (conditions == game::Conditions::Level)
        return hub->levelIndex >= data->levelOrder && Get(hub->Prefs(), PrefKeys::LevelOrderCommon) != 1;
    // A balance equal to the limit is enough.
    return switches->MoneyCount() >= static_cast<double>(data->UsdLimit());
}

void OrderMoney::ShowLook(bool enabled) {
    if (cashBtn && assets) ui::look::ApplyPicture(cashBtn, cashImg[enabled ? 0 : 1], *assets);
    const engine::Color grey = Rgb(108, 108, 108);
    Outline(uIShadow, enabled ? Rgb(67, 132, 19) : grey);
    if (conditions == game::Conditions::Level) Outline(uIShadow2, enabled ? Rgb(243, 55, 55) : grey);
}

void OrderMoney::Deduct() {
    ShowLook(Allowed());
}

void OrderMoney::Init() {
    if (conditions == game::Conditions::Level) {
        Deduct();
        return;
    }
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    economy::Data* data = ui::Required<economy::Data>(kPanel);
    if (!hub || !switches || !data) return;
    std::string shown;
    if (hub->moneyText)
        if (auto* text = hub->moneyText->GetComponent<engine::Text>()) shown = text->GetText();
    const std::string symbol = switches->CurrencySymbol();
    // Strips the symbol only at the very start, so with "$" the text "$312.75" is parsed as 312.75
    // and i becomes 312. Text that does not parse counts as 0.
    if (!symbol.empty() && shown.rfind(symbol, 0) == 0) shown.erase(0, symbol.size());
    i = static_cast<int>(std::trunc(NumberText::ParseFloat(shown).value_or(0.0f)));
    // Whole dollars are compared, so a shown 299.99 stays below a limit of 300.
    ShowLook(i >= data->UsdLimit());
}

void OrderMoney::CashOut() {
    game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
    if (!hub) return;
    // Written before the check, so a refused tap also leaves its amount on the hub.
    hub->cashMoney = money;
    Click();
    // Decided from the store, whatever the HUD or the button's picture show.
    const bool allowed = Allowed();
    // The second argument is true for a refused tap; the level button sends no report here.
    if (conditions == game::Conditions::Money)
        if (sdk::analy::BuryPoint* b = sdk::analy::BuryPoint::Instance) b->CRedeem(1, !allowed);
    hub->conditions = conditions;
    Deduct();
    if (allowed) hub->UI().OpenUI(ui::QUITYPE::RewardsPanel);
}

void OrderAmazon::Awake() {
    if (cashBtn)
        if (auto* button = ui::RequiredComponent<engine::Button>(cashBtn, "OrderAmazon"))
            button->AddListener([this] { CashOut(); });
    game::GameManager* hub = ui::Required<game::GameManager>("OrderAmazon");
    economy::Data* data = ui::Required<economy::Data>("OrderAmazon");
    if (!hub || !data) return;
    // Painted once from the stored count; reaching the limit exactly already selects picture 0.
    const bool full = Get(hub->Prefs(), PrefKeys::AmazonCount) >= static_cast<float>(data->amazonLimit);
    if (cashBtn && assets) ui::look::ApplyPicture(cashBtn, cashImg[full ? 0 : 1], *assets);
    if (cashBtn && cashBtn->ChildCount() > 0)
        Outline(cashBtn->Child(0), full ? Rgb(67, 132, 19) : Rgb(108, 108, 108));
}

void OrderAmazon::CashOut() {
    game::GameManager* hub = ui::Required<game::GameManager>("OrderAmazon");
    economy::Data* data = ui::Required<economy::Data>("OrderAmazon");
    if (!hub || !data) return;
    Click();
    const bool below = Get(hub->Prefs(), PrefKeys::AmazonCount) < static_cast<float>(data->amazonLimit);
    if (sdk::analy::BuryPoint* b = sdk::analy::BuryPoint::Instance) b->CRedeem(2, below);
}

}  // namespace cashout
