// The hit test skips subtrees by their cached boxes; it must still find exactly what a walk
// of the whole tree finds, after every kind of change to the tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HitTestOracle.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

using engine::Node;
using engine::Vec2;

class HitBoundsTest : public ::testing::Test {
  protected:
    Node* Hit(Vec2 p) { return world_.Events().Raycast(p); }

    engine::World world_;
};

TEST_F(HitBoundsTest, EveryChangeThatMovesATargetIsSeen) {
    Node* panel = world_.Root().CreateChild("panel");
    Node* cell = panel->CreateChild("cell");
    cell->SetSize({100, 100});
    cell->SetRaycastTarget(true);
    EXPECT_EQ(Hit({0, 0}), cell);
    EXPECT_EQ(Hit({300, 0}), nullptr);

    panel->SetLocalPosition({300, 0});  // an ancestor moves
    EXPECT_EQ(Hit({300, 0}), cell);
    EXPECT_EQ(Hit({0, 0}), nullptr);

    cell->SetSize({800, 100});  // the target grows
    EXPECT_EQ(Hit({-50, 0}), cell);

    panel->SetLocalRotation(90);  // turned: now tall, not wide
    EXPECT_EQ(Hit({-50, 0}), nullptr);
    EXPECT_EQ(Hit({300, 350}), cell);

    cell->SetActive(false);
    EXPECT_EQ(Hit({300, 0}), nullptr);
    cell->SetActive(true);
    EXPECT_EQ(Hit({300, 0}), cell);
    panel->SetActive(false);
    cell->SetLocalPosition({0, 5000});  // moved while its parent is off
    panel->SetActive(true);
    EXPECT_EQ(Hit({300, 0}), nullptr);
    EXPECT_EQ(Hit({-4700, 0}), cell) << "the move made while off is seen once it is on";

    cell->SetRaycastTarget(false);
    EXPECT_EQ(Hit({-4700, 0}), nullptr);
    cell->SetRaycastTarget(true);
    Node* other = world_.Root().CreateChild("other");
    cell->SetParent(other);  // leaves the turned panel
    EXPECT_EQ(Hit({0, 5000}), cell);
    EXPECT_EQ(Hit({-4700, 0}), nullptr);
    cell->Destroy();
    EXPECT_EQ(Hit({0, 5000}), nullptr);
}

TEST_F(HitBoundsTest, SiblingOrderDecidesWhichOverlappingChildIsHit) {
    Node* panel = world_.Root().CreateChild("panel");
    Node* below = panel->CreateChild("below");
    Node* above = panel->CreateChild("above");
    for (Node* n : {below, above}) n->SetRaycastTarget(true);
    above->SetLocalPosition({50, 0});  // overlaps below on 0..50
    EXPECT_EQ(Hit({25, 0}), above);
    above->SetAsFirstSibling();
    EXPECT_EQ(Hit({25, 0}), below);
    EXPECT_EQ(Hit({75, 0}), above) << "where only it lies, it is still found";
    below->SetAsFirstSibling();
    EXPECT_EQ(Hit({25, 0}), above);
}

TEST_F(HitBoundsTest, AnchoredChildrenFollowTheirParentsSize) {
    Node* panel = world_.Root().CreateChild("panel");
    panel->SetSize({200, 200});
    Node* fill = panel->CreateChild("fill");
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSize({200, 200});
    fill->SetRaycastTarget(true);
    EXPECT_EQ(Hit({90, 0}), fill);
    EXPECT_EQ(Hit({400, 0}), nullptr);
    panel->SetSize({1000, 200});
    EXPECT_EQ(Hit({400, 0}), fill);
}

// Random trees changed at random: after every change the pruned test agrees with the walk.
TEST_F(HitBoundsTest, AgreesWithAWalkOfTheWholeTreeUnderRandomChanges) {
    engine::Random random(20261225);
    std::vector<Node*> nodes{&world_.Root()};
    for (int i = 0; i < 300; ++i) {
        Node* parent = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
        Node* n = parent->CreateChild("node");
        n->SetLocalPosition({random.Range(-300.0f, 300.0f), random.Range(-300.0f, 300.0f)});
        n->SetSize({random.Range(5.0f, 200.0f), random.Range(5.0f, 200.0f)});
        n->SetRaycastTarget(random.Range(0, 3) != 0);
        nodes.push_back(n);
    }
    int hits = 0;
    for (int step = 0; step < 2000; ++step) {
        Node* n = nodes[static_cast<size_t>(random.Range(1, static_cast<int>(nodes.size())))];
        switch (random.Range(0, 3)) {
            case 0:
                n->SetLocalPosition({random.Range(-400.0f, 400.0f), random.Range(-400.0f, 400.0f)});
                break;
            case 1:
                ChangeAtRandom(*n, random, 300.0f);
                break;
            default: {
                // Move under a node that is not inside n.
                Node* to = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
                bool inside = false;
                for (Node* p = to; p; p = p->Parent()) inside = inside || p == n;
                if (!inside) n->SetParent(to);
                break;
            }
        }
        for (int probe = 0; probe < 5; ++probe) {
            const Vec2 p{random.Range(-600.0f, 600.0f), random.Range(-600.0f, 600.0f)};
            Node* expected = WalkEverything(world_.Root(), p);
            ASSERT_EQ(Hit(p), expected) << "step " << step << " at " << p.x << "," << p.y;
            hits += expected != nullptr;
        }
    }
    EXPECT_GT(hits, 1000) << "the probes must hit often enough to mean something";
}

}  // namespace
