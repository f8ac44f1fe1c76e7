#pragma once
// One running scene: the root node and every per-frame service.
//
//   engine::World world;
//   engine::Node* ui = world.Root().CreateChild("UIRoot");
//   while (running) {
//       world.Events().PointerDown(...);   // feed input as it arrives
//       world.Frame(realDt);               // then run one frame
//   }
//
// Frame(realDt) steps the clock, then runs, in this order:
//   1. Loom drain (actions queued from other threads, delayed ones whose time has come)
//   2. pointer events queued since the last frame
//   3. Update of every live component (depth-first, components in order)
//   4. routines
//   5. repeating calls
//   6. tweens
//   7. LateUpdate of every live component
//   8. deferred destruction (OnDestroy, then memory) of nodes destroyed during the frame
// Nodes created during a phase join the walk of the next frame.
#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/EventSystem.h"
#include "engine/Keyboard.h"
#include "engine/Loom.h"
#include "engine/Node.h"
#include "engine/Repeating.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {

class World {
  public:
    // Drains the given Loom (the process-wide one unless a test brings its own).
    explicit World(Loom& loom = Loom::Current());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Node& Root() { return *root_; }
    Clock& GetClock() { return clock_; }
    TweenManager& Tweens() { return tweens_; }
    RoutineScheduler& Routines() { return routines_; }
    RepeatScheduler& Repeats() { return repeats_; }
    EventSystem& Events() { return events_; }
    Keyboard& Keys() { return keys_; }
    Loom& GetLoom() { return loom_; }

    void Frame(float realDt);

    // Node::Destroy hands detached subtrees over here; DestroyComponent names the node
    // whose destroyed components are to be purged at the end of the frame.
    void DeferDestroy(std::unique_ptr<Node> node);
    void DeferPurge(Node& node);

  private:
    // Rebuilds the walk where the tree marked a change; the rest of the walk stays as it was.
    void CollectLive();
    bool CollectLive(Node& node);
    void FlushDestroyed();

    Loom& loom_;
    Clock clock_;
    std::unique_ptr<Node> root_;
    TweenManager tweens_;
    RoutineScheduler routines_;
    RepeatScheduler repeats_;
    EventSystem events_;
    Keyboard keys_;

    // The walk in tree order, once for each phase: nodes with a component whose Update
    // (LateUpdate) may do something.
    std::vector<Node*> updateWalk_;
    std::vector<Node*> lateWalk_;
    std::vector<std::unique_ptr<Node>> doomedNodes_;
    std::vector<NodeHandle> purgeComponents_;
};

}  // namespace engine
