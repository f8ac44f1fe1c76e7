/*
 * Gives the cash-out screens helpers that tolerate absence: those reading a singleton fall back or
 * do nothing without it, and those taking a node ignore a null one.
 */
#include "cashout/CashOutKit.h"

#include <cmath>

#include "config/ABSwitch.h"
#include "engine/Node.h"
#include "engine/gfx/Text.h"
#include "foundation/AudioManager.h"
#include "foundation/Localization.h"

namespace cashout {

std::string Tr(std::string_view key) {
    Localization* localization = Localization::Instance;
    return localization ? localization->GetValue(key) : std::string(key);
}

void Click() {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX("click");
}

std::string LocalMoney(double dollars) {
    config::ABSwitch* switches = config::ABSwitch::Instance;
    const double rate = switches ? switches->ExchangeRate() : 1;
    const std::string symbol = switches ? switches->CurrencySymbol() : "$";
    // Cuts toward zero instead of rounding: 12.5 dollars at rate 1.5 make 18.75, shown as 18.
    return symbol + std::to_string(static_cast<long long>(std::trunc(dollars * rate)));
}

void SetLabel(engine::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* label = node->GetComponent<engine::Text>()) label->SetText(text);
}

void PlaceBar(engine::Node* bar, float fraction) {
    if (!bar) return;
    // Width 400 and fraction 0.25 give x = -300, leaving a quarter of the fill in view.
    const float w = bar->Size().x;
    bar->SetLocalPosition({-w * (1.0f - fraction), bar->LocalPosition().y});
}

}  // namespace cashout
