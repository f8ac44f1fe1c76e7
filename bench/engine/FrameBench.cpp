// One frame of a busy scene: 2,000 nodes, 500 running tweens, a few hundred components.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/World.h"

namespace {

using engine::Node;

class Ticker : public engine::Component {
  protected:
    void Update() override { ++ticks_; }
    void LateUpdate() override { ++ticks_; }

  private:
    long ticks_ = 0;
};

// Stands for a picture or a label: a component with no per-frame work.
class Picture : public engine::Component {};

struct Scene {
    static constexpr int kPanels = 40;
    static constexpr int kCellsPerPanel = 49;  // 40 * (1 + 49) = 2,000 nodes
    static constexpr int kTweens = 500;

    engine::Loom loom;
    engine::World world{loom};
    std::vector<Node*> nodes;

    // extraNodes more nodes in panels far off the pointer's path (a scene's other screens):
    // pictures, every other panel turned off.
    explicit Scene(int extraNodes = 0) {
        for (int p = 0; p < kPanels; ++p) {
            Node* panel = world.Root().CreateChild("panel" + std::to_string(p));
            panel->SetSize({1080, 1920});
            panel->SetLocalRotation(static_cast<float>(p));
            nodes.push_back(panel);
            for (int c = 0; c < kCellsPerPanel; ++c) {
                Node* cell = panel->CreateChild("cell");
                cell->SetLocalPosition({(c % 7) * 100.0f - 300.0f, (c / 7) * 100.0f - 300.0f});
                cell->SetRaycastTarget(true);
                if (c % 6 == 0) cell->AddComponent<Ticker>();
                nodes.push_back(cell);
            }
        }
        // Above the others, so a walk of the whole tree meets them first.
        for (int p = 0; p < extraNodes / (1 + kCellsPerPanel); ++p) {
            Node* panel = world.Root().CreateChild("offPath");
            panel->SetLocalPosition(
                {5000.0f + 800.0f * static_cast<float>(p % 10), 3000.0f * static_cast<float>(p / 10)});
            for (int c = 0; c < kCellsPerPanel; ++c) {
                Node* cell = panel->CreateChild("cell");
                cell->SetLocalPosition({(c % 7) * 100.0f - 300.0f, (c / 7) * 100.0f - 300.0f});
                cell->SetRaycastTarget(true);
                cell->AddComponent<Picture>();
            }
            panel->SetActive(p % 2 == 0);
        }
        auto& tw = world.Tweens();
        for (int i = 0; i < kTweens; ++i) {
            Node* n = nodes[static_cast<size_t>(i * 4 + 1)];
            engine::Tween t;
            switch (i % 4) {
                case 0:
                    t = tw.Scale(n, 1.2f, 0.7f);
                    break;
                case 1:
                    t = tw.LocalMoveY(n, 50.0f, 1.1f);
                    break;
                case 2:
                    t = tw.Fade(n, 0.2f, 0.9f);
                    break;
                default:
                    t = tw.Rotate(n, 360.0f, 2.0f, engine::RotateMode::FastBeyond360);
                    break;
            }
            t.SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::OutQuad);
        }
        world.Frame(1.0f / 60.0f);
    }
};

// The argument is the scene's size: the 2,000 busy nodes, the rest idle pictures.
void BM_Frame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)) - 2000);
    for (auto _ : state) scene.world.Frame(1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(scene.world.Tweens().ActiveCount());
}
BENCHMARK(BM_Frame)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The frame plus what a renderer reads: every node's world matrix and draw colour.
void BM_FrameAndDrawWalk(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.world.Frame(1.0f / 60.0f);
        float sum = 0.0f;
        for (Node* n : scene.nodes) sum += n->WorldMatrix().tx + n->DrawColor().a;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FrameAndDrawWalk)->Unit(benchmark::kMicrosecond);

// A fast swipe across a panel: one 600-unit move sample, hit-tested every few units. The
// argument is the scene's size: 2,000 nodes on the path, the rest off it.
void BM_SwipeMove(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)) - 2000);
    auto& events = scene.world.Events();
    events.PointerDown(0, engine::PointerKind::Touch, {-300, -300});
    scene.world.Frame(1.0f / 60.0f);
    float y = -300.0f;
    for (auto _ : state) {
        y = -y;
        events.PointerMove(0, {300, y});
        events.PointerMove(0, {-300, -y});
        scene.world.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SwipeMove)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// BM_SwipeMove's path as a finger reports it: each of its two moves in 50 samples of 12-17
// units (a few steps each), then a frame.
void BM_SwipeFingerSamples(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)) - 2000);
    auto& events = scene.world.Events();
    engine::Vec2 at{-300, -300};
    events.PointerDown(0, engine::PointerKind::Touch, at);
    scene.world.Frame(1.0f / 60.0f);
    auto sampled = [&](engine::Vec2 to) {
        constexpr int kSamples = 50;
        for (int i = 1; i <= kSamples; ++i) {
            events.PointerMove(0, engine::Vec2::Lerp(at, to, static_cast<float>(i) / kSamples));
        }
        at = to;
    };
    float y = -300.0f;
    for (auto _ : state) {
        y = -y;
        sampled({300, y});
        sampled({-300, -y});
        scene.world.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SwipeFingerSamples)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The hit test alone, at one point of the swipe.
void BM_HitTest(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)) - 2000);
    for (auto _ : state) benchmark::DoNotOptimize(scene.world.Events().Raycast({300, 300}));
}
BENCHMARK(BM_HitTest)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
