/*
 * Plays the loading bar in game time, without waiting for real seconds. The fixture puts a bar
 * into a World, starts OnGameEnter and steps frames until the completion callback sets done. The
 * fake's loadingReady decides the speed: 15 s in all while it is false, three and a half times
 * faster from the moment it turns true.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "sdk/SdkRig.h"

using sdk::testing::LayerRig;

namespace {

struct LoadingFixture : ::testing::Test {
    LoadingFixture() : world(loom) {
        bar = world.Root().CreateChild("progressBar");
        bar->SetSize({600, 40});
        rig.manager.SetEnterHooks({[this] { return netGain; }, [this] { ++devPanelInits; }, &rig.bury});
    }

    // Seconds of game time until the loading completes (frames of 1/60 s).
    double RunUntilDone(double readyAt) {
        rig.sdk.fake->loadingReady = readyAt <= 0;
        rig.manager.OnGameEnter(
            bar, [this] { done = true; }, [this](const std::string& t) { texts.push_back(t); });
        // The bar starts one full width, 600, to the left and slides to 0.
        EXPECT_FLOAT_EQ(bar->LocalPosition().x, -600.0f);
        int frames = 0;
        // The limit of 1800 frames is 30 s, twice the longest loading, so a bar that never
        // completes fails the test instead of hanging it.
        while (!done && frames < 60 * 30) {
            world.Frame(1.0f / 60.0f);
            ++frames;
            if (frames / 60.0 >= readyAt) rig.sdk.fake->loadingReady = true;
        }
        return frames / 60.0;
    }

    engine::Loom loom;
    engine::World world;
    LayerRig rig;
    engine::Node* bar = nullptr;
    bool done = false;
    bool netGain = true;
    int devPanelInits = 0;
    std::vector<std::string> texts;
};

}  // namespace

TEST_F(LoadingFixture, TakesFifteenSecondsWhenTheSdkIsNeverReady) {
    EXPECT_NEAR(RunUntilDone(1e9), 15.0, 0.05);
    EXPECT_FLOAT_EQ(bar->LocalPosition().x, 0.0f);
    EXPECT_EQ(texts.back(), "100 %");
    EXPECT_EQ(texts[texts.size() / 2].substr(0, 2), "50");
}

TEST_F(LoadingFixture, RunsTheRestThreeAndAHalfTimesFasterOnceReady) {
    // After 5 s a further 10 s of loading remain, which take 10 / 3.5 = 2.86 s, about 7.86 s in
    // all.
    EXPECT_NEAR(RunUntilDone(5.0), 5.0 + 10.0 / 3.5, 0.05);
}

TEST_F(LoadingFixture, ReadyFromTheStartTakesAboutFourSeconds) {
    EXPECT_NEAR(RunUntilDone(0), 15.0 / 3.5, 0.05);
}

TEST_F(LoadingFixture, CompletionStartsAdsAndReportsTheKindOfUserOnce) {
    // Has to come before loading completes, since the configuration is read when the ads start.
    rig.UseShippedConfig();
    RunUntilDone(0);
    EXPECT_EQ(devPanelInits, 1);
    EXPECT_EQ(rig.ads.RewardAds.size(), 3u);
    EXPECT_EQ(rig.ads.FullAds.size(), 2u);
    EXPECT_TRUE(rig.store.HasKey("InitOpenAds"));
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"ad_user"}));
}

TEST_F(LoadingFixture, BarOutsideASceneEndsLoadingAtOnce) {
    // A node that belongs to no world gets no frames, so waiting for progress would never end.
    engine::Node loose("loose");
    rig.manager.OnGameEnter(&loose, [this] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(LoadingFixture, ASecondStartWhileLoadingIsIgnored) {
    int second = 0;
    netGain = false;
    rig.sdk.fake->loadingReady = true;
    rig.manager.OnGameEnter(bar, [this] { done = true; });
    rig.manager.OnGameEnter(bar, [&] { ++second; });
    // Six seconds are enough, as a loading that is ready from the start takes about 4.3 s.
    for (int i = 0; i < 60 * 6 && !done; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"noad_user"})) << "reported once, money mode off";
}
