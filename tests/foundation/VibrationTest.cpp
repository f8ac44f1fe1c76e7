// The desktop vibration: a short shake of the board that always returns it to where it belongs.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "engine/World.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/PrefKeys.h"
#include "foundation/Vibration.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ShakeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        board_ = world_.Root().CreateChild("board");
        board_->SetLocalPosition(rest_);
        shake_.SetTarget(board_);
    }

    // Runs frames for the given seconds; returns the largest distance from `from` seen.
    float Run(float seconds, engine::Vec2 from) {
        float widest = 0.0f;
        for (float t = 0.0f; t < seconds; t += kFrame) {
            world_.Frame(kFrame);
            widest = std::max(widest, engine::Vec2::Distance(board_->LocalPosition(), from));
        }
        return widest;
    }

    engine::World world_;
    MemoryPrefStore prefs_;
    ShakeVibration shake_{world_.Tweens(), prefs_};
    engine::Node* board_ = nullptr;
    const engine::Vec2 rest_{12.0f, -340.0f};
};

TEST_F(ShakeFixture, StrongerVibrationsShakeWiderAndEveryShakeEndsAtRest) {
    float widest[2] = {};
    const long lengths[2] = {1, 10};
    for (int i = 0; i < 2; ++i) {
        shake_.Vibrate(lengths[i]);
        widest[i] = Run(ShakeVibration::Duration(lengths[i]) + 0.2f, rest_);
        EXPECT_GT(widest[i], 0.5f) << lengths[i];
        EXPECT_LE(widest[i], ShakeVibration::Amplitude(lengths[i]) * 1.12f) << lengths[i];
        EXPECT_EQ(board_->LocalPosition(), rest_) << lengths[i];
    }
    EXPECT_GT(widest[1], 2.0f * widest[0]);
    EXPECT_LE(ShakeVibration::Duration(10), 0.3f);  // a cue, not a quake
}

TEST_F(ShakeFixture, NothingMovesWhileTheShakeSwitchIsOff) {
    Set(prefs_, PrefKeys::Shake, 1);
    shake_.Vibrate(10);
    EXPECT_FALSE(world_.Tweens().IsTweening(board_));
    EXPECT_EQ(Run(0.5f, rest_), 0.0f);
}

// The multiplier strip asks for a light vibration on every frame of its 4.3 s spin.
TEST_F(ShakeFixture, VibratingEveryFrameNeverDrifts) {
    float widest = 0.0f;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        shake_.Vibrate(1);
        world_.Frame(kFrame);
        widest = std::max(widest, engine::Vec2::Distance(board_->LocalPosition(), rest_));
    }
    Run(0.5f, rest_);
    EXPECT_LE(widest, ShakeVibration::Amplitude(1) * 1.12f);
    EXPECT_EQ(board_->LocalPosition(), rest_);
}

TEST_F(ShakeFixture, AMoveRunningAtTheSameTimeKeepsItsCourse) {
    const engine::Vec2 target{500.0f, -340.0f};
    world_.Tweens().LocalMove(board_, target, 0.1f);
    shake_.Vibrate(10);  // outlasts the move
    Run(1.0f, target);
    EXPECT_EQ(board_->LocalPosition(), target);

    world_.Tweens().LocalMove(board_, rest_, 0.5f);
    shake_.Vibrate(10);  // ends during the move
    Run(1.0f, rest_);
    EXPECT_EQ(board_->LocalPosition(), rest_);
}

TEST_F(ShakeFixture, TargetsCanChangeOrGoAway) {
    shake_.Vibrate(10);
    world_.Frame(kFrame);
    engine::Node* other = world_.Root().CreateChild("other");
    shake_.SetTarget(other);  // the old board is put back at once
    EXPECT_EQ(board_->LocalPosition(), rest_);

    shake_.Vibrate(10);
    other->Destroy();
    Run(0.5f, rest_);
    shake_.Vibrate(10);  // a destroyed target is ignored
    shake_.SetTarget(nullptr);
    shake_.Vibrate(10);
    EXPECT_EQ(board_->LocalPosition(), rest_);
}

