/*
 * Exercises coroutines that the world's scheduler runs on behalf of a node. Starting one runs its
 * body up to the first wait; later frames resume it when its wait is over. The routines append to
 * a log owned by the fixture, so the order and timing of their steps can be compared after each
 * advance. A second group of tests ends routines early, by handle, by node or from inside, and
 * uses a counter of live frames to see that their locals were released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/World.h"

namespace {

using engine::Node;
using engine::Routine;
using Steps = std::vector<std::string>;

class RoutineTest : public ::testing::Test {
  protected:
    // Advances in frames of 1/8 s, so Run(0.375f) makes three. The small slack keeps a sum that
    // rounds to just under the target from costing an extra frame.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += kStep) world.Frame(kStep);
    }

    static constexpr float kStep = 0.125f;
    // Declared before the world: routines still running at teardown write to them.
    Steps steps;
    Steps otherSteps;
    int live = 0;
    engine::Loom loom;
    engine::World world{loom};
    engine::RoutineScheduler& routines = world.Routines();
    Node* owner = world.Root().CreateChild("owner");
};

// The log is a reference parameter: the coroutine frame holds only the reference, so the vector
// must outlive the routine. Started at 0, the steps fall at 0, 0.5, 0.625 (one frame later) and
// 0.875.
Routine Waits(Steps& steps) {
    steps.push_back("start");
    co_await engine::Wait(0.5f);
    steps.push_back("after 0.5");
    co_await engine::NextFrame();
    steps.push_back("next frame");
    co_await engine::WaitRealtime(0.25f);
    steps.push_back("after real 0.25");
}

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenStepsOnTime) {
    engine::RoutineHandle h = routines.Start(owner, Waits(steps));
    EXPECT_EQ(steps, (Steps{"start"}));
    Run(0.375f);
    EXPECT_EQ(steps, (Steps{"start"}));
    Run(0.125f);
    EXPECT_EQ(steps, (Steps{"start", "after 0.5"}));
    Run(0.125f);
    EXPECT_EQ(steps, (Steps{"start", "after 0.5", "next frame"}));
    EXPECT_TRUE(h.IsRunning());
    Run(0.25f);
    EXPECT_EQ(steps.back(), "after real 0.25");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(routines.RunningCount(), 0u);
}

Routine GameAndRealWaits(Steps& steps) {
    co_await engine::Wait(1.0f);
    steps.push_back("game");
}

Routine RealWait(Steps& steps) {
    co_await engine::WaitRealtime(1.0f);
    steps.push_back("real");
}

TEST_F(RoutineTest, GameWaitsFollowTheTimeScaleRealWaitsDoNot) {
    routines.Start(owner, GameAndRealWaits(steps));
    routines.Start(owner, RealWait(steps));
    // At half speed a real second is half a game second, so the real wait ends after 1 s and the
    // game wait after 2 s.
    world.GetClock().SetTimeScale(0.5f);
    Run(1.0f);
    EXPECT_EQ(steps, (Steps{"real"}));
    Run(1.0f);
    EXPECT_EQ(steps, (Steps{"real", "game"}));
}

TEST_F(RoutineTest, WaitOfZeroStillWaitsForTheNextFrame) {
    // The log comes in as a parameter because a coroutine frame keeps its parameters, while
    // captures stay in the lambda object and would be lost with it.
    auto r = [](Steps& s) -> Routine {
        co_await engine::Wait(0.0f);
        s.push_back("resumed");
    };
    routines.Start(owner, r(steps));
    EXPECT_TRUE(steps.empty());
    world.Frame(kStep);
    EXPECT_EQ(steps, (Steps{"resumed"}));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    bool ready = false;
    auto r = [](Steps& s, bool& flag) -> Routine {
        co_await engine::WaitUntil([&flag] { return flag; });
        s.push_back("ready");
    };
    routines.Start(owner, r(steps, ready));
    Run(1.0f);
    EXPECT_TRUE(steps.empty());
    ready = true;
    world.Frame(kStep);
    EXPECT_EQ(steps, (Steps{"ready"}));
}

Routine Inner(Steps& steps) {
    steps.push_back("inner start");
    co_await engine::Wait(0.25f);
    steps.push_back("inner end");
}

Routine Outer(Steps& steps) {
    steps.push_back("outer start");
    // Awaiting starts the inner routine at once, and its waits hold up the outer one too. When it
    // ends, the outer routine goes on in the same frame: at 0.25 s the log gains the inner end,
    // the outer step and the second inner start.
    co_await Inner(steps);
    steps.push_back("outer after inner");
    co_await Inner(steps);
    steps.push_back("outer end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    routines.Start(owner, Outer(steps));
    EXPECT_EQ(steps, (Steps{"outer start", "inner start"}));
    Run(0.25f);
    EXPECT_EQ(steps, (Steps{"outer start", "inner start", "inner end", "outer after inner", "inner start"}));
    Run(0.25f);
    EXPECT_EQ(steps.back(), "outer end");
}

// Counts live frames so a test can see that a stopped routine's locals were released.
struct Witness {
    explicit Witness(int& live) : live_(live) { ++live_; }
    ~Witness() { --live_; }
    int& live_;
};

// The loop has no exit, so the witness goes away only when the suspended frame itself is
// destroyed.
Routine Endless(Steps& steps, int& live) {
    Witness w(live);
    for (;;) {
        co_await engine::Wait(0.25f);
        steps.push_back("tick");
    }
}

TEST_F(RoutineTest, StopEndsTheRoutineAndFreesItsFrame) {
    engine::RoutineHandle h = routines.Start(owner, Endless(steps, live));
    Run(0.5f);
    EXPECT_EQ(steps.size(), 2u);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    Run(1.0f);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, DestroyingTheOwnerCancelsItsRoutinesOnly) {
    Node* other = world.Root().CreateChild("other");
    Node* child = owner->CreateChild("child");
    engine::RoutineHandle mine = routines.Start(child, Endless(steps, live));
    // Writes to a log of its own, so that a tick from the cancelled routine could not pass for one
    // of this routine's.
    engine::RoutineHandle theirs = routines.Start(other, Endless(otherSteps, live));
    owner->Destroy();  // the routine of the child dies with the subtree
    EXPECT_FALSE(mine.IsRunning());
    Run(0.5f);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(otherSteps.size(), 2u);
    EXPECT_TRUE(theirs.IsRunning());
    EXPECT_EQ(live, 1);
}

TEST_F(RoutineTest, StopAllOfANodeLeavesOthersRunning) {
    Node* other = world.Root().CreateChild("other");
    routines.Start(owner, Endless(steps, live));
    routines.Start(owner, Endless(steps, live));
    engine::RoutineHandle keep = routines.Start(other, Endless(steps, live));
    routines.StopAll(owner);
    EXPECT_EQ(routines.RunningCount(), 1u);
    EXPECT_TRUE(keep.IsRunning());
}

// Takes the handle by reference because it is assigned only after Start returns. The first wait
// gives that assignment time to happen; without it, Stop would act on a handle that is still
// empty.
Routine StopsItself(Steps& steps, engine::RoutineHandle& self) {
    co_await engine::NextFrame();
    // Stopping does not unwind the running body: it goes on to its next wait and is not resumed
    // from there.
    self.Stop();
    steps.push_back("stopped myself");
    co_await engine::NextFrame();
    steps.push_back("must not run");
}

TEST_F(RoutineTest, ARoutineMayStopItselfWhileRunning) {
    engine::RoutineHandle self;
    self = routines.Start(owner, StopsItself(steps, self));
    Run(0.5f);
    EXPECT_EQ(steps, (Steps{"stopped myself"}));
}

TEST_F(RoutineTest, StartOnADestroyedNodeIsRefused) {
    owner->Destroy();
    // No frame has run since Destroy, so the node is still in memory and the pointer may be
    // passed.
    engine::RoutineHandle h = routines.Start(owner, Endless(steps, live));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(live, 0);
}

}  // namespace
