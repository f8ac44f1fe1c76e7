/*
 * Checks the node tree on its own, without a world: sibling order, lookup, activity, transforms,
 * anchors, alpha and destruction. Each test builds a small tree under a root on the stack, changes
 * it through the nodes and reads back derived values such as world position or effective alpha.
 * Several read a value, change an ancestor and read again, so a stale cached result would show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace {

using engine::Node;
using engine::Vec2;

// World positions pass through rotation and scale in floats, so they are compared with a
// tolerance.
void ExpectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

std::vector<std::string> ChildNames(const Node& n) {
    std::vector<std::string> names;
    for (size_t i = 0; i < n.ChildCount(); ++i) names.push_back(n.Child(i)->Name());
    return names;
}

TEST(Node, SiblingIndexMovesAmongSiblings) {
    Node root("root");
    Node* a = root.CreateChild("a");
    root.CreateChild("b");
    Node* c = root.CreateChild("c");
    EXPECT_EQ(c->SiblingIndex(), 2);
    a->SetAsLastSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "c", "a"}));
    // The index counts in the list without the moved node: taking a out of b, c, a leaves b, c,
    // and inserting at 1 gives b, a, c.
    a->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "a", "c"}));
    c->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"c", "b", "a"}));
    c->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(Node, FindFollowsDirectChildrenAndFindDescendantWantsActiveNodes) {
    Node root("root");
    Node* panel = root.CreateChild("panel");
    Node* hidden = panel->CreateChild("group");
    hidden->CreateChild("btn")->SetName("btn");
    Node* visible = panel->CreateChild("other");
    Node* btn2 = visible->CreateChild("btn");
    // Only the group is turned off. Its btn keeps its own flag but is inactive through its parent,
    // and that is enough for FindDescendant to pass over it.
    hidden->SetActive(false);

    EXPECT_EQ(root.Find("panel/group/btn"), hidden->Child(0));  // inactive nodes still found by path
    EXPECT_EQ(root.Find("panel/btn"), nullptr);                 // not a direct child
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.FindDescendant("btn"), btn2);  // the first one is inactive
    EXPECT_EQ(root.FindDescendant("btn", true), hidden->Child(0));
    EXPECT_EQ(root.FindDescendant("root"), nullptr);  // not itself
}

TEST(Node, ActivityFlowsThroughParents) {
    Node root("root");
    Node* mid = root.CreateChild("mid");
    Node* leaf = mid->CreateChild("leaf");
    mid->SetActive(false);
    // The node's own flag is untouched by the parent, so the leaf needs no call of its own to
    // become active again under another parent.
    EXPECT_TRUE(leaf->ActiveSelf());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    Node* other = root.CreateChild("other");
    leaf->SetParent(other);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    mid->SetActive(true);
    leaf->SetParent(mid);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
}

TEST(Node, SetParentRefusesCycles) {
    Node root("root");
    Node* a = root.CreateChild("a");
    Node* b = a->CreateChild("b");
    // b lies below a, so the move would cut both off from the root. The call leaves the tree as it
    // was.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), &root);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(b->IsChildOf(&root));
}

TEST(Node, WorldTransformComposesRotationScaleAndPivot) {
    Node root("root");
    Node* parent = root.CreateChild("parent");
    parent->SetLocalPosition({100, 50});
    parent->SetLocalRotation(90.0f);
    parent->SetLocalScale(2.0f);
    Node* child = parent->CreateChild("child");
    child->SetLocalPosition({10, 0});
    ExpectNear(child->WorldPosition(), {100, 70});  // (10,0) * 2, turned to +y
    ExpectNear(child->InverseTransformPoint(child->WorldPosition()), {0, 0});

    child->SetSize({20, 10});
    child->SetPivot({0, 0});  // rectangle spans local (0..20, 0..10)
    // With the pivot at the corner, (15,5) is (25,5) in the parent, (50,10) after scaling,
    // (-10,50) after the turn and (90,100) in the world.
    const Vec2 inside = child->TransformPoint({15, 5});
    EXPECT_TRUE(child->ContainsWorldPoint(inside));
    EXPECT_FALSE(child->ContainsWorldPoint(child->TransformPoint({-1, 5})));

    // Moving the parent moves the cached child matrix too.
    parent->SetLocalPosition({0, 0});
    ExpectNear(child->WorldPosition(), {0, 20});
}

TEST(Node, SetParentKeepingWorldPlacement) {
    Node root("root");
    Node* a = root.CreateChild("a");
    a->SetLocalPosition({30, 40});
    a->SetLocalScale(2.0f);
    a->SetLocalRotation(45.0f);
    Node* b = root.CreateChild("b");
    b->SetLocalPosition({-10, 5});
    Node* child = a->CreateChild("child");
    child->SetLocalPosition({5, 5});
    const Vec2 before = child->WorldPosition();
    // The second argument keeps the world placement by rewriting the local values. b has no
    // rotation and a scale of 1, so the child takes over the 45 degrees and the factor 2 that it
    // had from a.
    child->SetParent(b, true);
    ExpectNear(child->WorldPosition(), before);
    EXPECT_NEAR(child->LocalRotation(), 45.0f, 1e-4f);
    EXPECT_NEAR(child->LocalScale().x, 2.0f, 1e-5f);
}

TEST(Node, AnchorsPlaceAndStretchInsideTheParent) {
    Node root("root");
    Node* panel = root.CreateChild("panel");
    panel->SetSize({1000, 2000});
    Node* top = panel->CreateChild("top");
    top->SetSize({200, 100});
    // Anchors are fractions of the parent's rectangle, so this is the middle of the top edge. The
    // panel is centred on its position and 2000 high, which puts that edge at y = 1000, and 20
    // below it is 980.
    top->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    top->SetPivot({0.5f, 1.0f});
    top->SetLocalPosition({0, -20});  // 20 below the top edge
    ExpectNear(top->WorldPosition(), {0, 980});

    Node* fill = panel->CreateChild("fill");
    // Anchors at opposite corners make the node stretch with its parent. The size set next equals
    // the panel's, so there is no margin, and the node still fills the panel after it shrinks.
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSize({1000, 2000});
    panel->SetSize({500, 800});
    ExpectNear(fill->Size(), {500, 800});
    ExpectNear(fill->WorldPosition(), {0, 0});
    // The panel's top edge is now at 400, and the offset of -20 stays.
    ExpectNear(top->WorldPosition(), {0, 380});  // follows the new top edge

    // A size set again to the bit skips the rebuild of the matrices; new anchors alone must
    // still move the node.
    Node* mark = panel->CreateChild("mark");
    mark->SetSize({50, 50});
    ExpectNear(mark->WorldPosition(), {0, 0});
    // The panel is now 500 by 800 around the origin, so anchor (0,0) is its corner at (-250,-400)
    // and (0,0.5) the middle of its left edge.
    struct Case {
        Vec2 anchor;
        Vec2 world;
    } cases[] = {
        {{0, 0}, {-250, -400}}, {{1, 1}, {250, 400}}, {{0, 0.5f}, {-250, 0}}, {{0.5f, 0.5f}, {0, 0}}};
    for (const Case& c : cases) {
        // Both anchors are the same point, so the node moves without stretching and its size stays
        // 50 by 50.
        mark->SetAnchors(c.anchor, c.anchor);
        mark->SetSize({50, 50});
        ExpectNear(mark->WorldPosition(), c.world);
        ExpectNear(mark->Size(), {50, 50});
    }
}

TEST(Node, GroupAlphaMultipliesDownTheTree) {
    Node root("root");
    Node* group = root.CreateChild("group");
    Node* image = group->CreateChild("image");
    image->SetColor(engine::Color::White().WithAlpha(0.5f));
    group->SetGroupAlpha(0.5f);
    group->SetAlpha(0.0f);  // its own colour does not fade the children
    EXPECT_FLOAT_EQ(image->EffectiveGroupAlpha(), 0.5f);
    // The image's own alpha of 0.5 times the group alpha of 0.5; the group's colour alpha of 0
    // would have made this 0.
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.25f);
}

TEST(Node, DestroyOutsideAWorldFreesAtOnceAndKillsHandles) {
    Node root("root");
    Node* a = root.CreateChild("a");
    Node* b = a->CreateChild("b");
    // Handles are taken before the destruction, because afterwards a and b point to freed nodes
    // and only the handles may be asked.
    engine::NodeHandle ha = a->Handle();
    engine::NodeHandle hb = b->Handle();
    EXPECT_EQ(hb.Get(), b);
    a->Destroy();
    EXPECT_FALSE(ha.Alive());
    // b was never destroyed by name: it goes with its parent.
    EXPECT_FALSE(hb.Alive());
    EXPECT_EQ(root.ChildCount(), 0u);
}

}  // namespace
