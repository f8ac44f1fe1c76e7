/*
 * Puts the agreement to the player and acts on the answer. OnEnter binds both buttons, composes
 * the text with its two links and starts the entrance. Cancel hands over to quitApp, while Confirm
 * plays the exit and, once that ends, stores the acceptance and swaps the loading screen for the
 * game.
 */
#include "screens/AgreementPanel.h"

#include "engine/Log.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Text.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationRepair.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "screens/AgreementText.h"
#include "screens/ScreenSounds.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace screens {

namespace {

constexpr std::string_view kPanel = "AgreementPanel";

// Gives an empty string when there is no Localization, so the pop-up still opens, only without
// words.
std::string Text(const char* key) {
    Localization* localization = Localization::Instance;
    return localization ? localization->GetValue(key) : "";
}

}  // namespace

void AgreementPanel::OnEnter() {
    if (auto* cancel = ui::RequiredComponent<engine::Button>(cancelBtn, kPanel))
        cancelListener_ = cancel->AddListener([this] { Cancel(); });
    if (auto* confirm = ui::RequiredComponent<engine::Button>(confirmBtn, kPanel))
        confirmListener_ = confirm->AddListener([this] { Confirm(); });
    Init();
    QUIBase::OnEnter();
    ui::PanelAni::OpenAni1(bg, mask);
}

void AgreementPanel::OnExit() {
    RemoveListeners();
    QUIBase::OnExit();
}

void AgreementPanel::Init() {
    auto* label = ui::RequiredComponent<engine::Text>(text, kPanel);
    if (!label) return;
    // The order matters: the second and fourth texts become the tappable links, the others are the
    // plain text around them.
    label->SetText(AgreementPopupMarkup(Text("弹窗内容1"), Text("隐私政策按钮"), Text("弹窗内容2"),
                                        Text("使用条款"), Text("弹窗内容3")));
    // A label with a LocalizationRepair takes its font size from there; otherwise it keeps its
    // own.
    if (auto* repair = text->GetComponent<LocalizationRepair>()) label->SetFontSize(repair->GetFontSize());
}

void AgreementPanel::RemoveListeners() {
    if (auto* b = cancelBtn->GetComponent<engine::Button>()) b->RemoveListener(cancelListener_);
    if (auto* b = confirmBtn->GetComponent<engine::Button>()) b->RemoveListener(confirmListener_);
}

void AgreementPanel::Cancel() {
    PlayClick();
    engine::Log::Info("协议弹窗：取消，退出游戏");
    if (quitApp) quitApp();
}

void AgreementPanel::Confirm() {
    if (confirmed_) return;
    // Set before the exit animation starts, so a second tap during it cannot start the game twice.
    confirmed_ = true;
    PlayClick();
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { RemoveListeners(); },
        [] {
            // Looked up when the animation has ended, and without it neither the acceptance is
            // stored nor a screen changed.
            game::GameManager* hub = ui::Required<game::GameManager>(kPanel);
            if (!hub) return;
            // Both marks are stored before the screens change and the game starts, so code run by
            // those steps already finds the agreement accepted.
            Set(hub->Prefs(), PrefKeys::AlreadyAgreement, 1);
            Set(hub->Prefs(), PrefKeys::Agreement, 1);
            hub->UI().CloseUI(ui::QUITYPE::AgreementPanel);
            hub->UI().CloseUI(ui::QUITYPE::LoadPanel);
            hub->UI().OpenUI(ui::QUITYPE::GamePanel);
            hub->UI().OpenUI(ui::QUITYPE::TitlePanel);
            hub->StarGame();
        });
}

}  // namespace screens
