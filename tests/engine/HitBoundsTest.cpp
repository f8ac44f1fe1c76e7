// The hit test skips subtrees by their cached boxes; it must still find exactly what a walk
// of the whole tree finds, after every kind of change to the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "HitTestOracle.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

using engine::Node;
using engine::Vec2;

// Puts the same points to the pruned hit test and to the plain walk.
class HitBoundsTest : public ::testing::Test {
  protected:
    Node* Hit(Vec2 p) { return world_.Events().Raycast(p); }
    // At a few random points the pruned test gives what the walk of the whole tree gives.
    ::testing::AssertionResult AgreesWithTheWalk(engine::Random& random, int& hits) {
        for (int probe = 0; probe < 5; ++probe) {
            const Vec2 p{random.Range(-600.0f, 600.0f), random.Range(-600.0f, 600.0f)};
            Node* expected = WalkEverything(world_.Root(), p);
            if (Hit(p) != expected) return ::testing::AssertionFailure() << "at " << p.x << "," << p.y;
            // Counts the probes where the walk found a node. Without this count, a tree that is
            // missed everywhere would pass as agreement.
            hits += expected != nullptr;
        }
        return ::testing::AssertionSuccess();
    }

    engine::World world_;
};

// Queries stand between the changes so that boxes are cached before the next change has to reach
// them. No frame is run, so each change must show in the very next query.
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

    // Centred on x = 300, the cell now covers -100 to 700.
    cell->SetSize({800, 100});  // the target grows
    EXPECT_EQ(Hit({-50, 0}), cell);

    // The 800-unit side now runs along y from -400 to 400, and x narrows to 250 to 350.
    panel->SetLocalRotation(90);  // turned: now tall, not wide
    EXPECT_EQ(Hit({-50, 0}), nullptr);
    EXPECT_EQ(Hit({300, 350}), cell);

    cell->SetActive(false);
    EXPECT_EQ(Hit({300, 0}), nullptr);
    cell->SetActive(true);
    EXPECT_EQ(Hit({300, 0}), cell);
    panel->SetActive(false);
    // The panel is turned by 90 degrees, so 5000 along its y axis points to negative x: 300 - 5000
    // = -4700.
    cell->SetLocalPosition({0, 5000});  // moved while its parent is off
    panel->SetActive(true);
    EXPECT_EQ(Hit({300, 0}), nullptr);
    EXPECT_EQ(Hit({-4700, 0}), cell) << "the move made while off is seen once it is on";

    cell->SetRaycastTarget(false);
    EXPECT_EQ(Hit({-4700, 0}), nullptr);
    cell->SetRaycastTarget(true);
    Node* other = world_.Root().CreateChild("other");
    // The local position {0, 5000} is kept, and since other is not turned or moved it is also the
    // world position.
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
    // At their default size below covers x from -50 to 50 and above from 0 to 100. At 25 the order
    // of the siblings decides, at 75 only above can be hit.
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
    // Anchored to opposite corners, fill stretches with the panel. Only the panel is resized
    // below, so fill's box has to follow without fill being touched.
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
    // A fixed seed repeats the same trees and changes, so a failing step can be reached again.
    engine::Random random(20261225);
    // The root is in the list so that nodes can be created under it or moved to it.
    std::vector<Node*> nodes{&world_.Root()};
    for (int i = 0; i < 300; ++i) {
        // The upper bound of the integer Range is exclusive, so the result is a valid index.
        Node* parent = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
        Node* n = parent->CreateChild("node");
        n->SetLocalPosition({random.Range(-300.0f, 300.0f), random.Range(-300.0f, 300.0f)});
        n->SetSize({random.Range(5.0f, 200.0f), random.Range(5.0f, 200.0f)});
        // Two in three nodes become targets; the others can pass the point on but not be hit.
        n->SetRaycastTarget(random.Range(0, 3) != 0);
        nodes.push_back(n);
    }
    int hits = 0;
    for (int step = 0; step < 2000; ++step) {
        // Starts at 1 to leave the root out of the changes.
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
                // Climbs from the new parent to the root. Meeting n, which includes to being n
                // itself, means the move would make a loop, so it is skipped.
                for (Node* p = to; p; p = p->Parent()) inside = inside || p == n;
                if (!inside) n->SetParent(to);
                break;
            }
        }
        ASSERT_TRUE(AgreesWithTheWalk(random, hits)) << "step " << step;
    }
    // Out of 10000 probes, 5 after each of 2000 steps.
    EXPECT_GT(hits, 1000) << "the probes must hit often enough to mean something";
}

