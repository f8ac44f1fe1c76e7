#include "rewards/ExplainPanel.h"

#include <cmath>

#include "config/ABSwitch.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/ScrollView.h"
#include "engine/gfx/Text.h"
#include "foundation/AudioManager.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationRepair.h"
#include "rewards/ExplainTexts.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/Notch.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"

namespace rewards {

namespace {

void Sound(std::string_view name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(name);
}

std::string Localised(std::string_view key) {
    return Localization::Instance ? Localization::Instance->GetValue(key) : std::string();
}

// Tall enough for the longest text at the largest size in any language.
constexpr float kMeasureHeight = 100000;
constexpr float kBottomMargin = 12;

}  // namespace

void ExplainPanel::OnEnter() {
    closeListener_ = closeBtn->GetComponent<engine::Button>()->AddListener([this] { Close(); });
    contactListener_ = contactBtn->GetComponent<engine::Button>()->AddListener([this] { Contact(); });
    bound_ = true;
    if (InitBeforeEntry()) {
        Init();
        QUIBase::OnEnter();
    } else {
        QUIBase::OnEnter();
        Init();
    }
    ui::PanelAni::OpenAni1(bg, mask, AnimatesCloseButton() ? closeBtn : nullptr);
}

void ExplainPanel::OnExit() {
    if (UnbindsOnExit()) RemoveListener();
    QUIBase::OnExit();
}

void ExplainPanel::Init() {
    Report();
    engine::Node* field = TextField();
    auto* label = field->GetComponent<engine::Text>();
    if (auto* repair = field->GetComponent<LocalizationRepair>()) label->SetFontSize(repair->GetFontSize());
    label->SetText(AssembleText());
    FitText();
    Adaptive();
}

void ExplainPanel::FitText() {
    engine::Node* field = TextField();
    const float width = field->Size().x;
    field->SetSize({width, kMeasureHeight});
    // A little room below the last line, so rounding never counts it as cut off.
    const float height = std::ceil(field->GetComponent<engine::Text>()->Layout().height) + kBottomMargin;
    field->SetSize({width, height});
    if (auto* scroll = scrollView ? scrollView->GetComponent<engine::ScrollView>() : nullptr)
        scroll->SetNormalizedPosition({0, 1});
}

void ExplainPanel::Adaptive() {
    ui::MoveBelowNotch(config::ABSwitch::Instance->BangScreen(), {closeBtn});
}

void ExplainPanel::Close() {
    Sound("click");
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { RemoveListener(); }, [type = UIType] { ui::QUIManager::Instance->CloseUI(type); },
        closeBtn);
}

void ExplainPanel::Contact() {
    Sound("click");
    if (QGF::QSDKManager::Instance) QGF::QSDKManager::Instance->Jump2Email("");
}

void ExplainPanel::RemoveListener() {
    if (!bound_) return;
    bound_ = false;
    closeBtn->GetComponent<engine::Button>()->RemoveListener(closeListener_);
    contactBtn->GetComponent<engine::Button>()->RemoveListener(contactListener_);
}

std::string CashExplainPanel::AssembleText() const {
    return CashExplainText(Localised);
}

void CashExplainPanel::Report() {
    if (sdk::analy::BuryPoint::Instance) sdk::analy::BuryPoint::Instance->SInstructions();
    if (QGF::QSDKManager::Instance) QGF::QSDKManager::Instance->Track512Commit("s_instructions");
}

std::string DebrisExplainPanel::AssembleText() const {
    return DebrisExplainText(Localised);
}

std::string AwardExplainPanel::AssembleText() const {
    return AwardExplainText(Localised);
}

}  // namespace rewards
