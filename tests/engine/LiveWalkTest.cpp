// The frame keeps its walk between frames and skips subtrees with nothing to tick; it must
// still call exactly the hooks, in exactly the order, that a walk of the whole tree calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/World.h"

namespace {

using engine::Component;
using engine::Node;

// The hooks append here as the frame calls them, so the order of the pointers is the order of the
// calls. With two separate lists, the order of an Update relative to a LateUpdate is not compared.
struct Calls {
    std::vector<const Component*> updates;
    std::vector<const Component*> lates;
};

class UpdateOnly : public Component {
  public:
    explicit UpdateOnly(Calls& calls) : calls_(calls) {}

  protected:
    void Update() override { calls_.updates.push_back(this); }

    Calls& calls_;
};

// Deriving from UpdateOnly gives it the recording Update and the calls_ reference, so it appears
// in both lists. It also means that a dynamic_cast to UpdateOnly succeeds for a Both.
class Both : public UpdateOnly {
  public:
    using UpdateOnly::UpdateOnly;

  protected:
    void LateUpdate() override { calls_.lates.push_back(this); }
};

class LateOnly : public Component {
  public:
    explicit LateOnly(Calls& calls) : calls_(calls) {}

  protected:
    void LateUpdate() override { calls_.lates.push_back(this); }

  private:
    Calls& calls_;
};

// Like a picture: no per-frame work at all.
class Quiet : public Component {};

// What a frame calls by the rule: active nodes depth-first, live components in order.
Calls WalkEverything(const Node& root) {
    Calls expected;
    // A lambda cannot name itself, so it receives itself as the first argument. The written return
    // type is needed because the body calls self before a type could be deduced.
    auto visit = [&](auto& self, const Node& node) -> void {
        // Returning here drops the whole subtree, since no node below an inactive one is active in
        // the hierarchy.
        if (!node.ActiveInHierarchy()) return;
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            const Component* c = node.ComponentAt(i);
            if (!c->IsActiveAndEnabled()) continue;
            if (dynamic_cast<const Both*>(c) || dynamic_cast<const UpdateOnly*>(c))
                expected.updates.push_back(c);
            if (dynamic_cast<const Both*>(c) || dynamic_cast<const LateOnly*>(c)) expected.lates.push_back(c);
        }
        // Children come after all components of their node, and in sibling order, which is why a
        // changed sibling index must change the expected lists.
        for (size_t i = 0; i < node.ChildCount(); ++i) self(self, *node.Child(i));
    };
    visit(visit, root);
    return expected;
}

// Parents come before their children, so the node passed in is at index 0 of an empty list.
void ListNodes(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (size_t i = 0; i < node.ChildCount(); ++i) ListNodes(*node.Child(i), out);
}

class LiveWalkTest : public ::testing::Test {
  protected:
    void AddRandomComponent(Node* n) {
        // The upper bound is exclusive: the values are 0 to 3, so each of the four kinds is
        // equally likely and Quiet takes the 3.
        switch (random_.Range(0, 4)) {
            case 0:
                n->AddComponent<Both>(calls_);
                break;
            case 1:
                n->AddComponent<UpdateOnly>(calls_);
                break;
            case 2:
                n->AddComponent<LateOnly>(calls_);
                break;
            default:
                n->AddComponent<Quiet>();
                break;
        }
    }

    // Runs a frame and checks its calls against the whole walk taken just before it.
    void FrameAgrees(const std::string& where) {
        // The walk only reads the tree, so it can run first without disturbing what the frame will
        // see. It must come before the frame because the expectation is the state the frame starts
        // from.
        const Calls expected = WalkEverything(world_.Root());
        // Emptied in place: the components keep references to this very object, so it may be
        // cleared but not replaced by another one.
        calls_ = {};
        world_.Frame(1.0f / 60.0f);
        ASSERT_EQ(calls_.updates, expected.updates) << where;
        ASSERT_EQ(calls_.lates, expected.lates) << where;
    }

    // Declared before world_, which is built from it, and therefore destroyed after it.
    engine::Loom loom_;
    engine::World world_{loom_};
    // The fixed seed gives the same trees and changes on each run, so a failing step number can be
    // reproduced.
    engine::Random random_{20261225};
    Calls calls_;
};