// Distance from rest at the end of each frame over the given seconds.
std::vector<float> Trace(engine::World& world, engine::Node* board, engine::Vec2 rest, float seconds) {
    std::vector<float> trace;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
        world.Frame(kFrame);
        trace.push_back(engine::Vec2::Distance(board->LocalPosition(), rest));
    }
    return trace;
}

// Whether the board moved in any frame ending within [fromMs, toMs).
bool MovedBetween(const std::vector<float>& trace, float fromMs, float toMs) {
    for (size_t i = 0; i < trace.size(); ++i) {
        const float endMs = (static_cast<float>(i) + 1.0f) * kFrame * 1000.0f;
        if (endMs >= fromMs && endMs < toMs && trace[i] > 0.01f) return true;
    }
    return false;
}

TEST_F(ShakeFixture, APatternShakesDuringItsOnLengthsOnly) {
    const long pattern[] = {100, 200, 300, 200};
    shake_.Vibrate(pattern, -1);
    const std::vector<float> trace = Trace(world_, board_, rest_, 1.2f);
    // One frame of margin at each edge for the 60 Hz steps.
    EXPECT_FALSE(MovedBetween(trace, 0, 100 - 17));
    EXPECT_TRUE(MovedBetween(trace, 100, 300));
    EXPECT_FALSE(MovedBetween(trace, 300 + 17, 600 - 17));
    EXPECT_TRUE(MovedBetween(trace, 600, 800));
    EXPECT_FALSE(MovedBetween(trace, 800 + 17, 1200));
    EXPECT_EQ(board_->LocalPosition(), rest_);
}

TEST_F(ShakeFixture, ARepeatingPatternGoesOnUntilCancelled) {
    const long pattern[] = {500, 100, 150};  // a pause, then a pulse every 250 ms
    shake_.Vibrate(pattern, 1);
    const std::vector<float> trace = Trace(world_, board_, rest_, 3.0f);
    EXPECT_FALSE(MovedBetween(trace, 0, 500 - 17)) << "the leading pause is not repeated";
    for (float pulse = 500; pulse < 2900; pulse += 250)
        EXPECT_TRUE(MovedBetween(trace, pulse, pulse + 100)) << pulse;
    EXPECT_FALSE(MovedBetween(trace, 2850 + 17, 3000 - 17)) << "still between two pulses";

    shake_.Cancel();
    EXPECT_EQ(board_->LocalPosition(), rest_) << "cancel puts the board back at once";
    EXPECT_EQ(Run(1.0f, rest_), 0.0f);
}

TEST_F(ShakeFixture, PatternsTheVibratorCannotPlayAreIgnored) {
    const long negative[] = {0, -5, 10};
    const long zeros[] = {0, 0};
    const long ok[] = {0, 100};
    shake_.Vibrate(negative, -1);
    shake_.Vibrate(zeros, 0);
    shake_.Vibrate(ok, 2);  // repeat index beyond the pattern
    shake_.Vibrate(std::span<const long>{}, -1);
    EXPECT_EQ(Run(0.5f, rest_), 0.0f);

    Set(prefs_, PrefKeys::Shake, 1);
    shake_.Vibrate(ok, -1);
    shake_.Vibrate();
    EXPECT_EQ(Run(0.5f, rest_), 0.0f) << "the Shake switch silences patterns too";
}

TEST_F(ShakeFixture, AVibrationWithoutALengthIsTheDefaultOne) {
    shake_.Vibrate();
    const std::vector<float> trace = Trace(world_, board_, rest_, 1.0f);
    EXPECT_TRUE(MovedBetween(trace, 0, 100));
    EXPECT_FALSE(
        MovedBetween(trace, ShakeVibration::Duration(Vibration::kDefaultMilliseconds) * 1000 + 17, 1000));
}

}  // namespace
