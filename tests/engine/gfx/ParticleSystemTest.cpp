#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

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

// Deaths are settled before the step's bursts, so particles that end make room under the
// cap for the ones emitted in the same step, and every particle ends in the step its age
// reaches its life.
TEST_F(ParticleSystemTest, ParticlesEndInTheStepTheirLifeIsReachedAndFreeTheirPlace) {
    ParticleSettings& s = fx->Settings();
    s.bursts = {{0, 4}, {0.25f, 4}, {0.5f, 4}};
    s.duration = 0.6f;
    s.maxParticles = 5;
    s.lifetime = {0.5f, 0.5f};
    fx->Play();
    struct Row {
        size_t count;
        bool alive;
    };
    const Row rows[] = {{5, true}, {5, true}, {4, false}, {0, false}, {0, false}};
    EXPECT_EQ(fx->ParticleCount(), 4u);
    for (size_t i = 0; i < std::size(rows); ++i) {
        world.Frame(0.25f);
        EXPECT_EQ(fx->ParticleCount(), rows[i].count) << "after step " << i + 1;
        EXPECT_EQ(fx->IsAlive(), rows[i].count > 0 || rows[i].alive) << "after step " << i + 1;
    }
}

// A stopped effect with nothing in flight is passed by in the frame's walk; Play and Emit
// wake it, also from an Update earlier in the same frame's walk.
TEST_F(ParticleSystemTest, AStoppedEffectWakesWhenPlayedOrFedWithinTheFrame) {
    struct Trigger : Component {
        std::function<void()> action;
        void Update() override {
            if (action) std::exchange(action, {})();
        }
    };
    // The trigger's node comes before the effect's in the walk.
    auto* trigger = world.Root().CreateChild("trigger")->AddComponent<Trigger>();
    world.Root().Child(0)->SetAsLastSibling();  // the effect's node after the trigger's
    ParticleSettings& s = fx->Settings();
    s.duration = 0.5f;
    s.lifetime = {0.1f, 0.1f};
    Frames(3);  // idle by now
    ASSERT_FALSE(fx->IsAlive());

    // Played from the walk: its own Update still runs in that frame, so a burst due one
    // frame after the start shows at once.
    s.bursts = {{kDt, 3}};
    trigger->action = [&] { fx->Play(); };
    Frames(1);
    EXPECT_EQ(fx->ParticleCount(), 3u);
    Frames(60);
    ASSERT_FALSE(fx->IsAlive());

    // Fed while stopped: the particles age and end as usual.
    trigger->action = [&] { fx->Emit(4); };
    Frames(1);
    EXPECT_EQ(fx->ParticleCount(), 4u);
    Frames(7);  // 0.117 s
    EXPECT_EQ(fx->ParticleCount(), 0u);
}

// An effect drawn only now and then (headless runs draw only for screenshots) must show,
// bit for bit, what it shows when it is drawn every frame.
TEST(ParticleSystemDrawTest, DrawingLateShowsWhatDrawingEveryFrameShows) {
    const std::vector<int> shots = {3, 17, 18, 95, 300, 420};
    auto run = [&](bool everyFrame) {
        Random random{21};
        ParticleSystem::SetRandom(&random);
        World world;
        Node* node = world.Root().CreateChild("effect");
        node->SetLocalPosition({40, -30});
        auto* fx = node->AddComponent<ParticleSystem>();
        ParticleSettings& s = fx->Settings();
        s.bursts = {{0, 12}, {0, 5}, {0.1f, 9}, {0.7f, 20}};
        s.duration = 1.5f;
        s.loop = true;
        s.lifetime = {0.2f, 7};
        s.rotation = {0, 90};
        s.spin = {-200, 200};
        s.drag = 0.8f;
        s.emitArea = {60, 20};
        s.endSizeFactor = {0.3f, 2};
        fx->Play();
        std::vector<std::vector<Vertex>> seen;
        for (int frame = 1; frame <= shots.back(); ++frame) {
            if (frame == 50) s.gravity = {30, 200};
            if (frame == 200) s.drag = 0;
            world.Frame(frame % 7 == 0 ? 0.0f : 1.0f / (50 + frame % 13));
            const bool shot = std::find(shots.begin(), shots.end(), frame) != shots.end();
            if (!shot && !everyFrame) continue;
            NullRenderer r;
            RenderScene(world.Root(), r, Color::Black());
            if (!shot) continue;
            seen.emplace_back();
            for (const auto& batch : r.Batches())
                seen.back().insert(seen.back().end(), batch.vertices.begin(), batch.vertices.end());
        }
        ParticleSystem::SetRandom(nullptr);
        return seen;
    };
    const auto eager = run(true);
    const auto late = run(false);
    ASSERT_EQ(eager.size(), shots.size());
    ASSERT_EQ(late.size(), shots.size());
    for (size_t i = 0; i < shots.size(); ++i) {
        ASSERT_FALSE(eager[i].empty()) << "frame " << shots[i];
        ASSERT_EQ(eager[i].size(), late[i].size()) << "frame " << shots[i];
        EXPECT_EQ(std::memcmp(eager[i].data(), late[i].data(), eager[i].size() * sizeof(Vertex)), 0)
            << "frame " << shots[i];
    }
}

}  // namespace
}  // namespace engine
