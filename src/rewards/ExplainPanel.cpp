/*
 * Shows a long localised text in a scrolling pop-up and handles its opening, contact button and
 * closing. Entry binds the two buttons, fills and measures the label before or after the base
 * entry, and starts the opening animation last. Subclasses supply the label, the text and these
 * variations through virtual hooks. The listener ids and bound_ tie OnEnter to RemoveListener,
 * which can be reached from both the closing animation and OnExit.
 */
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
#include "ui/Required.h"

namespace rewards {

namespace {

constexpr std::string_view kPanel = "ExplainPanel";

void Sound(std::string_view name) {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX(name);
}

// Without a localisation instance each key gives an empty string, so a text still assembles but
// holds only its tags and line breaks.
std::string Localised(std::string_view key) {
    Localization* localization = Localization::Instance;
    return localization ? localization->GetValue(key) : std::string();
}

// Tall enough for the longest text at the largest size in any language.
constexpr float kMeasureHeight = 100000;
constexpr float kBottomMargin = 12;

}  // namespace

void ExplainPanel::OnEnter() {
    if (auto* close = ui::RequiredComponent<engine::Button>(closeBtn, kPanel))
        closeListener_ = close->AddListener([this] { Close(); });
    if (auto* contact = ui::RequiredComponent<engine::Button>(contactBtn, kPanel))
        contactListener_ = contact->AddListener([this] { Contact(); });
    bound_ = true;
    // AwardExplainPanel takes the first branch; the cash and debris screens enter first and fill
    // their text afterwards.
    if (InitBeforeEntry()) {
        Init();
        QUIBase::OnEnter();
    } else {
        QUIBase::OnEnter();
        Init();
    }
    // A null last argument leaves the close button out of the opening animation; closing passes
    // the button for every screen.
    ui::PanelAni::OpenAni1(bg, mask, AnimatesCloseButton() ? closeBtn : nullptr);
}

void ExplainPanel::OnExit() {
    if (UnbindsOnExit()) RemoveListener();
    QUIBase::OnExit();
}

void ExplainPanel::Init() {
    // Comes before the label check, so the opening is reported even if the label is missing.
    Report();
    engine::Node* field = TextField();
    auto* label = ui::RequiredComponent<engine::Text>(field, kPanel);
    if (!label) return;
    // The size has to be set before FitText measures, because the laid-out height depends on it.
    if (auto* repair = field->GetComponent<LocalizationRepair>()) label->SetFontSize(repair->GetFontSize());
    label->SetText(AssembleText());
    FitText();
    Adaptive();
}

void ExplainPanel::FitText() {
    engine::Node* field = TextField();
    const float width = field->Size().x;
    // The width stays fixed while the height is opened up, so the old box cannot limit the
    // measurement.
    field->SetSize({width, kMeasureHeight});
    // A little room below the last line, so rounding never counts it as cut off.
    auto* label = ui::RequiredComponent<engine::Text>(field, kPanel);
    if (!label) return;
    // A layout 812.3 high gives 813 + 12 = 825.
    const float height = std::ceil(label->Layout().height) + kBottomMargin;
    field->SetSize({width, height});
    // Set after the final resize, since a normalised position is relative to the content's height.
    if (auto* scroll = scrollView ? scrollView->GetComponent<engine::ScrollView>() : nullptr)
        scroll->SetNormalizedPosition({0, 1});
}

void ExplainPanel::Adaptive() {
    if (config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel))
        ui::MoveBelowNotch(switches->BangScreen(), {closeBtn});
}

void ExplainPanel::Close() {
    Sound("click");
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { RemoveListener(); },
        [type = UIType] {
            if (ui::QUIManager* manager = ui::Required<ui::QUIManager>(kPanel)) manager->CloseUI(type);
        },
        closeBtn);
}

void ExplainPanel::Contact() {
    Sound("click");
    if (auto* ads = QGF::QSDKManager::Instance) ads->Jump2Email("");
}

// Acts once per entry. AwardExplainPanel can arrive here from the closing animation and again from
// OnExit; bound_ makes the second call return at once instead of removing the same ids twice.
void ExplainPanel::RemoveListener() {
    if (!bound_) return;
    bound_ = false;
    if (auto* close = closeBtn->GetComponent<engine::Button>()) close->RemoveListener(closeListener_);
    if (auto* contact = contactBtn->GetComponent<engine::Button>()) contact->RemoveListener(contactListener_);
}

std::string CashExplainPanel::AssembleText() const {
    return CashExplainText(Localised);
}

void CashExplainPanel::Report() {
    if (auto* track = sdk::analy::BuryPoint::Instance) track->SInstructions();
    if (auto* ads = QGF::QSDKManager::Instance) ads->Track512Commit("s_instructions");
}

std::string DebrisExplainPanel::AssembleText() const {
    return DebrisExplainText(Localised);
}

std::string AwardExplainPanel::AssembleText() const {
    return AwardExplainText(Localised);
}

}  // namespace rewards
