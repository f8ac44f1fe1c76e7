/*
 * Builds one small node tree per test and walks it both ways: from a slash-separated path to a
 * node, and from a node back to a full or a short path. The tree repeats names on purpose, with
 * one copy under an inactive panel, so the checks settle which of several namesakes wins. Short
 * paths are fed back into the lookup, which ties both directions together.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/automation/NodePath.h"

namespace engine {
namespace {

// Root
//   Main/GamePanel/board
//   Pop/layer/SettlementPanel(inactive)/doubleBtn
//   Pop/SettlementPanel/group/doubleBtn
//   Tip/Panel/a      Tip/Other/Panel/b
class NodePathTest : public ::testing::Test {
  protected:
    NodePathTest() {
        root.CreateChild("Main")->CreateChild("GamePanel")->CreateChild("board");
        Node* pop = root.CreateChild("Pop");
        Node* hidden = pop->CreateChild("layer")->CreateChild("SettlementPanel");
        hidden->CreateChild("doubleBtn");
        hidden->SetActive(false);
        // This button is the target of most lookups; its namesake under the inactive panel was
        // created first, so creation order alone would pick the wrong one.
        shown = pop->CreateChild("SettlementPanel")->CreateChild("group")->CreateChild("doubleBtn");
        Node* tip = root.CreateChild("Tip");
        tip->CreateChild("Panel")->CreateChild("a");
        tip->CreateChild("Other")->CreateChild("Panel")->CreateChild("b");
    }
    Node root{"UIRoot"};
    Node* shown = nullptr;
};

TEST_F(NodePathTest, NamesMatchAnywhereBelowThePreviousOne) {
    EXPECT_EQ(FindNodeByPath(root, "SettlementPanel/doubleBtn"), shown) << "the inactive panel is skipped";
    EXPECT_EQ(PathOfNode(*shown, root), "Pop/SettlementPanel/group/doubleBtn");
    EXPECT_NE(FindNodeByPath(root, "Main/board"), nullptr);
    EXPECT_NE(FindNodeByPath(root, "board"), nullptr);
    // Both names exist, but the button lies under Pop: each name has to be found below the
    // previous match.
    EXPECT_EQ(FindNodeByPath(root, "Main/doubleBtn"), nullptr);
    EXPECT_EQ(FindNodeByPath(root, "missing"), nullptr);
    EXPECT_EQ(FindNodeByPath(root, ""), nullptr);
    // The first active "Panel" is Tip/Panel, which has no "b": no second guess.
    EXPECT_EQ(FindNodeByPath(root, "Panel/b"), nullptr);
    EXPECT_NE(FindNodeByPath(root, "Other/Panel/b"), nullptr);
}

TEST_F(NodePathTest, InactiveTargetsAreMissing) {
    shown->SetActive(false);
    EXPECT_EQ(FindNodeByPath(root, "SettlementPanel/doubleBtn"), nullptr);
    // The root itself and a node outside the tree both give an empty path, so an empty result does
    // not tell them apart.
    EXPECT_EQ(PathOfNode(root, root), "");
    Node outside("x");
    EXPECT_EQ(PathOfNode(outside, root), "");
}

// Paths the texts dump writes must lead tap-node back to the same node.
TEST_F(NodePathTest, ShortPathsResolveToTheirNode) {
    Node* panel = shown->Parent()->Parent();
    Node* first = panel->CreateChild("row0")->CreateChild("label");
    Node* second = panel->CreateChild("row1")->CreateChild("label");
    struct Case {
        Node* node;
        const char* path;
    };
    // The label in row0 is the first one below the panel, so two names reach it; the one in row1
    // needs its row named, since the shorter path would lead to row0.
    for (const Case& c : {Case{shown, "SettlementPanel/doubleBtn"}, Case{first, "SettlementPanel/label"},
                          Case{second, "SettlementPanel/row1/label"}, Case{panel, "SettlementPanel"}}) {
        EXPECT_EQ(ShortPathOfNode(root, *panel, *c.node), c.path);
        EXPECT_EQ(FindNodeByPath(root, c.path), c.node) << c.path;
    }
    // Two active namesakes under one parent: the second cannot be singled out.
    Node* twin = panel->CreateChild("row1")->CreateChild("label");
    // This is the path already shown to lead to `second`, so for the twin the round trip ends at
    // another node.
    EXPECT_EQ(ShortPathOfNode(root, *panel, *twin), "SettlementPanel/row1/label");
    EXPECT_EQ(ShortPathOfNode(root, *panel, root), "") << "not below the panel";
}

}  // namespace
}  // namespace engine
