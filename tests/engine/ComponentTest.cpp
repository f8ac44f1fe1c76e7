/*
 * Pins down the order in which components get their hooks as nodes are switched, updated and
 * destroyed, and what a node records about pointer handlers and hit filters. The test components
 * append their tag and hook name to one journal, and comparing it whole makes a missing, extra or
 * misplaced call fail. Where the hooks of the setup do not matter, the journal is cleared before
 * the step under test. Inside a world destruction has two stages: OnDisable arrives during the
 * call, OnDestroy at the end of the frame or when the world goes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace {

using engine::Node;

// Writes every hook it receives into a shared journal, prefixed by its tag.
class Recorder : public engine::Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { journal_.push_back(tag_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string tag_;
};

using Journal = std::vector<std::string>;

class ComponentLifecycle : public ::testing::Test {
  protected:
    Journal journal;  // outlives the world, whose teardown still writes to it
    engine::Loom loom;
    // Members are destroyed in reverse order, so the world goes first, then the loom it was given,
    // and the journal last.
    engine::World world{loom};
};

TEST_F(ComponentLifecycle, AwakeAndEnableAtOnceOnAnActiveNode) {
    Node* n = world.Root().CreateChild("n");
    n->AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
}

TEST_F(ComponentLifecycle, AwakeWaitsForTheFirstActivation) {
    Node* parent = world.Root().CreateChild("parent");
    parent->SetActive(false);
    Node* n = parent->CreateChild("n");
    // The node's own flag is on and only its parent is off, so it is activity in the hierarchy
    // that holds Awake back.
    n->AddComponent<Recorder>(journal, "a");
    EXPECT_TRUE(journal.empty());
    world.Frame(0.1f);
    EXPECT_TRUE(journal.empty());  // no Update while inactive
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
}

TEST_F(ComponentLifecycle, EnableAndDisableFollowActivityInHierarchy) {
    Node* parent = world.Root().CreateChild("parent");
    Node* n = parent->CreateChild("n");
    auto* r = n->AddComponent<Recorder>(journal, "a");
    journal.clear();
    parent->SetActive(false);
    n->SetActive(false);  // already inactive in the hierarchy: no second OnDisable
    // The parent is on again, but n's own flag is still off, so OnEnable comes only with the next
    // line.
    parent->SetActive(true);
    n->SetActive(true);
    // Switching the component itself on an active node gives the same pair of hooks, the second
    // one in the journal.
    r->SetEnabled(false);
    r->SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

TEST_F(ComponentLifecycle, FrameRunsUpdateThenLateUpdateInTreeOrder) {
    Node* first = world.Root().CreateChild("first");
    first->AddComponent<Recorder>(journal, "1");
    first->CreateChild("nested")->AddComponent<Recorder>(journal, "2");
    world.Root().CreateChild("second")->AddComponent<Recorder>(journal, "3");
    journal.clear();
    world.Frame(0.1f);
    // Update finishes the whole tree before LateUpdate starts. Each pass goes depth first: a node,
    // its children, then its next sibling.
    EXPECT_EQ(journal,
              (Journal{"1:Update", "2:Update", "3:Update", "1:LateUpdate", "2:LateUpdate", "3:LateUpdate"}));
}

TEST_F(ComponentLifecycle, DestroyDisablesAtOnceAndDestroysAtTheEndOfTheFrame) {
    Node* n = world.Root().CreateChild("n");
    n->AddComponent<Recorder>(journal, "parent");
    n->CreateChild("child")->AddComponent<Recorder>(journal, "child");
    engine::NodeHandle h = n->Handle();
    journal.clear();
    n->Destroy();
    // The handle goes dead and the parent drops the node during the call, although OnDestroy is
    // still to come.
    EXPECT_FALSE(h.Alive());
    EXPECT_EQ(world.Root().ChildCount(), 0u);
    EXPECT_EQ(journal, (Journal{"parent:OnDisable", "child:OnDisable"}));
    world.Frame(0.1f);  // no Update for destroyed nodes; OnDestroy children first
    EXPECT_EQ(journal,
              (Journal{"parent:OnDisable", "child:OnDisable", "child:OnDestroy", "parent:OnDestroy"}));
}

TEST(ComponentTeardown, WorldTeardownDisablesEverythingBeforeDestroyingAnything) {
    Journal journal;
    {
        // Both live only inside this block, so the closing brace destroys the world with no frame
        // run, and its destructor has to deliver both stages by itself.
        engine::Loom loom;
        engine::World world(loom);
        Node* p = world.Root().CreateChild("p");
        p->AddComponent<Recorder>(journal, "parent");
        p->CreateChild("c")->AddComponent<Recorder>(journal, "child");
        journal.clear();
    }
    // The whole tree is turned off, parent first, before the first OnDestroy, which then goes from
    // the child up.
    EXPECT_EQ(journal,
              (Journal{"parent:OnDisable", "child:OnDisable", "child:OnDestroy", "parent:OnDestroy"}));
}

TEST_F(ComponentLifecycle, NeverAwokenComponentGetsNoOnDestroy) {
    Node* n = world.Root().CreateChild("n");
    // The node must be off before the component is added. In the other order Awake and OnEnable
    // would run at once, and the later destruction would be noted as well.
    n->SetActive(false);
    n->AddComponent<Recorder>(journal, "a");
    n->Destroy();
    world.Frame(0.1f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ComponentLifecycle, DestroyComponentLeavesTheNode) {
    Node* n = world.Root().CreateChild("n");
    auto* r = n->AddComponent<Recorder>(journal, "a");
    journal.clear();
    n->DestroyComponent(r);
    // Lookup stops finding the component before a frame has run, while the node stays usable.
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    world.Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(n->ComponentCount(), 0u);
}

// Destroys another node from its Update: that node must get no Update in the same frame.
class Killer : public engine::Component {
  public:
    // The pointer is not cleared after use, so the victim has to exist at each Update; the test
    // below runs a single frame.
    explicit Killer(Node* victim) : victim_(victim) {}

  protected:
    void Update() override { victim_->Destroy(); }

  private:
    Node* victim_;
};

TEST_F(ComponentLifecycle, NodeDestroyedEarlierInTheFrameGetsNoUpdate) {
    Node* victim = world.Root().CreateChild("victim");
    Node* killer = world.Root().CreateChild("killer");
    victim->AddComponent<Recorder>(journal, "v");
    killer->AddComponent<Killer>(victim);
    // Updates follow sibling order and the victim was created first. Without this move it would be
    // updated before the killer and note v:Update.
    killer->SetAsFirstSibling();
    journal.clear();
    world.Frame(0.1f);
    // OnDisable is noted from inside the killer's Update, and OnDestroy at the end of that same
    // frame.
    EXPECT_EQ(journal, (Journal{"v:OnDisable", "v:OnDestroy"}));
}

TEST_F(ComponentLifecycle, GetComponentInChildrenSearchesSelfThenActiveSubtree) {
    Node* top = world.Root().CreateChild("top");
    Node* off = top->CreateChild("off");
    auto* hidden = off->AddComponent<Recorder>(journal, "h");
    off->SetActive(false);
    auto* shown = top->CreateChild("on")->AddComponent<Recorder>(journal, "s");
    // The inactive child comes first among the children, so the default search has to pass over it
    // to reach the second one. With true it takes part, and the earlier match wins. Plain
    // GetComponent looks at the node alone.
    EXPECT_EQ(top->GetComponentInChildren<Recorder>(), shown);
    EXPECT_EQ(top->GetComponentInChildren<Recorder>(true), hidden);
    EXPECT_EQ(top->GetComponent<Recorder>(), nullptr);
}

}  // namespace

// Notes its OnDisable and then runs an action, as game code reacting to it would.
class DisableHook : public engine::Component {
  public:
    DisableHook(Journal& journal, std::string tag, std::function<void()> then)
        : journal_(journal), tag_(std::move(tag)), then_(std::move(then)) {}

  protected:
    void OnDisable() override {
        // Noted before the action runs, so whatever hooks the action sets off stand after this one
        // in the journal.
        journal_.push_back(tag_ + ":OnDisable");
        // A hook built with nullptr only takes notes; calling an empty std::function would throw.
        if (then_) then_();
    }

  private:
    Journal& journal_;
    std::string tag_;
    std::function<void()> then_;
};

// A hook run while a subtree turns off may destroy a sibling still to come, add one, and turn
// off a large subtree elsewhere (which walks its own children meanwhile): the siblings that
// were there and are still there turn off once each, in order, inside a world or outside one.
TEST(ComponentActivity, HooksThatChangeTheTreeMidFlipLeaveTheRestOfTheWalkIntact) {
    constexpr int kWide = 40;
    for (const bool inWorld : {true, false}) {
        SCOPED_TRACE(inWorld ? "in a world" : "outside a world");
        Journal journal;
        engine::Loom loom;
        engine::World world{loom};
        Node loose("loose");
        // A node built on its own is a root without a world. The steps below and the expected
        // journal are the same for both passes.
        Node& root = inWorld ? world.Root() : loose;
        Node* parent = root.CreateChild("parent");
        Node* other = root.CreateChild("other");
        for (int i = 0; i < kWide; ++i)
            other->CreateChild("w")->AddComponent<DisableHook>(
                journal, std::string("w").append(std::to_string(i)), nullptr);
        Node* a = parent->CreateChild("a");
        Node* b = parent->CreateChild("b");
        Node* d = parent->CreateChild("d");
        b->AddComponent<DisableHook>(journal, "b", nullptr);
        d->AddComponent<DisableHook>(journal, "d", nullptr);
        // Runs while the walk over parent's children is at a, with b and d still to come. Here b
        // turns off because it is destroyed, late joins a parent that is already off, and other
        // sends out its forty hooks from a walk nested in the first.
        a->AddComponent<DisableHook>(journal, "a", [&] {
            b->Destroy();
            parent->CreateChild("late")->AddComponent<DisableHook>(journal, "late", nullptr);
            other->SetActive(false);
        });
        journal.clear();
        parent->SetActive(false);
        // After a come b and then w0 to w39, all from inside a's hook; d is last, reached when the
        // outer walk goes on. The walk must not turn b off a second time, and late is absent
        // because it was never active.
        Journal expected{"a:OnDisable", "b:OnDisable"};
        for (int i = 0; i < kWide; ++i)
            expected.push_back(std::string("w").append(std::to_string(i)).append(":OnDisable"));
        expected.push_back("d:OnDisable");
        EXPECT_EQ(journal, expected);
        EXPECT_FALSE(d->ActiveInHierarchy());
        EXPECT_FALSE(parent->FindDescendant("late", true)->ActiveInHierarchy());
        // A later flip under the same root must still reach its component once the nested walks
        // are over.
        root.CreateChild("after")->AddComponent<DisableHook>(journal, "after", nullptr);
        root.Find("after")->SetActive(false);
        EXPECT_EQ(journal.back(), "after:OnDisable");
    }
}

// Pointer roles and hit filters recorded at attach, against what a cast of each finds: a
// public base counts wherever it sits in the hierarchy, a private one does not.
namespace roles {

class Tap : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
  public:
    void OnPointerDown(const engine::PointerEvent&) override {}
    void OnPointerUp(const engine::PointerEvent&) override {}
};
// Takes the down and up roles from Tap, one level up, and adds only the drag role itself.
class DragTap : public Tap, public engine::IDragHandler {
  public:
    void OnDrag(const engine::PointerEvent&) override {}
};
// The handler is a private base, which dynamic_cast from a Component pointer does not reach, so
// the expected role is none even though the hook is overridden.
class Hidden : public engine::Component, private engine::IPointerEnterHandler {
    void OnPointerEnter(const engine::PointerEvent&) override {}
};
// With a virtual base the place of the filter inside the object depends on the complete type, so
// it can differ between Mask alone and Mask within ClickMask.
class Mask : public engine::Component, public virtual engine::IHitFilter {
  public:
    bool AcceptsHit(engine::Vec2) const override { return true; }
};
class ClickMask : public Mask, public engine::IPointerClickHandler {
  public:
    void OnPointerClick(const engine::PointerEvent&) override {}
};

// The list argument is there only so that H can be deduced. The fold joins the role of each
// interface the cast finds; it needs at least one type, as a fold over | has no value for an empty
// pack.
template <class... H>
std::uint8_t RolesByCast(engine::Component* c, engine::HandlerList<H...>) {
    return static_cast<std::uint8_t>(((dynamic_cast<H*>(c) ? engine::kPointerRole<H> : 0) | ...));
}

template <class T>
void ExpectRolesOfACast(Node& node, std::uint8_t expected) {
    SCOPED_TRACE(typeid(T).name());
    T* c = node.AddComponent<T>();
    // The recorded roles are compared with the casts and then with a value written out by the
    // test, so a mistake shared by the recording and the casts would still show.
    EXPECT_EQ(c->PointerRoles(), RolesByCast(c, engine::PointerHandlers{}));
    EXPECT_EQ(c->PointerRoles(), expected);
}

}  // namespace roles

TEST(ComponentRoles, AttachRecordsTheHandlersACastFindsAndCountsFilters) {
    using namespace roles;
    using engine::kPointerRole;
    Node tap("tap"), masks("masks"), plain("plain");
    ExpectRolesOfACast<Tap>(
        tap, kPointerRole<engine::IPointerDownHandler> | kPointerRole<engine::IPointerUpHandler>);
    ExpectRolesOfACast<DragTap>(tap, kPointerRole<engine::IPointerDownHandler> |
                                         kPointerRole<engine::IPointerUpHandler> |
                                         kPointerRole<engine::IDragHandler>);
    ExpectRolesOfACast<Hidden>(plain, 0);
    ExpectRolesOfACast<engine::Component>(plain, 0);
    EXPECT_FALSE(tap.HasHitFilters());
    EXPECT_FALSE(plain.HasHitFilters());

    // Being a hit filter is no pointer role, so 0 is expected here, yet the node counts the
    // component as a filter.
    ExpectRolesOfACast<Mask>(masks, 0);
    ExpectRolesOfACast<ClickMask>(masks, kPointerRole<engine::IPointerClickHandler>);
    EXPECT_TRUE(masks.HasHitFilters());
    // Outside a world a destroyed component goes at once; the node keeps a filter while one is left.
    masks.DestroyComponent(masks.ComponentAt(0));
    EXPECT_TRUE(masks.HasHitFilters());
    // With Mask gone, ClickMask has moved to index 0, so the same call now removes the last
    // filter.
    masks.DestroyComponent(masks.ComponentAt(0));
    EXPECT_FALSE(masks.HasHitFilters());
}
