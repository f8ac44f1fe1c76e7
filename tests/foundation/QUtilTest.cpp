/*
 * Checks the parts of QUtil that rely on something outside it: vibration goes to the installed
 * Vibration::Instance, delays to a TweenManager on a clock stepped by hand, and reachability to a
 * callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "foundation/QUtil.h"
#include "foundation/StorageTestDir.h"
#include "foundation/Vibration.h"

namespace {

// Turns each call into text, so one comparison checks the overload, the arguments and the order. A
// comma follows every pattern element, hence the one before the closing bracket.
class RecordingVibration : public Vibration {
  public:
    void Vibrate() override { calls.push_back("vibrate()"); }
    void Vibrate(long milliseconds) override {
        calls.push_back("vibrate(" + std::to_string(milliseconds) + ")");
    }
    void Vibrate(std::span<const long> pattern, int repeat) override {
        std::string call = "vibrate([";
        for (long ms : pattern) call += std::to_string(ms) + ",";
        calls.push_back(call + "]," + std::to_string(repeat) + ")");
    }
    void Cancel() override { calls.push_back("cancel()"); }
    std::vector<std::string> calls;
};

class QUtilTest : public testing::Test {
  protected:
    // The instance is global and may point at a local of the finished test, so it must not outlast
    // it.
    void TearDown() override { Vibration::Instance = nullptr; }

    testutil::TempDir dir;
    engine::Files files{dir.path() / "data", dir.path() / "save"};
    engine::Clock clock;
    // Built from the clock, which therefore has to be declared first.
    engine::TweenManager tweens{clock};
};

TEST_F(QUtilTest, VibrateForwardsToTheInstalledVibrator) {
    QGF::QUtil util(files, &tweens);
    const long pattern[] = {0, 50, 100, 50};
    // None installed yet: nothing happens.
    util.Vibrate(10);
    util.Vibrate();
    util.Vibrate(pattern, 1);
    util.Cancel();
    RecordingVibration vibrator;
    Vibration::Instance = &vibrator;
    util.Vibrate(10);
    util.Vibrate(1);
    util.Vibrate();
    util.Vibrate(pattern, 1);
    util.Cancel();
    EXPECT_EQ(vibrator.calls, (std::vector<std::string>{"vibrate(10)", "vibrate(1)", "vibrate()",
                                                        "vibrate([0,50,100,50,],1)", "cancel()"}));
    EXPECT_FALSE(QGF::QUtil::isAndroid());
}

TEST_F(QUtilTest, Delay2DoStepsAndCompletesAfterItsSeconds) {
    QGF::QUtil util(files, &tweens);
    int steps = 0;
    bool done = false;
    util.Delay2Do(
        0.5f, [&] { done = true; }, [&] { ++steps; });
    // Twenty frames of 0.02 s make 0.4 s, short of the 0.5 s delay. The six frames further down
    // bring it to 0.52 s, which leaves room for float rounding.
    for (int frame = 0; frame < 20; ++frame) {
        clock.Step(0.02f);
        tweens.Update();
    }
    EXPECT_FALSE(done);  // 0.4 s
    EXPECT_GT(steps, 10);
    for (int frame = 0; frame < 6; ++frame) {
        clock.Step(0.02f);
        tweens.Update();
    }
    EXPECT_TRUE(done);
}

TEST_F(QUtilTest, Delay2DoWithoutATweenManagerIsInvalid) {
    QGF::QUtil util(files);
    EXPECT_FALSE(util.Delay2Do(1.0f, [] {}).IsValid());
}

TEST_F(QUtilTest, NetworkReachabilityAsksThePlatform) {
    bool reachable = false;
    // The callback is asked on each call, so changing the captured flag changes the answer of the
    // same QUtil.
    QGF::QUtil util(files, nullptr, [&] { return reachable; });
    EXPECT_FALSE(util.IsNetworkReachability());
    reachable = true;
    EXPECT_TRUE(util.IsNetworkReachability());
    EXPECT_TRUE(QGF::QUtil(files).IsNetworkReachability());  // desktop default
}

}  // namespace
