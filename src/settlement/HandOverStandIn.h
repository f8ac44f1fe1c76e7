#pragma once
#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace settlement {

// What a settlement hands over to while the treasure-box screen and the rating prompt are
// not built yet: a card with one continue button that moves the game on, so a run never
// stops there. The box stand-in clears the pending box; the next level starts unless the
// box was reopened at start ("NoJump" = 1), where the level has not been played yet.
class HandOverStandIn : public ui::QUIBase {
  public:
    engine::Node* bg = nullptr;
    engine::Node* mask = nullptr;
    engine::Node* closeBtn = nullptr;

    void OnEnter() override;

  private:
    void Continue();
    void AfterClose();

    bool m_isAccounts = false;
    int listener_ = 0;
};

// Registers the stand-ins as "BoxPanel" and "FiveStarPanel".
void RegisterHandOverStandIns(engine::Assets& assets);

}  // namespace settlement
