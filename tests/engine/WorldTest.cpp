/*
 * Runs a World frame by frame and has a probe component, a routine, a repeat, a tween and a queued
 * task all append to one shared journal, which is then compared as a whole. That makes the order
 * of phases within a frame, and the moment of destruction, directly testable. Each test creates
 * its Loom before the World that takes it, so the World goes first at scope end. Further cases
 * cover teardown without any frame and the root node's refusal to be destroyed or moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

namespace {

using engine::Node;
using Journal = std::vector<std::string>;

class PhaseProbe : public engine::Component, public engine::IPointerDownHandler {
  public:
    explicit PhaseProbe(Journal& journal) : journal_(journal) {}
    void OnPointerDown(const engine::PointerEvent&) override { journal_.push_back("pointer"); }

  protected:
    void Update() override { journal_.push_back("update"); }
    void LateUpdate() override { journal_.push_back("late update"); }
    void OnDestroy() override { journal_.push_back("destroy"); }

  private:
    Journal& journal_;
};

engine::Routine NoteEachFrame(Journal& journal) {
    for (;;) {
        co_await engine::NextFrame();
        journal.push_back("routine");
    }
}

TEST(World, OneFrameRunsThePhasesInTheirDocumentedOrder) {
    Journal journal;
    engine::Loom loom;
    engine::World world(loom);
    Node* n = world.Root().CreateChild("n");
    n->SetRaycastTarget(true);
    n->AddComponent<PhaseProbe>(journal);
    Node* doomed = world.Root().CreateChild("doomed");
    doomed->AddComponent<PhaseProbe>(journal);
    world.Routines().Start(n, NoteEachFrame(journal));
    // The interval is half of the 0.02 frame, yet the expected journal holds a single "repeat": a
    // long frame does not make it fire twice.
    world.Repeats().Repeat(n, "beat", 0.0f, 0.01f, [&] { journal.push_back("repeat"); });
    world.Tweens().LocalMoveX(n, 10, 5).OnUpdate([&] { journal.push_back("tween"); });
    world.Frame(0.02f);  // settle the first-frame starts
    journal.clear();

    loom.Queue([&] {
        journal.push_back("loom");
        doomed->Destroy();
    });
    // Sent before Frame, yet "loom" is expected ahead of "pointer", so the event has to wait for
    // the frame instead of reaching the handler at once.
    world.Events().PointerDown(0, engine::PointerKind::Touch, {0, 0});
    world.Frame(0.02f);
    // One "update" for two probes: the doomed one is destroyed by the queued task before updates
    // run, while its OnDestroy comes last in the frame.
    EXPECT_EQ(journal,
              (Journal{"loom", "pointer", "update", "routine", "repeat", "tween", "late update", "destroy"}));
}

TEST(World, TeardownDestroysTheTreeWhileServicesStillWork) {
    Journal journal;
    {
        engine::Loom loom;
        engine::World world(loom);
        // No frame is run, so "destroy" can only come from the World's own teardown. The journal
        // lives outside the block because the probe still writes to it then.
        world.Root().CreateChild("n")->AddComponent<PhaseProbe>(journal);
    }
    EXPECT_EQ(journal, (Journal{"destroy"}));
}

TEST(World, RootCannotBeDestroyedOrMoved) {
    engine::Loom loom;
    engine::World world(loom);
    Node* child = world.Root().CreateChild("child");
    world.Root().Destroy();
    // Accepting this would put the root below its own child and form a cycle.
    world.Root().SetParent(child);
    EXPECT_FALSE(world.Root().IsDestroyed());
    EXPECT_EQ(world.Root().Parent(), nullptr);
    EXPECT_EQ(child->GetWorld(), &world);
}

}  // namespace
