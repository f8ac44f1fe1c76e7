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

namespace screens {

namespace {

std::string Text(const char* key) {
    return Localization::Instance ? Localization::Instance->GetValue(key) : "";
}

}  // namespace

void AgreementPanel::OnEnter() {
    cancelListener_ = cancelBtn->GetComponent<engine::Button>()->AddListener([this] { Cancel(); });
    confirmListener_ = confirmBtn->GetComponent<engine::Button>()->AddListener([this] { Confirm(); });
    Init();
    QUIBase::OnEnter();
    ui::PanelAni::OpenAni1(bg, mask);
}

void AgreementPanel::OnExit() {
    RemoveListeners();
    QUIBase::OnExit();
}

void AgreementPanel::Init() {
    auto* label = text->GetComponent<engine::Text>();
    label->SetText(AgreementPopupMarkup(Text("弹窗内容1"), Text("隐私政策按钮"), Text("弹窗内容2"),
                                        Text("使用条款"), Text("弹窗内容3")));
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
    confirmed_ = true;
    PlayClick();
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { RemoveListeners(); },
        [] {
            game::GameManager& hub = *game::GameManager::Instance;
            Set(hub.Prefs(), PrefKeys::AlreadyAgreement, 1);
            Set(hub.Prefs(), PrefKeys::Agreement, 1);
            hub.UI().CloseUI(ui::QUITYPE::AgreementPanel);
            hub.UI().CloseUI(ui::QUITYPE::LoadPanel);
            hub.UI().OpenUI(ui::QUITYPE::GamePanel);
            hub.UI().OpenUI(ui::QUITYPE::TitlePanel);
            hub.StarGame();
        });
}

}  // namespace screens
