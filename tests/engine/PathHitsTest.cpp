// A swipe's hit tests share one walk of the tree per move. At every step they must give what
// a walk of the whole tree gives at that point: in any tree, at any scale, on edges, and
// after any change made between two steps (as enter and exit handlers make them).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "HitTestOracle.h"
#include "engine/HitTest.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

using engine::Node;
using engine::PathHits;
using engine::Vec2;

// Refuses points outside its node's rectangle, as a scroll view's mask does.
class Clip : public engine::Component, public engine::IHitFilter {
  public:
    bool AcceptsHit(Vec2 world) const override { return GetNode()->ContainsWorldPoint(world); }
};

struct Scale {
    const char* name;
    Vec2 origin;        // where the scene sits in the world
    float reach;        // how far its nodes and paths spread
    bool brokenValues;  // NaN, infinite and zero transforms among the changes
};

class PathHitsTest : public ::testing::TestWithParam<Scale> {
  protected:
    // On a 25-unit grid half the time, so that step points land exactly on edges.
    float Coordinate(float reach) {
        if (random.Range(0, 2) == 0) return random.Range(-reach, reach);
        const int cells = static_cast<int>(reach / 25.0f);
        return 25.0f * static_cast<float>(random.Range(-cells, cells + 1));
    }
    Vec2 Point(float reach) { return {Coordinate(reach), Coordinate(reach)}; }
    Node* AnyNode() { return nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))]; }

    // A fresh scene: changes wear a scene down (destroyed and moved nodes), so the test
    // builds a new one every few dozen paths.
    void Build(int count) {
        const Scale& s = GetParam();
        nodes.clear();
        world = std::make_unique<engine::World>();
        Node* scene = Root().CreateChild("scene");
        scene->SetLocalPosition(s.origin);
        nodes.push_back(scene);
        const float local = s.reach / 2.0f;
        for (int i = 0; i < count; ++i) {
            Node* n = AnyNode()->CreateChild("node" + std::to_string(i));
            n->SetLocalPosition(Point(local / 2.0f));
            n->SetSize({random.Range(5.0f, local), random.Range(5.0f, local)});
            switch (random.Range(0, 4)) {
                case 0:
                    n->SetLocalRotation(90.0f * static_cast<float>(random.Range(0, 4)));
                    break;
                case 1:
                    n->SetLocalRotation(random.Range(0.0f, 360.0f));
                    break;
                default:
                    break;
            }
            if (random.Range(0, 4) == 0)
                n->SetLocalScale({random.Range(-2.0f, 2.0f), random.Range(0.2f, 2.0f)});
            if (random.Range(0, 8) == 0) n->SetPivot({random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)});
            if (random.Range(0, 8) == 0) n->SetAnchors({0, 0}, {1, 1});
            if (random.Range(0, 20) == 0) n->AddComponent<Clip>();
            n->SetRaycastTarget(random.Range(0, 3) != 0);
            if (random.Range(0, 12) == 0) n->SetActive(false);
            nodes.push_back(n);
        }
    }

    // One change of the kind a handler may make between two steps.
    void Change() {
        const Scale& s = GetParam();
        const float local = s.reach / 2.0f;
        if (random.Range(0, 40) == 0) {
            Root().SetLocalPosition(Point(local / 10.0f));  // the whole world shifts
            return;
        }
        Node* n = nodes[static_cast<size_t>(random.Range(1, static_cast<int>(nodes.size())))];
        if (n->IsDestroyed()) return;
        switch (random.Range(0, 9)) {
            case 0:
                n->SetLocalPosition(Point(local / 2.0f));
                break;
            case 1:
            case 2:
            case 3:
                ChangeAtRandom(*n, random, local);
                break;
            case 4:
                n->SetSiblingIndex(random.Range(0, 8));
                break;
            case 5: {
                if (auto* clip = n->GetComponent<Clip>()) {
                    if (random.Range(0, 2) == 0) {
                        clip->SetEnabled(!clip->Enabled());
                    } else {
                        n->DestroyComponent(clip);
                    }
                } else {
                    n->AddComponent<Clip>();
                }
                break;
            }
            case 6: {
                Node* to = AnyNode();
                if (!to->IsDestroyed() && to != n && !to->IsChildOf(n))
                    n->SetParent(to, random.Range(0, 2) == 0);
                break;
            }
            case 7:
                if (random.Range(0, 4) == 0) n->Destroy();
                break;
            default:
                if (s.brokenValues) Break(*n);
                break;
        }
    }

    void Break(Node& n) {
        constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
        constexpr float kInf = std::numeric_limits<float>::infinity();
        switch (random.Range(0, 4)) {
            case 0:
                n.SetLocalScale(0.0f);
                break;
            case 1:
                n.SetLocalPosition({kNaN, 0.0f});
                break;
            case 2:
                n.SetSize({kInf, 50.0f});
                break;
            default:
                n.SetLocalScale({1e30f, 1e30f});
                break;
        }
    }

    // A path across the scene: anywhere, level, upright, a single point, far beyond it, or
    // short with many steps.
    void PickPath(Vec2& from, Vec2& to, int& steps) {
        const Scale& s = GetParam();
        from = s.origin + Point(s.reach);
        to = s.origin + Point(s.reach);
        switch (random.Range(0, 6)) {
            case 0:
                to.y = from.y;
                break;
            case 1:
                to.x = from.x;
                break;
            case 2:
                to = from;
                break;
            case 3:
                to = s.origin + Point(s.reach) * 20.0f;
                break;
            default:
                break;
        }
        if (random.Range(0, 4) == 0) {
            // Short and dense: far from the origin, steps finer than the floats can tell apart.
            to = from + Vec2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)} * (s.reach / 50.0f);
            steps = 300;
            return;
        }
        const float distance = Vec2::Distance(from, to);
        steps = random.Range(0, 4) == 0
                    ? random.Range(1, 60)
                    : std::max(1, std::min(300, static_cast<int>(std::ceil(distance / (s.reach / 100.0f)))));
    }

    engine::Random random{20261225};
    Node& Root() { return world->Root(); }

    std::unique_ptr<engine::World> world;
    std::vector<Node*> nodes;
};

