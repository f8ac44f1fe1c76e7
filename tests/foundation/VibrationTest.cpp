// The desktop vibration: a short shake of the board that always returns it to where it belongs.
#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
