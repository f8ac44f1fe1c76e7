#include <gtest/gtest.h>

#include <vector>

#include "engine/Clock.h"
#include "foundation/QUtil.h"
#include "foundation/StorageTestDir.h"
#include "foundation/Vibration.h"

namespace {

class RecordingVibration : public Vibration {
  public:
    void Vibrate(long milliseconds) override { calls.push_back(milliseconds); }
    std::vector<long> calls;
};

class QUtilTest : public testing::Test {
  protected:
    void TearDown() override { Vibration::Instance = nullptr; }

    testutil::TempDir dir;
    engine::Files files{dir.path() / "data", dir.path() / "save"};
    engine::Clock clock;
    engine::TweenManager tweens{clock};
};

TEST_F(QUtilTest, VibrateForwardsToTheInstalledVibrator) {
    QGF::QUtil util(files, &tweens);
    util.Vibrate(10);  // none installed yet: nothing happens
    RecordingVibration vibrator;
    Vibration::Instance = &vibrator;
    util.Vibrate(10);
    util.Vibrate(1);
    EXPECT_EQ(vibrator.calls, (std::vector<long>{10, 1}));
}

TEST_F(QUtilTest, Delay2DoStepsAndCompletesAfterItsSeconds) {
    QGF::QUtil util(files, &tweens);
    int steps = 0;
    bool done = false;
    util.Delay2Do(
        0.5f, [&] { done = true; }, [&] { ++steps; });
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
    QGF::QUtil util(files, nullptr, [&] { return reachable; });
    EXPECT_FALSE(util.IsNetworkReachability());
    reachable = true;
    EXPECT_TRUE(util.IsNetworkReachability());
    EXPECT_TRUE(QGF::QUtil(files).IsNetworkReachability());  // desktop default
}

}  // namespace