TEST_P(PathHitsTest, EveryStepAgreesWithAWalkOfTheWholeTree) {
    const bool sane = !GetParam().brokenValues;
    PathHits path;
    int hits = 0;
    int points = 0;
    for (int round = 0; round < 600; ++round) {
        if (round % 50 == 0) Build(250);
        Vec2 from, to;
        int steps = 0;
        PickPath(from, to, steps);
        path.Begin(Root(), from, to, steps);
        // Some paths see the tree still, some see one change at one step, some many.
        const int mode = round % 3;
        const int changeAt = random.Range(1, steps + 1);
        const int changeEvery = random.Range(1, 30);
        for (int k = 1; k <= steps; ++k) {
            if ((mode == 1 && k == changeAt) || (mode == 2 && random.Range(0, changeEvery) == 0)) Change();
            const Vec2 p = path.Point(k);
            ASSERT_EQ(p, Vec2::Lerp(from, to, static_cast<float>(k) / static_cast<float>(steps)));
            Node* expected = engine::HitTest(Root(), p);
            if (sane) {
                ASSERT_EQ(expected, WalkEverything(Root(), p)) << "round " << round << " step " << k;
            }
            ASSERT_EQ(path.At(k), expected)
                << "round " << round << " step " << k << " of " << steps << " at " << p.x << "," << p.y;
            hits += expected != nullptr;
            ++points;
        }
    }
    EXPECT_GT(hits, points / 10) << "the paths must cross targets often enough to mean something";
}

INSTANTIATE_TEST_SUITE_P(Scales, PathHitsTest,
                         ::testing::Values(Scale{"screen", {0, 0}, 800.0f, false},
                                           Scale{"farFromTheOrigin", {3e6f, -2e6f}, 800.0f, false},
                                           Scale{"huge", {0, 0}, 4e6f, false},
                                           Scale{"brokenValues", {0, 0}, 800.0f, true}),
                         [](const ::testing::TestParamInfo<Scale>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

// Lets a point through only on the right half of its node, as a round mask refuses corners.
class RightHalf : public engine::Component, public engine::IHitFilter {
  public:
    bool AcceptsHit(Vec2 world) const override { return GetNode()->InverseTransformPoint(world).x >= 0.0f; }
};

// A filter on a target without children decides at each step, even where the target's
// rectangle holds the path for certain: the steps it refuses go to the target below.
TEST(PathHitsFilterTest, AFilteredTargetWithoutChildrenIsAskedAtEachStep) {
    engine::World world;
    Node* below = world.Root().CreateChild("below");
    below->SetSize({1200, 300});
    below->SetRaycastTarget(true);
    for (int i = 0; i < 10; ++i) {
        Node* cell = world.Root().CreateChild("cell" + std::to_string(i));
        cell->SetLocalPosition({-450.0f + 100.0f * static_cast<float>(i), 0.0f});
        cell->SetRaycastTarget(true);
        if (i % 2 == 0) cell->AddComponent<RightHalf>();
    }
    PathHits path;
    const Vec2 from{-520, 10}, to{520, -10};
    constexpr int kSteps = 260;
    path.Begin(world.Root(), from, to, kSteps);
    int refused = 0;
    for (int k = 1; k <= kSteps; ++k) {
        const Vec2 p = path.Point(k);
        Node* expected = WalkEverything(world.Root(), p);
        ASSERT_EQ(path.At(k), expected) << "step " << k << " at " << p.x << "," << p.y;
        refused += expected == below && std::fabs(p.x) < 500.0f;
    }
    EXPECT_GT(refused, 50) << "the filters must refuse steps inside their targets";
}

}  // namespace
