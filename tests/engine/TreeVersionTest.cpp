// Callers keep what FindDescendant and Find answered while Node::TreeVersion stands still,
// so every change that can alter an answer must move it: names, joins and leaves, sibling
// order, activity and destruction.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "engine/World.h"

namespace {

using engine::Node;

// Lists a node before its children, so index 0 is the node the walk began at. The random picks
// below rely on this to leave out the root.
void ListNodes(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (size_t i = 0; i < node.ChildCount(); ++i) ListNodes(*node.Child(i), out);
}

TEST(TreeVersionTest, NoAnswerChangesWhileTheVersionStandsStill) {
    engine::World world;
    engine::Random random(7);
    // Few names, so the first match often changes with the order and activity.
    const std::vector<std::string> names{"a", "b", "c", "d"};
    // The upper bound is excluded, so passing the size gives a valid index: 0 to 3 for four names.
    auto name = [&] { return names[static_cast<size_t>(random.Range(0, static_cast<int>(names.size())))]; };
    std::vector<Node*> nodes{&world.Root()};
    // Any node made so far may become the parent, the root included, which gives a tree of mixed
    // depth and width.
    for (int i = 0; i < 200; ++i) {
        Node* parent = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
        nodes.push_back(parent->CreateChild(name()));
    }
    // One question asked before a change, with the node it was answered with. Asking it again
    // afterwards and comparing pointers shows whether the change altered the answer.
    struct Query {
        const Node* root;
        std::string name;
        int kind;
        Node* answer = nullptr;
    };
    // Indexed by Query::kind, so the order must match the cases in the lambda below.
    const char* kinds[] = {"active", "active or not", "as a path"};
    auto answer = [](const Query& q) {
        switch (q.kind) {
            case 0:
                return q.root->FindDescendant(q.name);
            case 1:
                return q.root->FindDescendant(q.name, true);
            default:
                // A path of direct children: names and parents alone decide it.
                return q.root->Find(q.name + "/" + q.name);
        }
    };
    int changed = 0;
    for (int step = 0; step < 10000; ++step) {
        // The list is rebuilt in each step because the last frame may have freed nodes that the
        // old one still points to.
        nodes.clear();
        ListNodes(world.Root(), nodes);
        // With the root alone, Range(1, 1) below would answer 1, one past the end of the list. An
        // extra child keeps that pick valid.
        if (nodes.size() < 2) nodes.push_back(world.Root().CreateChild(name()));
        std::vector<Query> queries;
        for (int q = 0; q < 12; ++q) {
            queries.push_back({nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))],
                               name(), random.Range(0, 3)});
            queries.back().answer = answer(queries.back());
        }
        // Read after the queries and after any child added above, so that only the change below
        // can account for a difference.
        const std::uint64_t version = Node::TreeVersion();
        // Starts at 1 to leave out the root: the cases below need a node that has a parent and may
        // be moved or destroyed.
        Node* n = nodes[static_cast<size_t>(random.Range(1, static_cast<int>(nodes.size())))];
        switch (random.Range(0, 8)) {
            case 0:
            case 1:
                n->SetActive(!n->ActiveSelf());
                break;
            case 2:
                n->SetName(name());
                break;
            case 3:
                n->SetSiblingIndex(random.Range(0, static_cast<int>(n->Parent()->ChildCount())));
                break;
            case 4:
                n->CreateChild(name());
                break;
            case 5:
                n->Destroy();
                break;
            case 6: {
                // A subtree made and renamed outside the world, then attached.
                auto apart = std::make_unique<Node>(name());
                apart->CreateChild(name())->SetActive(random.Range(0, 2) == 0);
                apart->Child(0)->SetName(name());
                // Ownership passes to n, and a whole subtree joins in one call. Its own names and
                // activity were settled before that, so the join itself has to move the version.
                n->AddChild(std::move(apart));
                break;
            }
            default: {
                Node* to = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
                // A node cannot go below itself or one of its descendants, as that would make a
                // cycle. Such a draw leaves the tree as it is.
                if (to != n && !to->IsChildOf(n)) n->SetParent(to);
                break;
            }
        }
        for (const Query& q : queries) {
            // Only one direction is checked: a changed answer needs a new version, while a version
            // that moves without changing an answer is no failure. Destroyed nodes can still be
            // asked here, as they are freed only by the frame at the end of the step.
            if (answer(q) == q.answer) continue;
            ++changed;
            ASSERT_NE(Node::TreeVersion(), version) << "step " << step << ": \"" << q.name << "\" below "
                                                    << q.root->Name() << " (" << kinds[q.kind] << ") changed";
        }
        world.Frame(1.0f / 60.0f);  // frees destroyed nodes
    }
    // Guards against a test that passes because nothing happened. Up to 12 answers can change in a
    // step, so this counts answers, not steps.
    EXPECT_GT(changed, 1500) << "enough changes must alter an answer to mean much";
}

