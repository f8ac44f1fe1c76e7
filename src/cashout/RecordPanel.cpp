/*
 * Runs a static screen: entering hooks the close button, reports the visit and shifts the button
 * and title by the height BangScreen returns, while leaving unhooks the button. Closing goes
 * through the hub's panel manager.
 */
#include "cashout/RecordPanel.h"

#include "cashout/CashOutKit.h"
#include "config/ABSwitch.h"
#include "engine/Log.h"
#include "engine/gfx/Button.h"
#include "foundation/NumberText.h"
#include "game/GameManager.h"
#include "sdk/QGF/QSDKManager.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace cashout {

namespace {
constexpr std::string_view kPanel = "RecordPanel";
}  // namespace

void RecordPanel::OnEnter() {
    if (auto* close = ui::RequiredComponent<engine::Button>(closeBtn, kPanel))
        closeListener_ = close->AddListener([this] { Close(); });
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
    config::ABSwitch* switches = ui::Required<config::ABSwitch>(kPanel);
    if (!switches) return;
    const float h = switches->BangScreen();
    engine::Log::Debug("刘海屏高度：" + NumberText::Format(h));
    // The shift is relative to the current position: with h at 80, a y of 600 becomes 520, and
    // another call would subtract 80 again.
    for (engine::Node* node : {closeBtn, titleTra})
        if (node) node->SetLocalPosition(node->LocalPosition() - engine::Vec2{0, h});
}

// Without a hub the panel stays open.
void RecordPanel::Close() {
    Click();
    if (auto* hub = ui::Required<game::GameManager>(kPanel)) hub->UI().CloseUI(ui::QUITYPE::RecordPanel);
}

}  // namespace cashout
