/*
 * Keeps one dollar amount per label and turns it into currency text on demand. Show stores the
 * amount, and Write converts it again on each call, so the text is always derived from the dollars
 * and not from an earlier conversion.
 */
#include "game/DollarLabel.h"

#include "config/ABSwitch.h"
#include "engine/Node.h"
#include "engine/gfx/Text.h"
#include "foundation/NumberText.h"
#include "game/GameManager.h"

namespace game {

void DollarLabel::Show(double dollars) {
    dollars_ = dollars;
    // An empty written_ makes Write skip its check for foreign text, so a new amount replaces
    // whatever the label shows.
    written_.clear();
    Write();
}

void DollarLabel::OnEnable() {
    if (GameManager* hub = GameManager::Instance) token_ = hub->currencyAct.Add([this](int) { Write(); });
    Write();  // the currency may have changed while the label was hidden
}

void DollarLabel::OnDisable() {
    // Paired with the Add in OnEnable, so a hidden label gets no calls through a stale this.
    if (GameManager* hub = GameManager::Instance) hub->currencyAct.Remove(token_);
    token_ = 0;
}

void DollarLabel::Write() {
    auto* text = GetNode() ? GetNode()->GetComponent<engine::Text>() : nullptr;
    config::ABSwitch* switches = config::ABSwitch::Instance;
    // The amount is empty until the first Show, so enabling a fresh label leaves its text alone.
    if (!text || !switches || !dollars_) return;
    // If the last text written was "$10" and the label now reads "Done", the amount is dropped,
    // and later currency changes do nothing until Show is called again.
    if (!written_.empty() && text->GetText() != written_) {
        dollars_.reset();  // the label shows something else now
        return;
    }
    written_ = switches->CurrencySymbol() +
               NumberText::Format(*dollars_ * switches->ExchangeRate(), switches->RetainString());
    text->SetText(written_);
}

void ShowDollars(engine::Node* label, double dollars) {
    if (!label) return;
    auto* shown = label->GetComponent<DollarLabel>();
    if (!shown) shown = label->AddComponent<DollarLabel>();
    shown->Show(dollars);
}

}  // namespace game
