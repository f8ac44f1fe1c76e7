// The tuning numbers of the payout formulas come from the store, where the developer panel,
// a script or damage can leave anything. A number a formula cannot use gives way to its
// entry's default, so no payout is infinite, not a number, or negative.
#include <cmath>
#include <limits>

#include "EconomyFixture.h"
#include "engine/Log.h"

namespace {

using PayoutTuning = EconomyFixture;
namespace ABLabel = config::ABLabel;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct BadInput {
    std::string_view label;
    float local;
};

// Each amount of the four formulas, at level 4, from the same random draws.
struct Amounts {
    double level, doubled, box;
    float amazonBox;
};

TEST_F(PayoutTuning, AnUnusableNumberFallsBackToItsEntrysDefault) {
    const BadInput cases[] = {
        {ABLabel::FloatingBase, 0},     {ABLabel::FloatingBase, -20},   {ABLabel::FloatingBase, kNaN},
        {ABLabel::FloatingBase, kInf},  {ABLabel::FloatingBase, -kInf}, {ABLabel::FloatingTimer, -15},
        {ABLabel::FloatingTimer, kNaN}, {ABLabel::FloatingTimer, kInf}, {ABLabel::FloatingTimer, 3e9f},
        {ABLabel::GuidanceScore, -1},   {ABLabel::GuidanceScore, kNaN}, {ABLabel::LeastTimer, -50},
        {ABLabel::LeastTimer, kInf},    {ABLabel::AmazonBase, 0},       {ABLabel::AmazonBase, kNaN},
        {ABLabel::AmazonFloat, -10},
    };
    data.CutOut(0.001);  // three decimals from the start, so the rounding state stays put
    SetBalance(120);
    store.SetFloat("AmazonCount", 400);
    const auto amounts = [&] {
        random.Seed(99);
        Amounts a{};
        a.level = data.OutputDollars();
        a.doubled = a.level * 2;
        a.box = data.OutputBoxDollars(0);
        a.amazonBox = data.OutputBoxAmazon(0);
        return a;
    };
    const Amounts sound = amounts();
    ASSERT_GT(sound.level, 0.001);
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(std::string(bad.label) + " = " + std::to_string(bad.local));
        // Switched to its local value, as the developer panel does, with the bad number.
        manager.SetABSwitch(bad.label, false);
        manager.SetABLocal(bad.label, bad.local);
        std::string log;
        engine::Log::SetCapture(&log);
        const Amounts got = amounts();
        engine::Log::SetCapture(nullptr);
        EXPECT_EQ(got.level, sound.level);
        EXPECT_EQ(got.doubled, sound.doubled);
        EXPECT_EQ(got.box, sound.box);
        EXPECT_EQ(got.amazonBox, sound.amazonBox);
        EXPECT_NE(log.find(std::string(bad.label) + ": "), std::string::npos) << log;
        EXPECT_NE(log.find("cannot be used in a payout, using "), std::string::npos) << log;
        manager.SetABSwitch(bad.label, true);
    }
}

// A divisor that is positive but so small that the fraction overflows pays the minimum.
TEST_F(PayoutTuning, AFractionThatOverflowsPaysTheMinimum) {
    manager.SetABSwitch(ABLabel::FloatingBase, false);
    manager.SetABLocal(ABLabel::FloatingBase, 1e-40f);
    manager.SetABSwitch(ABLabel::FloatingTimer, false);
    manager.SetABLocal(ABLabel::FloatingTimer, 0);
    data.CutOut(0.001);
    SetBalance(0);
    std::string log;
    engine::Log::SetCapture(&log);
    EXPECT_EQ(data.OutputDollars(), 0.001);
    EXPECT_EQ(data.OutputBoxDollars(0), 0.001);
    engine::Log::SetCapture(nullptr);
    EXPECT_NE(log.find("is no amount, paying the minimum"), std::string::npos) << log;
}

TEST_F(PayoutTuning, BoxAmazonPointsThatOverflowArePaidAsNone) {
    manager.SetABSwitch(ABLabel::AmazonBase, false);
    manager.SetABLocal(ABLabel::AmazonBase, 1e-40f);
    manager.SetABSwitch(ABLabel::AmazonFloat, false);
    manager.SetABLocal(ABLabel::AmazonFloat, 0);
    std::string log;
    engine::Log::SetCapture(&log);
    EXPECT_EQ(data.OutputBoxAmazon(0), 0.0f);
    engine::Log::SetCapture(nullptr);
    EXPECT_NE(log.find("box Amazon points Infinity are no amount, paying none"), std::string::npos) << log;
}

}  // namespace