// Component kinds for the GetComponent answers below: a base, one derived from it, another.
struct Base : engine::Component {};
struct Derived : Base {};
struct Other : engine::Component {};

// Callers keep what GetComponent answered while TreeVersion and ComponentVersion stand still.
TEST(TreeVersionTest, NoComponentAnswerChangesWhileBothVersionsStandStill) {
    engine::World world;
    engine::Random random(11);
    std::vector<Node*> nodes{&world.Root()};
    for (int i = 0; i < 60; ++i) {
        Node* parent = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
        nodes.push_back(parent->CreateChild("n"));
    }
    // Reads the list by reference and so picks from the current step's nodes. Passing 1 leaves out
    // the root.
    auto pick = [&](int from) {
        return nodes[static_cast<size_t>(random.Range(from, static_cast<int>(nodes.size())))];
    };
    // Plain void pointers let the answers for three component types sit in one vector. Each slot
    // is compared only with the same slot from before.
    auto answers = [](Node* n) {
        return std::vector<const void*>{n->GetComponent<Base>(), n->GetComponent<Derived>(),
                                        n->GetComponent<Other>()};
    };
    int changed = 0;
    for (int step = 0; step < 5000; ++step) {
        nodes.clear();
        ListNodes(world.Root(), nodes);
        if (nodes.size() < 2) nodes.push_back(world.Root().CreateChild("n"));
        std::vector<std::pair<Node*, std::vector<const void*>>> seen;
        // Asks all listed nodes rather than a sample. A child created later in the step is not
        // among them, having no earlier answer to compare.
        for (Node* node : nodes) seen.emplace_back(node, answers(node));
        const std::uint64_t tree = Node::TreeVersion();
        const std::uint64_t components = Node::ComponentVersion();
        Node* n = pick(1);
        switch (random.Range(0, 7)) {
            case 0:
                n->AddComponent<Base>();
                break;
            case 1:
                n->AddComponent<Derived>()->SetEnabled(random.Range(0, 2) == 0);
                break;
            case 2:
                n->AddComponent<Other>();
                break;
            case 3:
            case 4:
                // A node without components must be skipped: Range(0, 0) answers 0, which is no
                // valid index into an empty list.
                if (n->ComponentCount() > 0)
                    n->DestroyComponent(n->ComponentAt(
                        static_cast<size_t>(random.Range(0, static_cast<int>(n->ComponentCount())))));
                break;
            case 5:
                n->SetActive(!n->ActiveSelf());
                break;
            default:
                // Keeps the tree near 20 nodes: larger ones lose a subtree, smaller ones gain a
                // child. With few nodes, components pile up on the same ones and removals often
                // find something to remove.
                if (nodes.size() > 20)
                    n->Destroy();
                else
                    n->CreateChild("n");
                break;
        }
        for (const auto& [node, before] : seen) {
            if (answers(node) == before) continue;
            ++changed;
            // Either counter is enough, since an answer can change through the tree or through the
            // components. A caller that keeps answers therefore has to compare both.
            ASSERT_TRUE(Node::TreeVersion() != tree || Node::ComponentVersion() != components)
                << "step " << step << ": a GetComponent answer changed";
        }
        world.Frame(1.0f / 60.0f);  // purges destroyed components and frees destroyed nodes
    }
    EXPECT_GT(changed, 300) << "enough changes must alter an answer to mean much";
}

}  // namespace
