#pragma once
#include "engine/Node.h"
#include "engine/Routine.h"
#include "game/Hooks.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace game {

// The first two levels' tutorial, until the player starts to play. On level 1 a finger traces
// the solution from the start block to the destination. On level 2, where the start is
// somewhere else, the finger taps its way along the solution: the ring first, then each next
// block, showing where a stroke begins and that blocks can be tapped one by one.
class GameManager;

class GuidancePanel : public ui::QUIBase {
  public:
    static engine::Node* Build(engine::Node& parent, engine::Assets& assets);

    engine::Node* finger = nullptr;  // child 0: the dragging pose; child 1: the tap ripple
    engine::Node* firstText = nullptr;
    engine::Node* secondText = nullptr;
    const float singleTime = 0.3f;

    void OnEnter() override;
    void OnExit() override;

  protected:
    // A full screen over the board (cash-out, collection) covers the lesson too: the Tip
    // layer would otherwise draw the banner and the hand over it.
    void LateUpdate() override;

  private:
    engine::Routine Trace();
    engine::Routine TapTrace();
    // One tap: the finger shrinks to 0.8 and comes back, singleTime each way.
    void Pulse();
    // false (and the lesson ends) when the block is gone: the board changed under the finger.
    bool MoveFingerTo(engine::Node* block, float duration);
    void EndLesson();

    GameManager* hub_ = nullptr;
    MulticastHook<>::Token boardToken_ = 0;
};

}  // namespace game
