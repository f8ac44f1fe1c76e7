/*
 * Takes an e-mail address typed twice and lets the player go on to the order details only when
 * both entries are valid and equal. Edits repaint the confirm button through ConfirmSprite, while
 * Confirm makes its own check. Both ways out share CloseAni, which plays the closing animation and
 * then closes the panel, opening the details after a confirmation.
 */
#include "cashout/RewardsPanel.h"

#include "cashout/CashOutKit.h"
#include "cashout/EmailRule.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/Text.h"
#include "game/GameManager.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/Look.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace cashout {
namespace {

constexpr std::string_view kPanel = "RewardsPanel";

engine::InputField* Field(engine::Node* node) {
    return node ? node->GetComponent<engine::InputField>() : nullptr;
}

std::string TextOf(engine::Node* node) {
    engine::InputField* field = Field(node);
    return field ? field->GetText() : std::string();
}

}  // namespace

void RewardsPanel::OnEnter() {
    if (auto* close = ui::RequiredComponent<engine::Button>(closeBtn, kPanel))
        closeListener_ = close->AddListener([this] { Close(); });
    if (auto* confirm = ui::RequiredComponent<engine::Button>(cofirmBtn, kPanel))
        confirmListener_ = confirm->AddListener([this] { Confirm(); });
    for (engine::Node* node : {inputField, inputField2}) {
        if (engine::InputField* field = Field(node)) {
            field->SetCharacterLimit(kEmailFieldLimit);
            field->SetPrivate(true);
            // Readiness depends on both fields, so an edit in either one re-reads both instead of
            // using the passed text.
            field->SetOnValueChanged([this](const std::string&) { ConfirmSprite(); });
        }
    }
    Init();
    QUIBase::OnEnter();
    ui::PanelAni::OpenAni1(bg, mask);
}

void RewardsPanel::OnExit() {
    RemoveListener();
    QUIBase::OnExit();
}

void RewardsPanel::Init() {
    if (sdk::analy::BuryPoint* b = sdk::analy::BuryPoint::Instance) b->SEnterMail();
    // The value callbacks react to edits, so the first look has to be set here.
    ConfirmSprite();
}

bool RewardsPanel::Ready() const {
    const std::string first = TextOf(inputField);
    // The two entries must match exactly, so a difference in letter case keeps the panel not
    // ready.
    return IsEmail(first) && IsEmail(TextOf(inputField2)) && first == TextOf(inputField2);
}

void RewardsPanel::ConfirmSprite() {
    const bool ready = Ready();
    if (assets) ui::look::ApplyPicture(cofirmBtn, confirmSprites[ready ? 0 : 1], *assets);
    // The white label keeps its contrast on the grey not-ready picture.
    if (cofirmBtn->ChildCount() > 0)
        if (auto* label = cofirmBtn->Child(0)->GetComponent<engine::Text>())
            label->SetOutline(3, ready ? engine::Color{67 / 255.0f, 132 / 255.0f, 19 / 255.0f, 1}
                                       : engine::Color{108 / 255.0f, 108 / 255.0f, 108 / 255.0f, 1});
}

void RewardsPanel::Confirm() {
    // The grey picture does not detach the listener, so readiness is checked again at the tap.
    if (closing_ || !Ready()) return;
    if (QGF::QSDKManager* sdk = QGF::QSDKManager::Instance) sdk->Track512Commit("s_redeem_record");
    CloseAni(true);
}

void RewardsPanel::Close() {
    if (!closing_) CloseAni(false);
}

void RewardsPanel::CloseAni(bool thenDetails) {
    // Set before the animation starts, so a second tap on either button while it plays is ignored.
    closing_ = true;
    // The typed addresses go with the panel; nothing keeps them.
    for (engine::Node* node : {inputField, inputField2})
        if (engine::InputField* field = Field(node); field && field->IsFocused()) field->Blur();
    // The final callback copies thenDetails and captures no panel pointer, so it does not touch
    // the panel that CloseUI is closing.
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { RemoveListener(); },
        [thenDetails] {
            Click();
            game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
            if (!hub) return;
            ui::QUIManager& panels = hub->UI();
            panels.CloseUI(ui::QUITYPE::RewardsPanel);
            if (thenDetails) panels.OpenUI(ui::QUITYPE::OrderDetailsPanel);
        },
        closeBtn);
}

// Reached from the closing animation and from OnExit, so it can run twice with the same tokens.
void RewardsPanel::RemoveListener() {
    if (auto* b = closeBtn->GetComponent<engine::Button>()) b->RemoveListener(closeListener_);
    if (auto* b = cofirmBtn->GetComponent<engine::Button>()) b->RemoveListener(confirmListener_);
}

}  // namespace cashout
