#include "game/StartArea.h"

#include "game/GameManager.h"
#include "ui/QUIManager.h"

namespace game {

void StartArea::OnPointerEnter(const engine::PointerEvent&) {
    Begin();
}

void StartArea::OnDrag(const engine::PointerEvent&) {
    Begin();
}

void StartArea::Begin() {
    GameManager& hub = *GameManager::Instance;
    if (!hub.isStart) return;
    hub.panelType = PanelType::Game;
    hub.SetTopAct.Fire();
    if (hub.levelIndex == 1 || hub.levelIndex == 2) hub.UI().CloseUI(ui::QUITYPE::GuidancePanel);
}

}  // namespace game
