#include "cashout/RecordPanel.h"

#include "cashout/CashOutKit.h"
#include "config/ABSwitch.h"
#include "engine/Log.h"
#include "engine/gfx/Button.h"
#include "foundation/NumberText.h"
#include "game/GameManager.h"
#include "sdk/QGF/QSDKManager.h"
#include "ui/QUIManager.h"

namespace cashout {

void RecordPanel::OnEnter() {
    closeListener_ = closeBtn->GetComponent<engine::Button>()->AddListener([this] { Close(); });
    QUIBase::OnEnter();
    Init();
}

void RecordPanel::OnExit() {
    if (auto* b = closeBtn->GetComponent<engine::Button>()) b->RemoveListener(closeListener_);
    QUIBase::OnExit();
}

void RecordPanel::Init() {
    if (QGF::QSDKManager* sdk = QGF::QSDKManager::Instance) sdk->Track512Commit("s_redeem_record");
    Adaptive();
}

void RecordPanel::Adaptive() {
    const float h = config::ABSwitch::Instance->BangScreen();
    engine::Log::Debug("刘海屏高度：" + NumberText::Format(h));
    for (engine::Node* node : {closeBtn, titleTra})
        if (node) node->SetLocalPosition(node->LocalPosition() - engine::Vec2{0, h});
}

void RecordPanel::Close() {
    Click();
    game::GameManager::Instance->UI().CloseUI(ui::QUITYPE::RecordPanel);
}

}  // namespace cashout
