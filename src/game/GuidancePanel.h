#pragma once
#include "engine/Node.h"
#include "engine/Routine.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace game {

// The level-1 tutorial: a finger traces the solution from the start block to the
// destination until the player starts to drag.
class GuidancePanel : public ui::QUIBase {
  public:
    static engine::Node* Build(engine::Node& parent, engine::Assets& assets);

    engine::Node* finger = nullptr;  // child 0: the dragging pose
    engine::Node* firstText = nullptr;
    const float singleTime = 0.3f;

    void OnEnter() override;

  private:
    engine::Routine Trace();
    void MoveFingerTo(engine::Node* block, float duration);
};

}  // namespace game