// The smallest box around the active raycast targets of n's subtree, from their corners.
void TargetsBox(const Node& n, Vec2& lo, Vec2& hi) {
    // Ends the whole branch, since nothing below an inactive node is active. The caller starts lo
    // at plus and hi at minus infinity, and both stay so when no target is found.
    if (!n.ActiveInHierarchy()) return;
    if (n.RaycastTarget()) {
        const engine::Rect r = n.LocalRect();
        // After a rotation any of the four corners can be the outermost one, so two opposite
        // corners would not do.
        for (Vec2 corner : {r.Min(), r.Max(), Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y}}) {
            const Vec2 p = n.TransformPoint(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    // Children may lie outside their parent, and a parent that is no target may have targets below
    // it, so the descent does not depend on this node.
    for (size_t i = 0; i < n.ChildCount(); ++i) TargetsBox(*n.Child(i), lo, hi);
}

// Panels of many children where one child at a time changes, as tweens change them: each
// parent's box keeps up with the one that moved (growing and shrinking), and the hit test
// agrees with the walk after every change.
TEST_F(HitBoundsTest, AWideParentsBoxFollowsEachChildThatChanges) {
    engine::Random random(7);
    std::vector<Node*> panels;
    std::vector<Node*> cells;
    // Three in four cells are targets, and about one in five gets a child that is one, so a cell's
    // box can come from its child alone. Only the cell goes into the list.
    auto addCell = [&](Node* panel) {
        Node* cell = panel->CreateChild("cell");
        cell->SetLocalPosition({random.Range(-400.0f, 400.0f), random.Range(-400.0f, 400.0f)});
        cell->SetSize({random.Range(5.0f, 120.0f), random.Range(5.0f, 120.0f)});
        cell->SetRaycastTarget(random.Range(0, 4) != 0);
        if (random.Range(0, 5) == 0) cell->CreateChild("mark")->SetRaycastTarget(true);
        cells.push_back(cell);
    };
    for (int p = 0; p < 5; ++p) {
        Node* panel = world_.Root().CreateChild("panel");
        // Turned panels make the cells' rectangles slanted, so their boxes differ from the
        // rectangles.
        panel->SetLocalRotation(random.Range(0.0f, 90.0f));
        panels.push_back(panel);
        for (int c = 0; c < 40; ++c) addCell(panel);
    }
    auto anyPanel = [&] {
        return panels[static_cast<size_t>(random.Range(0, static_cast<int>(panels.size())))];
    };
    int hits = 0;
    for (int step = 0; step < 3000; ++step) {
        const size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(cells.size())));
        Node* cell = cells[pick];
        // Plain moves take two of the eight values, the other kinds of change one each.
        switch (random.Range(0, 8)) {
            case 0:
            case 1:
                cell->SetLocalPosition({random.Range(-600.0f, 600.0f), random.Range(-600.0f, 600.0f)});
                break;
            case 2:
                ChangeAtRandom(*cell, random, 200.0f);
                break;
            case 3:
                // Changes which of two overlapping cells lies on top, while the panel's box must
                // stay the same.
                cell->SetSiblingIndex(random.Range(0, 40));
                break;
            case 4:
                cell->SetParent(anyPanel(), random.Range(0, 2) == 0);
                break;
            case 5: {
                // Changed while its panel is off, seen once the panel is on again.
                Node* panel = cell->Parent();
                panel->SetActive(false);
                // A query while the panel is off lets the boxes settle without it, so the
                // following move and switch must both be noticed afterwards.
                Hit({0, 0});
                cell->SetLocalPosition({random.Range(-600.0f, 600.0f), random.Range(-600.0f, 600.0f)});
                panel->SetActive(true);
                break;
            }
            case 6:
                // Moves a grandchild of the panel, so the change has to climb two levels to reach
                // the panel's box.
                if (cell->ChildCount() > 0)
                    cell->Child(0)->SetLocalPosition({random.Range(-200.0f, 200.0f), 0});
                break;
            default:
                // Taken off the list before it is destroyed, so that no later step picks a dead
                // node. The new cell keeps the list at 200.
                cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(pick));
                cell->Destroy();
                addCell(anyPanel());
                break;
        }
        ASSERT_TRUE(AgreesWithTheWalk(random, hits)) << "step " << step;
        // Checks the box at two levels, the root's and that of one panel, as a stale box could
        // otherwise hide behind a hit test that happens to agree.
        for (const Node* panel :
             {static_cast<const Node*>(&world_.Root()), static_cast<const Node*>(anyPanel())}) {
            constexpr float kInf = std::numeric_limits<float>::infinity();
            Vec2 lo{kInf, kInf}, hi{-kInf, -kInf};
            TargetsBox(*panel, lo, hi);
            const engine::Rect& box = panel->HitBounds();
            // Still inverted, so the subtree has no active target. The cached box marks this with
            // a negative width, and there are no edges to compare.
            if (lo.x > hi.x) {
                ASSERT_LT(box.w, 0.0f) << "step " << step << ": no targets, no box";
                continue;
            }
            constexpr float kSlack = 0.05f;  // the box's own margin and rounding
            ASSERT_NEAR(box.x, lo.x, kSlack) << "step " << step;
            ASSERT_NEAR(box.y, lo.y, kSlack) << "step " << step;
            ASSERT_NEAR(box.x + box.w, hi.x, kSlack) << "step " << step;
            ASSERT_NEAR(box.y + box.h, hi.y, kSlack) << "step " << step;
        }
    }
    // Out of 15000 probes, 5 after each of 3000 steps.
    EXPECT_GT(hits, 1000) << "the probes must hit often enough to mean something";
}

}  // namespace
