/*
 * Runs the opening and closing animations of panels in a simulated world and samples scale and
 * alpha at chosen times. An animation call sets its start values at once, and the rest happens as
 * frames pass, so the tests check once before running frames and again after. The run times are
 * picked to fall between the stages of a sequence.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "ui/PanelAni.h"

namespace {

class PanelAniTest : public ::testing::Test {
  protected:
    void Run(float seconds) {
        // Time moves in frames of 1/60 s, so a run is rounded up to whole frames.
        for (float t = 0; t < seconds; t += 1.0f / 60) world_.Frame(1.0f / 60);
    }
    engine::Node* Make(const char* name) { return world_.Root().CreateChild(name); }

    // Must be declared before the two nodes, whose initialisers already create children in it.
    engine::World world_;
    engine::Node* bg_ = Make("bg");
    engine::Node* mask_ = Make("mask");
};

TEST_F(PanelAniTest, OpenSpringsTheBodyAndFadesTheMaskThenTheCloseButton) {
    engine::Node* close = Make("closeBtn");
    ui::PanelAni::OpenAni1(bg_, mask_, close);
    EXPECT_FLOAT_EQ(bg_->LocalScale().x, 0.5f);
    EXPECT_EQ(mask_->GetColor(), engine::Color::Black().WithAlpha(0));
    EXPECT_FLOAT_EQ(close->Alpha(), 0.0f);
    // The mask's fade has ended by 0.55 s, while the button's has barely begun.
    Run(0.55f);
    EXPECT_NEAR(mask_->Alpha(), 0.78f, 1e-3);
    EXPECT_LT(close->Alpha(), 0.2f);  // its fade starts only after the mask's
    Run(0.6f);
    EXPECT_NEAR(close->Alpha(), 0.78f, 1e-3);
    EXPECT_NEAR(bg_->LocalScale().x, 1.0f, 1e-3);
}

TEST_F(PanelAniTest, OpenWithoutACloseButtonAnimatesBodyAndMaskOnly) {
    ui::PanelAni::OpenAni4(bg_, mask_);
    Run(1.1f);
    EXPECT_NEAR(mask_->Alpha(), 1.0f, 1e-3);
    EXPECT_NEAR(bg_->LocalScale().x, 1.0f, 1e-3);
}

TEST_F(PanelAniTest, CloseRunsTheCallbacksAndHidesTheBody) {
    int removed = 0;
    int done = 0;
    ui::PanelAni::CloseAni1(
        bg_, mask_, [&] { ++removed; }, [&] { ++done; });
    // The first callback runs within the call itself; the second waits until the closing animation
    // is over.
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(done, 0);
    Run(0.35f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(bg_->ActiveSelf());
    EXPECT_NEAR(bg_->LocalScale().x, 0.5f, 1e-3);
}

struct NoThanksCase {
    int level;
    bool shown;
};

// PanelAniTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class NoThanksTest : public PanelAniTest, public ::testing::WithParamInterface<NoThanksCase> {};

TEST_P(NoThanksTest, TheNoThanksButtonWaitsItsIntervalFromLevelFourOn) {
    engine::Node* roll = Make("roll");
    engine::Node* doubleBtn = Make("doubleBtn");
    engine::Node* noThanks = Make("nothanksBtn");
    ui::PanelAni::OpenAni2(bg_, mask_, roll, doubleBtn, noThanks, GetParam().level, 2.0f);
    Run(1.6f);  // mask 0.5 s, roll 0.5 s, double 0.5 s
    EXPECT_NEAR(doubleBtn->LocalScale().x, 1.0f, 1e-2);
    // Hidden at this point for both levels, as the interval has not passed yet.
    EXPECT_FLOAT_EQ(noThanks->LocalScale().x, 0.0f);
    // The full sequence takes 1.5 + 2 + 1 = 4.5 s and the two runs come to 4.8 s, so at level 3
    // the button is truly held back and not just late.
    Run(3.2f);  // the interval, then a 1 s pop
    EXPECT_NEAR(noThanks->LocalScale().x, GetParam().shown ? 1.0f : 0.0f, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Levels, NoThanksTest,
                         ::testing::Values(NoThanksCase{3, false}, NoThanksCase{4, true}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

}  // namespace
