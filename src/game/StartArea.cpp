/*
 * Starts play from either a pointer entry or a drag, whichever comes first.
 */
#include "game/StartArea.h"

#include "game/GameManager.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace game {

void StartArea::OnPointerEnter(const engine::PointerEvent&) {
    Begin();
}

void StartArea::OnDrag(const engine::PointerEvent&) {
    Begin();
}

void StartArea::Begin() {
    GameManager* hub = ui::Required<GameManager>("StartArea");
    // Touches count only while isStart is set; further drags simply repeat the steps below.
    if (!hub || !hub->isStart) return;
    hub->panelType = PanelType::Game;
    hub->SetTopAct.Fire();
    if (hub->levelIndex == 1 || hub->levelIndex == 2) hub->UI().CloseUI(ui::QUITYPE::GuidancePanel);
}

}  // namespace game