TEST_F(LiveWalkTest, EveryChangeThatDecidesTheWalkIsSeen) {
    Node* panel = world_.Root().CreateChild("panel");
    Node* a = panel->CreateChild("a");
    Node* b = panel->CreateChild("b");
    a->AddComponent<Quiet>();
    b->AddComponent<Quiet>();
    // Two frames in a row, so that the second one runs on an unchanged tree with no hooks to call.
    FrameAgrees("pictures only");
    FrameAgrees("nothing changed");

    auto* tick = a->AddComponent<Both>(calls_);
    FrameAgrees("a ticker joins a quiet node");
    b->AddComponent<UpdateOnly>(calls_);
    // The order was a, b; it becomes b, a, so the UpdateOnly on b must now be called before the
    // Both on a.
    a->SetSiblingIndex(1);
    FrameAgrees("siblings swapped");
    panel->SetActive(false);
    FrameAgrees("the panel turned off");
    panel->SetActive(true);
    FrameAgrees("the panel turned on again");
    tick->SetEnabled(false);
    FrameAgrees("the ticker disabled");
    tick->SetEnabled(true);
    Node* other = world_.Root().CreateChild("other");
    // Turned off before the move, so a itself stays active and loses its calls only through its
    // new parent.
    other->SetActive(false);
    a->SetParent(other);
    FrameAgrees("the ticker moved under an inactive node");
    other->SetActive(true);
    FrameAgrees("which turned on");
    // The tick pointer must not be used after this line.
    a->DestroyComponent(tick);
    FrameAgrees("the ticker destroyed");
    b->Destroy();
    FrameAgrees("a node destroyed");
}

TEST_F(LiveWalkTest, AComponentEnabledDuringTheFrameTicksAtOnceAsBefore) {
    // An earlier Update turns a later component on: it is called in the same frame.
    Node* later = world_.Root().CreateChild("later");
    auto* sleeper = later->AddComponent<Both>(calls_);
    // Disabled before the frame, so only the Waker can bring it into the walk. FrameAgrees does
    // not fit here: its walk is taken before the frame and would expect no calls.
    sleeper->SetEnabled(false);
    class Waker : public Component {
      public:
        explicit Waker(Component* c) : c_(c) {}

      protected:
        void Update() override { c_->SetEnabled(true); }

      private:
        Component* c_;
    };
    // This node is created after "later" and then moved to index 0, so the Waker's Update runs
    // before the walk reaches the sleeper. In the other order the sleeper would be passed while
    // still disabled.
    world_.Root().CreateChild("first")->SetSiblingIndex(0);
    world_.Root().Child(0)->AddComponent<Waker>(sleeper);
    calls_ = {};
    world_.Frame(1.0f / 60.0f);
    EXPECT_EQ(calls_.updates, std::vector<const Component*>{sleeper});
    EXPECT_EQ(calls_.lates, std::vector<const Component*>{sleeper});
}

// Random trees changed at random: after every few changes a frame calls what the walk says.
TEST_F(LiveWalkTest, AgreesWithAWalkOfTheWholeTreeUnderRandomChanges) {
    std::vector<Node*> nodes{&world_.Root()};
    for (int i = 0; i < 300; ++i) {
        // Any node made so far may be the parent, the root included, which gives both deep and
        // wide trees. About a third of the new nodes get a component.
        Node* parent = nodes[static_cast<size_t>(random_.Range(0, static_cast<int>(nodes.size())))];
        Node* n = parent->CreateChild("node");
        if (random_.Range(0, 3) == 0) AddRandomComponent(n);
        nodes.push_back(n);
    }
    size_t calls = 0;
    for (int step = 0; step < 3000; ++step) {
        // Listed afresh at each step, because earlier steps add, move and destroy nodes and the
        // old pointers and order no longer hold.
        nodes.clear();
        ListNodes(world_.Root(), nodes);
        // Starts at 1 to leave out the root, which has no parent for the sibling case to read and
        // must not be destroyed or moved.
        Node* n = nodes[static_cast<size_t>(random_.Range(1, static_cast<int>(nodes.size())))];
        Component* c =
            n->ComponentCount()
                ? n->ComponentAt(static_cast<size_t>(random_.Range(0, static_cast<int>(n->ComponentCount()))))
                : nullptr;
        switch (random_.Range(0, 9)) {
            case 0:
            case 1:
                n->SetActive(!n->ActiveSelf());
                break;
            case 2:
                AddRandomComponent(n);
                break;
            case 3:
                if (c) n->DestroyComponent(c);
                break;
            case 4:
                if (c) c->SetEnabled(!c->Enabled());
                break;
            case 5:
                n->SetSiblingIndex(random_.Range(0, static_cast<int>(n->Parent()->ChildCount())));
                break;
            case 6: {
                Node* child = n->CreateChild("node");
                if (random_.Range(0, 2) == 0) AddRandomComponent(child);
                break;
            }
            case 7:
                // Only one in four of these draws destroys, as a whole subtree goes each time and
                // the tree would otherwise shrink quickly.
                if (random_.Range(0, 4) == 0) n->Destroy();
                break;
            default: {
                Node* to = nodes[static_cast<size_t>(random_.Range(0, static_cast<int>(nodes.size())))];
                // A node cannot move under itself or its own descendant, so such a draw changes
                // nothing in this step.
                if (to != n && !to->IsChildOf(n)) n->SetParent(to);
                break;
            }
        }
        if (random_.Range(0, 3) == 0) continue;  // sometimes several changes between frames
        FrameAgrees("step " + std::to_string(step));
        calls += calls_.updates.size() + calls_.lates.size();
    }
    // Two empty lists also agree, so the total guards against a tree that has worn down to nothing
    // that ticks.
    EXPECT_GT(calls, 20000u) << "the frames must call enough hooks to mean something";
}

}  // namespace
