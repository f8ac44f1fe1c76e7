#pragma once
#include "engine/Node.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace settlement {

// What a settlement hands over to while the rating prompt is not built yet: a card with one
// continue button that starts the next level, so a run never stops there.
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

// Registers the stand-in as "FiveStarPanel".
void RegisterHandOverStandIns(engine::Assets& assets);

}  // namespace settlement
