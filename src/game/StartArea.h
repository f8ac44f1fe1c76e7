#pragma once
#include "engine/Component.h"
#include "engine/PointerHandlers.h"

namespace game {

// The touch area around the board: the first drag switches the HUD to its game face and
// ends the tutorial.
class StartArea : public engine::Component, public engine::IPointerEnterHandler, public engine::IDragHandler {
  public:
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;

  private:
    void Begin();
};

}  // namespace game
