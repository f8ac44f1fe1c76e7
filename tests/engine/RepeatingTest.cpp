/*
 * Drives the scheduler of repeated and one-off calls through whole frames of 1/8 s and checks when
 * calls come and what ends them. Each test registers callbacks on a node, advances the world and
 * then reads the counters or times the callbacks left behind. Calls end by name, by handle or with
 * their owner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SteppedWorld.h"
#include "engine/Repeating.h"
#include "engine/World.h"

namespace {

using engine::Node;

class RepeatingTest : public SteppedWorldTest {
  protected:
    engine::RepeatScheduler& calls = world.Repeats();
    Node* row = world.Root().CreateChild("row");
};

TEST_F(RepeatingTest, FirstCallAtOnceThenEveryInterval) {
    std::vector<double> times;
    calls.Repeat(row, "Check", 0.0f, 1.0f, [&] { times.push_back(world.GetClock().Time()); });
    Run(3.0f);
    // A call due at 0 waits for the first frame, at 0.125. Later beats count from the due time,
    // not from that late call, so the second comes at 1.0 and not at 1.125.
    EXPECT_EQ(times, (std::vector<double>{0.125, 1.0, 2.0, 3.0}));
}

TEST_F(RepeatingTest, FirstCallAfterADelay) {
    std::vector<double> times;
    calls.Repeat(row, "Check", 0.5f, 1.0f, [&] { times.push_back(world.GetClock().Time()); });
    Run(2.5f);
    EXPECT_EQ(times, (std::vector<double>{0.5, 1.5, 2.5}));
}

TEST_F(RepeatingTest, RunningQueryAndCancelByName) {
    int count = 0;
    calls.Repeat(row, "Check", 0.0f, 0.25f, [&] { ++count; });
    EXPECT_TRUE(calls.IsRunning(row, "Check"));
    EXPECT_FALSE(calls.IsRunning(row, "Other"));
    Run(0.5f);
    calls.Cancel(row, "Check");
    EXPECT_FALSE(calls.IsRunning(row, "Check"));
    const int before = count;
    Run(1.0f);
    EXPECT_EQ(count, before);
}

TEST_F(RepeatingTest, HandleCancelFromInsideTheCall) {
    int count = 0;
    // Declared apart from its assignment so that the callback can capture it. The first call comes
    // in a frame, by which time h is set.
    engine::RepeatHandle h;
    h = calls.Repeat(row, "Three", 0.0f, 0.125f, [&] {
        if (++count == 3) h.Cancel();
    });
    Run(2.0f);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RepeatingTest, DestroyingTheOwnerCancels) {
    int count = 0;
    calls.Repeat(row, "Check", 0.0f, 0.25f, [&] { ++count; });
    Run(0.5f);
    const int before = count;
    row->Destroy();
    Run(1.0f);
    EXPECT_EQ(count, before);
    EXPECT_EQ(calls.RunningCount(), 0u);
}

TEST_F(RepeatingTest, OnceRunsOnceAndStallsSkipMissedBeats) {
    int once = 0;
    int beats = 0;
    calls.Once(row, "Later", 0.25f, [&] { ++once; });
    calls.Repeat(
        row, "Beat", 1.0f, 1.0f, [&] { ++beats; }, true);
    Run(0.5f);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(calls.IsRunning(row, "Later"));
    world.Frame(10.0f);  // real time jumps to 10.5: one call, not ten
    EXPECT_EQ(beats, 1);
    Run(0.375f);
    EXPECT_EQ(beats, 1);
    Run(0.125f);  // the beat keeps its phase: 11.0
    EXPECT_EQ(beats, 2);
}

TEST_F(RepeatingTest, UnscaledCallsIgnoreTheTimeScale) {
    int scaled = 0;
    int real = 0;
    calls.Repeat(row, "Scaled", 0.25f, 0.25f, [&] { ++scaled; });
    calls.Repeat(
        row, "Real", 0.25f, 0.25f, [&] { ++real; }, true);
    // Game time now stands still, while one real second still holds 1 / 0.25 = 4 beats.
    world.GetClock().SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 4);
}

}  // namespace
