/*
 * Tests the tween manager by stepping a world in frames of 1/8 s and reading node properties at
 * times where the expected value is easy to work out. Single tweens come first: targets, easing,
 * delays, loops, speed and the ways to pause or end them. Sequences follow, which place tweens,
 * gaps and callbacks on one timeline and play them as a unit. Most tests ask for linear easing,
 * because progress then equals elapsed time over duration. The last test holds a shared pointer
 * inside callbacks to see that an ended tween is really let go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SteppedWorld.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace {

using engine::Ease;
using engine::Node;
using engine::Tween;
using engine::Vec2;

class TweenTest : public SteppedWorldTest {
  protected:
    engine::TweenManager& tw = world.Tweens();
    Node* node = world.Root().CreateChild("node");
};

// Pairs a way to start a tween with a way to read it back. The reader brings its property to the
// same 0 to 10 scale, so one set of checks serves all the cases.
struct KindCase {
    const char* name;
    std::function<Tween(engine::TweenManager&, Node*)> start;  // tweens a value 0 -> 10 in 1 s
    std::function<float(const Node*)> read;
};

TEST_F(TweenTest, EveryNodePropertyTweensLinearlyToItsTarget) {
    const KindCase cases[] = {
        {"move",
         [](auto& t, Node* n) {
             // The two axes have different targets and the reader gives each half the weight: 5 *
             // 0.5 + 15 / 6 = 5 at half time and 5 + 5 = 10 at the end. An axis that lags or
             // stands still shows up in the sum.
             return t.LocalMove(n, {10, 30}, 1);
         },
         [](const Node* n) { return n->LocalPosition().x * 0.5f + n->LocalPosition().y / 6.0f; }},
        {"move x", [](auto& t, Node* n) { return t.LocalMoveX(n, 10, 1); },
         [](const Node* n) { return n->LocalPosition().x; }},
        {"move y", [](auto& t, Node* n) { return t.LocalMoveY(n, 10, 1); },
         [](const Node* n) { return n->LocalPosition().y; }},
        {"rotate", [](auto& t, Node* n) { return t.Rotate(n, 10, 1); },
         [](const Node* n) { return n->LocalRotation(); }},
        {"scale", [](auto& t, Node* n) { return t.Scale(n, 10.0f, 1); },
         [](const Node* n) { return n->LocalScale().y; }},
        {"colour",
         [](auto& t, Node* n) {
             return t.ColorTo(n, engine::Color{10, 0, 0, 1}, 1);
         },
         [](const Node* n) { return n->GetColor().r; }},
        {"fade", [](auto& t, Node* n) { return t.Fade(n, 10, 1); }, [](const Node* n) { return n->Alpha(); }},
        {"group fade", [](auto& t, Node* n) { return t.FadeGroup(n, 10, 1); },
         [](const Node* n) { return n->GroupAlpha(); }},
        {"size",
         [](auto& t, Node* n) {
             return t.SizeTo(n, {10, 10}, 1);
         },
         [](const Node* n) { return n->Size().x; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = world.Root().CreateChild(c.name);
        // The tweens take their start from the node, so these properties are set to 0 first;
        // otherwise the value at half time would not be 5.
        n->SetLocalScale(0.0f);
        n->SetColor(engine::Color{0, 0, 0, 0});
        n->SetGroupAlpha(0.0f);
        n->SetSize({0, 0});
        // Needed because the default ease is not linear: OutQuad would give 7.5 at half time.
        c.start(tw, n).SetEase(Ease::Linear);
        Run(0.5f);
        EXPECT_NEAR(c.read(n), 5.0f, 1e-4f);
        Run(0.5f);
        EXPECT_FLOAT_EQ(c.read(n), 10.0f);
        EXPECT_FALSE(tw.IsTweening(n));
    }
}

TEST_F(TweenTest, GenericValuesThroughGetterAndSetter) {
    int count = 0;
    engine::Rect rect{0, 0, 1, 1};
    double money = 1.0;
    // A null first argument ties the tween to no node, which is allowed here because the value is
    // reached through the getter and setter alone. These capture locals, so no frame may run once
    // the locals are gone.
    tw.To<int>(
          nullptr, [&] { return count; }, [&](int v) { count = v; }, 3, 1)
        .SetEase(Ease::Linear);
    tw.To<engine::Rect>(
          nullptr, [&] { return rect; }, [&](engine::Rect r) { rect = r; }, {4, 0, 1, 1}, 1)
        .SetEase(Ease::Linear);
    tw.To<double>(
          nullptr, [&] { return money; }, [&](double v) { money = v; }, 301.0, 1)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_EQ(count, 2);  // 1.5 rounds away from zero
    EXPECT_FLOAT_EQ(rect.x, 2.0f);
    EXPECT_DOUBLE_EQ(money, 151.0);
    Run(0.5f);
    EXPECT_EQ(count, 3);
    EXPECT_DOUBLE_EQ(money, 301.0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndOvershootIsHonoured) {
    tw.LocalMoveX(node, 100, 1);
    Node* back = world.Root().CreateChild("back");
    back->SetLocalScale(1.0f);
    tw.Scale(back, 0.5f, 1).SetEase(Ease::InBack, 1.0f);
    Run(0.5f);
    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75 at half time, hence 75 of 100.
    EXPECT_NEAR(node->LocalPosition().x, 75.0f, 1e-3f);
    EXPECT_NEAR(back->LocalScale().x, 1.0f, 1e-5f);  // InBack with overshoot 1 is back at 0 at half time
    Run(0.25f);
    // InBack is t^2 * ((s + 1) * t - s). With t = 0.75 and s = 1 that is 0.5625 * 0.5 = 0.28125,
    // so the scale has come down to about 0.859.
    EXPECT_NEAR(back->LocalScale().x, 1.0f - 0.5f * engine::Evaluate(Ease::InBack, 0.75f, 1.0f), 1e-5f);
}

TEST_F(TweenTest, RotationTakesTheShortWayOrTheFullTurn) {
    node->SetLocalRotation(350.0f);
    // The short way from 350 to 10 is 20 degrees forward, so half of it lands on 360. The angle is
    // not wrapped back to 0.
    tw.Rotate(node, 10.0f, 1).SetEase(Ease::Linear);
    Node* light = world.Root().CreateChild("light");
    // Taken the short way, a turn from 0 to -360 would be no turn at all; this mode keeps the full
    // distance.
    tw.Rotate(light, -360.0f, 1, engine::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(node->LocalRotation(), 360.0f, 1e-3f);  // through 0, not back through 180
    EXPECT_NEAR(light->LocalRotation(), -180.0f, 1e-3f);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenItEnds) {
    bool done = false;
    tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { done = true; });
    Run(0.25f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0.0f);
    node->SetLocalX(6.0f);  // changed during the delay: the tween starts from here
    Run(0.75f);
    // At 1.0 s the tween is half a second past its delay and halfway from 6 to 10. Had the start
    // been read when the tween was created, this would be 5.
    EXPECT_NEAR(node->LocalPosition().x, 8.0f, 1e-4f);
    Run(0.5f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ChainedTweenStartsWhereThePreviousEnded) {
    // The zoom of a selected block: up to 1.1, then back to 1.
    std::vector<float> seen;
    tw.Scale(node, 1.5f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        seen.push_back(node->LocalScale().x);
        // Started from inside the first tween's callback at 0.25 s. It loses no frame: at 0.375 s
        // it is already halfway through its own 0.25 s.
        tw.Scale(node, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
            seen.push_back(node->LocalScale().x);
        });
    });
    Run(0.375f);
    EXPECT_NEAR(node->LocalScale().x, 1.25f, 1e-4f);  // halfway back from 1.5
    Run(0.5f);
    // Compared without a tolerance, so each tween must set its exact target before its callback
    // runs.
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 1.0f}));
}

TEST_F(TweenTest, RestartLoopsRunAgainAndCompleteOnce) {
    int completed = 0;
    // The count is the total number of cycles, not the number of repeats, so the whole tween takes
    // 3 s. Each cycle starts again from 0, which puts both 1.5 s and 2.5 s at position 5.
    tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completed; });
    Run(1.5f);
    EXPECT_NEAR(node->LocalPosition().x, 5.0f, 1e-4f);
    Run(1.0f);
    EXPECT_NEAR(node->LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    Run(1.0f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoRunsBackOnEveryOtherCycle) {
    tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
    Run(1.25f);
    // A quarter of the way into the returning cycle: 10 - 2.5. An even number of cycles ends at
    // the start value, not at the target.
    EXPECT_NEAR(node->LocalPosition().x, 7.5f, 1e-4f);
    Run(0.75f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0.0f);
    EXPECT_FALSE(tw.IsTweening(node));
}

TEST_F(TweenTest, InfiniteLoopKeepsPlayingUntilKilled) {
    Tween t = tw.Scale(node, 0.8f, 1).SetLoops(-1, engine::LoopType::Yoyo);
    Run(20.0f);
    EXPECT_TRUE(t.IsPlaying());
    // Kill returns how many tweens it ended on the node.
    EXPECT_EQ(tw.Kill(node), 1);
    EXPECT_FALSE(t.IsPlaying());
    const Vec2 frozen = node->LocalScale();
    Run(0.5f);
    EXPECT_EQ(node->LocalScale(), frozen);
}

TEST_F(TweenTest, SpeedFactorChangesTheRestOfARunningTween) {
    // The loading bar: 3.5 times faster once the SDK is ready.
    node->SetLocalX(-1000.0f);
    bool ready = false;
    bool done = false;
    // The callback below captures this handle by reference, so it has to stay alive as long as the
    // tween can run.
    Tween bar = tw.LocalMoveX(node, 0.0f, 15.0f).SetEase(Ease::Linear);
    bar.OnUpdate([&] {
           if (ready) bar.SetSpeed(3.5f);
       })
        .OnComplete([&] { done = true; });
    Run(1.0f);
    ready = true;  // 14 s left, at 3.5x: 4 s
    // The checks at 4.875 s and 5.125 s enclose the expected end near 5 s. The speed is set from a
    // callback within a frame, so it may count only from the frame after, and the gap leaves room
    // for that.
    Run(3.875f);
    EXPECT_FALSE(done);
    Run(0.25f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(bar.Speed(), 3.5f);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTheTimeScale) {
    Node* other = world.Root().CreateChild("other");
    tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear).SetUnscaled();
    tw.LocalMoveX(other, 10, 1).SetEase(Ease::Linear);
    world.GetClock().SetTimeScale(0.0f);
    Run(0.5f);
    EXPECT_NEAR(node->LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(other->LocalPosition().x, 0.0f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsOnComplete) {
    int completedA = 0;
    int completedB = 0;
    tw.LocalMoveX(node, 10, 1).OnComplete([&] { ++completedA; });
    tw.Scale(node, 3.0f, 1).OnComplete([&] { ++completedB; });
    Node* other = world.Root().CreateChild("other");
    // A tween on another node, to show that Kill reaches only the node it is given.
    Tween untouched = tw.LocalMoveX(other, 10, 1);
    Run(0.25f);
    EXPECT_TRUE(tw.IsTweening(node));
    // Completing both tweens puts their targets in place and runs their callbacks within this
    // call, with no frame in between.
    EXPECT_EQ(tw.Kill(node, true), 2);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 3.0f);
    EXPECT_EQ(completedA + completedB, 2);
    EXPECT_FALSE(tw.IsTweening(node));
    EXPECT_TRUE(untouched.IsPlaying());
    Run(1.0f);
    EXPECT_EQ(completedA + completedB, 2);  // never twice
}

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIs) {
    bool done = false;
    Tween t = tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Run(0.5f);
    t.Kill();
    Run(1.0f);
    EXPECT_NEAR(node->LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteOnAForeverLoopEndsTheCurrentCycle) {
    bool done = false;
    Tween t = tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { done = true; });
    // An endless loop has no final cycle to jump to. At 2.5 s the third cycle is half done, and
    // Complete takes that one to its end, runs the callback and stops.
    Run(2.5f);
    t.Complete();
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 10.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, DestroyingTheNodeKillsItsTweensSilently) {
    bool done = false;
    int updates = 0;
    Tween t = tw.LocalMoveX(node, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { done = true; });
    Run(0.25f);
    const int before = updates;
    node->Destroy();
    // The tween stops playing as soon as the node is destroyed, before another frame runs.
    // OnComplete is left out because the target was not reached.
    EXPECT_FALSE(t.IsPlaying());
    Run(1.0f);
    EXPECT_EQ(updates, before);
    EXPECT_FALSE(done);
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween t = tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear);
    Run(0.25f);
    t.Pause();
    // A paused tween is still active but not playing, and these two queries tell that apart from
    // an ended one. The second spent paused does not count: 0.25 s before it and 0.25 s after it
    // make half the way.
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Run(1.0f);
    EXPECT_NEAR(node->LocalPosition().x, 2.5f, 1e-4f);
    t.Play();
    Run(0.25f);
    EXPECT_NEAR(node->LocalPosition().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, SequencePlaysAppendJoinIntervalCallbackAndInsertInOrder) {
    std::vector<std::string> log;
    Node* a = world.Root().CreateChild("a");
    Node* b = world.Root().CreateChild("b");
    Node* c = world.Root().CreateChild("c");
    engine::Sequence s = tw.CreateSequence();
    // On the timeline a and b share 0 to 1, the gap runs to 1.5, where the callback sits, and c
    // fills 1.5 to 2.5. The inserted callback is added last but placed at 0.25, so it runs first
    // and leaves the duration unchanged.
    s.Append(tw.LocalMoveX(a, 10, 1).SetEase(Ease::Linear).OnComplete([&] { log.push_back("a"); }))
        .Join(tw.LocalMoveX(b, 10, 1).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(tw.LocalMoveX(c, 10, 1).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { log.push_back("early"); });
    // Runs after the last child has ended, which makes it the final entry in the log.
    s.OnComplete([&] { log.push_back("sequence"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    Run(0.5f);
    EXPECT_NEAR(a->LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(b->LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"early"}));
    Run(0.875f);  // 1.375: inside the interval
    EXPECT_EQ(log, (std::vector<std::string>{"early", "a"}));
    EXPECT_FLOAT_EQ(c->LocalPosition().x, 0.0f);
    Run(0.625f);  // 2.0
    EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "callback"}));
    EXPECT_NEAR(c->LocalPosition().x, 5.0f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "callback", "sequence"}));
    EXPECT_FLOAT_EQ(c->LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, SequenceChildStartsFromTheValueLeftByTheOneBefore) {
    engine::Sequence s = tw.CreateSequence();
    s.Append(tw.Scale(node, 1.1f, 0.5f).SetEase(Ease::Linear))
        .Append(tw.Scale(node, 1.0f, 0.5f).SetEase(Ease::Linear));
    Run(0.75f);
    // The second child reads its start when its turn comes, so it goes from 1.1 to 1.0 and is
    // halfway at 1.05. Reading the start while the sequence is built would leave it at 1.0
    // throughout.
    EXPECT_NEAR(node->LocalScale().x, 1.05f, 1e-4f);
}

TEST_F(TweenTest, InsertPlacesATweenAtAnAbsoluteTime) {
    engine::Sequence s = tw.CreateSequence();
    s.AppendInterval(2.0f).Insert(0.5f, tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear));
    Run(1.0f);
    EXPECT_NEAR(node->LocalPosition().x, 5.0f, 1e-4f);
    // The inserted tween covers 0.5 to 1.5, inside the two seconds already there, so the length
    // does not grow.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
}

TEST_F(TweenTest, LoopingSequenceRestartsItsChildrenAndCallbacks) {
    int beats = 0;
    engine::Sequence s = tw.CreateSequence();
    // The callback sits at the end of each one-second cycle. At 1.5 s it has run once, and at 3 s
    // three times, the last cycle included.
    s.Append(tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear)).AppendCallback([&] { ++beats; }).SetLoops(3);
    Run(1.5f);
    EXPECT_NEAR(node->LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(beats, 1);
    Run(1.5f);
    EXPECT_EQ(beats, 3);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 10.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
    engine::Sequence s = tw.CreateSequence();
    s.Append(tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear)).SetLoops(2, engine::LoopType::Yoyo);
    Run(1.75f);
    // The way back began at 1 s, so at 1.75 s three quarters of it are done and 2.5 remains.
    EXPECT_NEAR(node->LocalPosition().x, 2.5f, 1e-4f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0.0f);
}

TEST_F(TweenTest, KillingASequenceStopsItsChildren) {
    // The sequence is tied to the same node its child moves, so Kill(node) ends the whole sequence
    // and the child stays where it was, at 5.
    engine::Sequence s = tw.CreateSequence(node);
    Tween child = tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear);
    s.Append(child);
    Run(0.5f);
    EXPECT_TRUE(tw.IsTweening(node));
    EXPECT_TRUE(child.IsPlaying());
    tw.Kill(node);
    EXPECT_FALSE(child.IsPlaying());
    Run(0.5f);
    EXPECT_NEAR(node->LocalPosition().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, ATweenCannotJoinTwoSequences) {
    Tween t = tw.LocalMoveX(node, 10, 1).SetEase(Ease::Linear);
    engine::Sequence first = tw.CreateSequence();
    engine::Sequence second = tw.CreateSequence();
    first.Append(t);
    // The second append is ignored: the tween keeps its place in the first sequence and adds no
    // length to this one.
    second.Append(t);
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
}

TEST_F(TweenTest, DelayAndVirtualTimers) {
    bool fired = false;
    std::vector<float> values;
    tw.Delay(node, 0.5f, [&] { fired = true; });
    tw.Virtual(nullptr, 3.0f, 0.0f, 0.5f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    Run(0.375f);
    EXPECT_FALSE(fired);
    Run(0.125f);
    EXPECT_TRUE(fired);
    // Half a second holds four frames, and the setter runs once in each. The start value 3 is not
    // reported: the first call is already a quarter of the way down, at 2.25.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 2.25f);
    EXPECT_FLOAT_EQ(values.back(), 0.0f);
}

TEST_F(TweenTest, ZeroDurationAppliesTheEndOnTheFirstStep) {
    bool done = false;
    tw.LocalMoveX(node, 7, 0).OnComplete([&] { done = true; });
    // With no duration there is nothing to divide the time by, so one frame has to set the target
    // and run the callback.
    world.Frame(kStep);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 7.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, NullNodeGivesAnInertHandle) {
    // A null node yields no tween but a handle that can still be used: the chained setters and the
    // later Kill simply do nothing.
    Tween t = tw.LocalMoveX(nullptr, 1, 1).SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_FALSE(t.IsValid());
    EXPECT_FALSE(t.IsPlaying());
    t.Kill(true);
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

// The manager lets go of a tween (and whatever its callbacks hold) in the frame it ends,
// however it ends, while other tweens run on and nothing else in the scene changes.
TEST_F(TweenTest, EveryWayOfEndingFreesTheTweenWithinTheFrame) {
    struct EndCase {
        const char* name;
        // Starts a tween holding `held` on `n`, runs it a while and ends it somehow.
        std::function<void(const std::function<void(float)>& run, engine::TweenManager&, Node*,
                           std::function<void()> held)>
            end;
    };
    const EndCase cases[] = {
        {"runs out",
         [](auto& run, auto& t, Node* n, auto held) {
             t.LocalMoveX(n, 1, 0.25f).OnComplete(held);
             run(0.25f);
         }},
        {"completed by its handle",
         [](auto&, auto& t, Node* n, auto held) {
             Tween h = t.LocalMoveX(n, 1, 5).OnComplete(held);
             h.Complete();
         }},
        {"killed by its handle",
         [](auto& run, auto& t, Node* n, auto held) {
             Tween h = t.LocalMoveX(n, 1, 5).OnComplete(held);
             run(0.25f);
             h.Kill();
         }},
        {"killed by its target",
         [](auto& run, auto& t, Node* n, auto held) {
             t.LocalMoveX(n, 1, 5).OnComplete(held);
             run(0.25f);
             t.Kill(n);
         }},
        {"owner destroyed while paused",
         [](auto& run, auto& t, Node* n, auto held) {
             // A paused tween makes no progress, so it cannot run out by itself. It must still be
             // released when its node goes.
             Tween h = t.LocalMoveX(n, 1, 5).OnComplete(held);
             run(0.25f);
             h.Pause();
             run(0.25f);
             n->Destroy();
         }},
        {"sequence killed by its handle",
         [](auto& run, auto& t, Node* n, auto held) {
             engine::Sequence s = t.CreateSequence();
             // Puts the held callback in two places, on the child tween and on the sequence's own
             // timeline, and both have to be released.
             s.Append(t.LocalMoveX(n, 1, 5).OnComplete(held)).AppendCallback(held);
             run(0.25f);
             s.Kill();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* runner = world.Root().CreateChild("runner");
        // A tween far longer than the test keeps the manager busy, so that the release cannot
        // depend on it running out of tweens.
        tw.LocalMoveY(runner, 1, 100);
        Node* owner = world.Root().CreateChild("owner");
        Run(0.25f);
        auto token = std::make_shared<int>(0);
        // The callback carries a copy of the token. The temporary function is gone after this
        // call, so any extra count left belongs to a copy the manager still holds.
        c.end([this](float s) { Run(s); }, tw, owner, [token] {});
        // A destroyed owner is freed by the next frame; ask before it runs.
        const bool ownerGone = owner->IsDestroyed();
        world.Frame(kStep);
        // One owner left means the local token alone remains.
        EXPECT_EQ(token.use_count(), 1);
        EXPECT_TRUE(tw.IsTweening(runner));
        runner->Destroy();
        // After the frame, a destroyed owner's pointer is dangling and must not be used, hence the
        // flag read earlier. Removing both nodes also ends the runner's tween before the next
        // case.
        if (!ownerGone) owner->Destroy();
        Run(0.25f);
    }
}

}  // namespace
