#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SceneRenderer.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystemTest() {
        ParticleSystem::SetRandom(&random);
        fx = world.Root().CreateChild("effect")->AddComponent<ParticleSystem>();
        fx->Settings().lifetime = {0.5f, 0.5f};
    }
    ~ParticleSystemTest() override { ParticleSystem::SetRandom(nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    Random random{9};
    World world;
    ParticleSystem* fx = nullptr;
};

TEST_F(ParticleSystemTest, BurstsEmitAtTheirTimeAndParticlesDie) {
    fx->Settings().bursts = {{0.2f, 5}, {0, 10}};
    fx->Settings().duration = 1;
    fx->Play();
    EXPECT_EQ(fx->ParticleCount(), 10u) << "a burst at 0 shows at once";
    Frames(12);  // 0.2 s
    EXPECT_EQ(fx->ParticleCount(), 15u);
    Frames(20);  // the first burst has lived 0.53 s
    EXPECT_EQ(fx->ParticleCount(), 5u);
    Frames(60);
    EXPECT_EQ(fx->ParticleCount(), 0u);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, ContinuousRateLoopsAndRespectsTheCap) {
    fx->Settings().rate = 120;
    fx->Settings().loop = true;
    fx->Settings().duration = 0.25f;
    fx->Settings().lifetime = {10, 10};
    fx->Settings().maxParticles = 1000;
    fx->Play();
    Frames(60);
    EXPECT_NEAR(static_cast<int>(fx->ParticleCount()), 120, 2);
    EXPECT_TRUE(fx->IsPlaying());
    fx->Settings().maxParticles = 130;
    Frames(60);
    EXPECT_EQ(fx->ParticleCount(), 130u);
    fx->Stop(true);
    EXPECT_EQ(fx->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, MotionAndFadeOverLife) {
    ParticleSettings& s = fx->Settings();
    s.bursts = {{0, 1}};
    s.speed = {100, 100};
    s.direction = {0, 0};  // to the right
    s.gravity = {0, -200};
    s.startSize = {20, 20};
    s.endSizeFactor = {2, 2};
    s.lifetime = {1, 1};
    fx->Play();
    Frames(30);
    NullRenderer r;
    RenderScene(world.Root(), r, Color::Black());
    ASSERT_EQ(r.Batches().size(), 1u);
    const auto& v = r.Batches()[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    const Vec2 centre = (v[0].position + v[2].position) * 0.5f;
    // Half a second: x = 100 * 0.5 = 50, y = -0.5 * 200 * 0.25 = -25 (world), size 30.
    EXPECT_NEAR(centre.x, 540 + 50, 1.5);
    EXPECT_NEAR(centre.y, 960 + 25, 1.5);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 30, 0.6);
    EXPECT_NEAR(v[0].color.a, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine
