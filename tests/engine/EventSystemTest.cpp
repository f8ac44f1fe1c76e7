/*
 * Pointer samples go in through PointerDown, PointerMove and PointerUp, wait in the event system,
 * and reach the handlers when World::Frame runs. The handlers append "name:Event" lines to one
 * shared journal, and most tests compare that journal, order included, with the sequence they
 * expect. A few tests skip the samples and ask Raycast directly, which answers for the tree as it
 * stands without needing a frame. Blocks are centred on their position, so a 100-unit block at x =
 * 100 covers 50 to 150, and the coordinates in the tests rest on this.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/World.h"

namespace {

using engine::Node;
using engine::PointerEvent;
using engine::PointerKind;
using engine::Vec2;
using Journal = std::vector<std::string>;

// Appends instead of operator+: GCC 12 reports a false -Wrestrict on "x" + std::string.
std::string Join(std::string head, const std::string& tail) {
    return head.append(tail);
}
std::string Named(const char* prefix, int i) {
    // The prefix becomes a std::string on the way into Join, so Named("B", 3) gives "B3".
    return Join(prefix, std::to_string(i));
}

// A block: enter, exit, down, up and click, each noted as "name:Event".
class Probe : public engine::Component,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler {
  public:
    // The journal is held by reference and must outlive the component.
    explicit Probe(Journal& journal) : journal_(journal) {}
    void OnPointerEnter(const PointerEvent&) override { Note("Enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("Exit"); }
    void OnPointerDown(const PointerEvent&) override { Note("Down"); }
    void OnPointerUp(const PointerEvent&) override { Note("Up"); }
    void OnPointerClick(const PointerEvent&) override { Note("Click"); }

  protected:
    // The name is read when the event arrives and the inner Join adds the colon, so node "A" with
    // "Enter" gives "A:Enter".
    void Note(const char* what) { journal_.push_back(Join(GetNode()->Name(), Join(":", what))); }
    Journal& journal_;
};

// A scroll area: drag events only.
class Dragger : public engine::Component,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
  public:
    explicit Dragger(Journal& journal) : journal_(journal) {}
    void OnBeginDrag(const PointerEvent&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEvent& e) override {
        Note("Drag");
        // Overwritten by each drag event, so it holds the latest step and not the distance since
        // the press.
        lastDelta = e.delta;
    }
    void OnEndDrag(const PointerEvent&) override { Note("EndDrag"); }
    Vec2 lastDelta;

  private:
    void Note(const char* what) { journal_.push_back(Join(GetNode()->Name(), Join(":", what))); }
    Journal& journal_;
};

// Clips hits on its subtree to its node's rectangle, as a scroll view's mask does.
class Clip : public engine::Component, public engine::IHitFilter {
  public:
    // The point is tested against the clipping node's own rectangle, not that of the child under
    // it. A refusal therefore takes the whole subtree out of the hit test, as the scrolled row in
    // the mask test shows.
    bool AcceptsHit(Vec2 world) const override { return GetNode()->ContainsWorldPoint(world); }
};

// Builds blocks in a fresh world for each test. Members are destroyed in reverse order, so the
// world and its components go before the loom and the journal they refer to; keep the journal and
// loom declared above the world.
class EventSystemTest : public ::testing::Test {
  protected:
    // The position is relative to the parent, or to the root when none is given. The block can be
    // hit but handles nothing itself, so its events go to an ancestor with a handler, if there is
    // one.
    Node* Block(const std::string& name, Vec2 at, Vec2 size = {100, 100}, Node* parent = nullptr) {
        Node* n = (parent ? parent : &world.Root())->CreateChild(name);
        n->SetLocalPosition(at);
        n->SetSize(size);
        n->SetRaycastTarget(true);
        return n;
    }
    Node* ProbeBlock(const std::string& name, Vec2 at, Vec2 size = {100, 100}, Node* parent = nullptr) {
        Node* n = Block(name, at, size, parent);
        n->AddComponent<Probe>(journal);
        return n;
    }
    // Queues one sample and runs one frame, so its events are in the journal on return. Tests that
    // need several samples in one frame call the event system directly.
    void Down(Vec2 p, int id = 0, PointerKind kind = PointerKind::Touch) {
        events.PointerDown(id, kind, p);
        world.Frame(kFrame);
    }
    void Move(Vec2 p, int id = 0) {
        events.PointerMove(id, p);
        world.Frame(kFrame);
    }
    void Up(Vec2 p, int id = 0) {
        events.PointerUp(id, p);
        world.Frame(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Journal journal;
    engine::Loom loom;
    engine::World world{loom};
    // Refers into world, so it has to be declared after it.
    engine::EventSystem& events = world.Events();
};

// The release is about 2.8 units from the press and still on A, so it counts as a click. Exit
// comes last because a lifted pointer hovers over nothing.
TEST_F(EventSystemTest, TapEntersBeforeDownAndLeavesAfterUpAndClick) {
    ProbeBlock("A", {0, 0});
    Down({10, 10});
    EXPECT_EQ(journal, (Journal{"A:Enter", "A:Down"}));
    Up({12, 8});
    EXPECT_EQ(journal, (Journal{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
}

// A covers x from -50 to 50 and B from 50 to 150. The release over B still sends Up to A, but no
// Click since the pointer is not on A; the closing Exit goes to B, where the pointer was.
TEST_F(EventSystemTest, UpGoesToThePressedNodeWhereverThePointerIs) {
    ProbeBlock("A", {0, 0});
    ProbeBlock("B", {100, 0});
    Down({0, 0});
    Move({100, 0});
    Up({100, 0});
    EXPECT_EQ(journal, (Journal{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}));
}

// Leaving A does not cost it the click as long as the release is back on it. No node here handles
// drags, so the 100-unit moves start none.
TEST_F(EventSystemTest, ReleaseBackOnThePressedNodeClicks) {
    ProbeBlock("A", {0, 0});
    ProbeBlock("B", {100, 0});
    Down({0, 0});
    Move({100, 0});
    Move({0, 0});
    Up({0, 0});
    EXPECT_EQ(journal, (Journal{"A:Enter", "A:Down", "A:Exit", "B:Enter", "B:Exit", "A:Enter", "A:Up",
                                "A:Click", "A:Exit"}));
}

TEST_F(EventSystemTest, OneFastSwipeEntersEveryNodeCrossedInOrder) {
    for (int i = 0; i < 5; ++i) ProbeBlock(Named("B", i), {i * 100.0f, 0});
    Down({0, 0});
    // Drops the Enter and Down of the press, leaving what the single move causes.
    journal.clear();
    Move({400, 0});  // one sample across all five
    // B4 gets no Exit because the pointer is still held on it.
    EXPECT_EQ(journal, (Journal{"B0:Exit", "B1:Enter", "B1:Exit", "B2:Enter", "B2:Exit", "B3:Enter",
                                "B3:Exit", "B4:Enter"}));
}

TEST_F(EventSystemTest, SwipeCatchesTargetsSmallerThanTheSampleGap) {
    // Thin 6-unit targets with 6-unit gaps, crossed by one 120-unit move.
    for (int i = 0; i < 10; ++i) ProbeBlock(Named("T", i), {i * 12.0f, 0}, {6, 50});
    // Starts left of T0, which covers -3 to 3, so the press itself adds nothing to the journal.
    Down({-30, 0});  // nothing under the press
    // Ends beyond T9, which covers 105 to 111, so the last target is left again and the expected
    // list can pair an Enter with an Exit throughout.
    Move({120, 0});
    Journal expected;
    for (int i = 0; i < 10; ++i) {
        expected.push_back(Join(Named("T", i), ":Enter"));
        expected.push_back(Join(Named("T", i), ":Exit"));
    }
    EXPECT_EQ(journal, expected);
}

TEST_F(EventSystemTest, SlantedSwipeEntersTheCellsOnTheStraightPath) {
    // 3x3 board of 100-unit cells named row+column; the line y = 0.6x from cell 00 to cell 12
    // crosses into 01 at x = 50, 11 at y = 50 and 12 at x = 150.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            ProbeBlock(Join(std::to_string(r), std::to_string(c)), {c * 100.0f, r * 100.0f});
    Down({0, 0});
    Move({200, 120});
    Journal entered;
    // The Exits are dropped, as the order of entry alone gives the path.
    for (const auto& j : journal)
        if (j.ends_with(":Enter")) entered.push_back(j);
    EXPECT_EQ(entered, (Journal{"00:Enter", "01:Enter", "11:Enter", "12:Enter"}));
}

// A block that moves other nodes when the pointer enters it, as a board reacting to the
// stroke may: the rest of the same swipe must meet them where they now are.
class Mover : public Probe {
  public:
    // Keeps plain node pointers, so the listed nodes must still exist whenever this block is
    // entered. The positions are local to their parents.
    Mover(Journal& journal, std::vector<std::pair<Node*, Vec2>> moves)
        : Probe(journal), moves_(std::move(moves)) {}
    void OnPointerEnter(const PointerEvent& e) override {
        // Noted before the moves, so the journal shows this Enter ahead of anything they cause.
        Probe::OnPointerEnter(e);
        // The targets are absolute, so entering a second time puts the nodes in the same places
        // again.
        for (auto& [node, to] : moves_) node->SetLocalPosition(to);
    }

  private:
    std::vector<std::pair<Node*, Vec2>> moves_;
};

TEST_F(EventSystemTest, ANodeMovedByAHandlerMidSwipeIsMetWhereItNowIs) {
    // A row of blocks crossed by one move; entering B takes C off the path and brings the
    // far block F onto it, over D.
    ProbeBlock("A", {0, 0});
    // A plain Block, because Mover is itself a Probe; a second Probe would be another handler on
    // the same node.
    Node* b = Block("B", {100, 0});
    Node* c = ProbeBlock("C", {200, 0});
    ProbeBlock("D", {300, 0});
    Node* f = ProbeBlock("F", {0, 5000});
    b->AddComponent<Mover>(journal, std::vector<std::pair<Node*, Vec2>>{{c, {200, 5000}}, {f, {300, 0}}});
    Down({0, 0});
    journal.clear();
    Move({400, 0});
    // After B ends at x = 150 the path is empty until 250, since C is gone. F then covers 250 to
    // 350 and wins over D as the later sibling, and the move ends beyond it at 400, which gives F
    // its Exit.
    EXPECT_EQ(journal, (Journal{"A:Exit", "B:Enter", "B:Exit", "F:Enter", "F:Exit"}));
}

TEST_F(EventSystemTest, AHandlerThatAppearsAroundTheHoveredNodeIsEnteredAtTheNextMove) {
    // The pointer stays on A, inside "area"; between moves the handlers around A change.
    using Change = void (*)(Node & area, Node & a, Journal & journal);
    // The lambdas capture nothing, so they convert to the plain function pointer type and can sit
    // in the table of cases.
    const Change enable = [](Node& area, Node&, Journal&) { area.GetComponent<Probe>()->SetEnabled(true); };
    const Change add = [](Node& area, Node&, Journal& j) { area.AddComponent<Probe>(j); };
    const Change destroy = [](Node& area, Node&, Journal&) {
        area.DestroyComponent(area.GetComponent<Probe>());
    };
    const Change reparent = [](Node& area, Node& a, Journal&) {
        a.SetParent(area.Parent()->Find("other"), true);
    };
    // One change, or a row of changes, to the handlers around A, and what the journal must hold
    // after them. The off flag counts only when the area starts with a handler.
    struct Case {
        const char* name;
        bool areaHandler;             // area starts with a handler
        bool areaHandlerOff;          // ... disabled
        std::vector<Change> changes;  // a move after each
        Journal expected;
    };
    // In the third case the destroyed handler gets no Exit, and the one added later is entered as
    // a new one.
    const Case cases[] = {
        {"a handler enabled on its parent", true, true, {enable}, {"area:Enter"}},
        {"a handler added to its parent", false, false, {add}, {"area:Enter"}},
        {"its parent's handler destroyed, then another added", true, false, {destroy, add}, {"area:Enter"}},
        {"moved under a handling node", false, false, {reparent}, {"other:Enter"}},
    };
    for (const Case& c : cases) {
        Node* top = world.Root().CreateChild("top");
        Node* area = top->CreateChild("area");
        if (c.areaHandler) area->AddComponent<Probe>(journal)->SetEnabled(!c.areaHandlerOff);
        top->CreateChild("other")->AddComponent<Probe>(journal);
        Node* a = ProbeBlock("A", {0, 0}, {100, 100}, area);
        Down({0, 0});
        Move({10, 0});
        // The press and a first move have settled who is entered, so what follows comes from the
        // changes alone.
        journal.clear();
        float x = 10.0f;
        for (Change change : c.changes) {
            change(*area, *a, journal);
            // Steps of 10 units from x = 10, so even two changes end at 30, inside A's edge at 50.
            // The block under the pointer stays the same and an Enter can only come from the
            // changed handlers.
            Move({x += 10.0f, 0});
        }
        EXPECT_EQ(journal, c.expected) << c.name;
        // The cases share one world, so the pointer is lifted, the tree destroyed and the journal
        // emptied before the next case builds its own nodes.
        Up({x, 0});
        top->Destroy();
        world.Frame(kFrame);
        journal.clear();
    }
}

TEST_F(EventSystemTest, MouseIsAFingerNoHoverWithoutThePress) {
    ProbeBlock("A", {0, 0});
    ProbeBlock("B", {100, 0});
    // Pointer 0 has not been pressed yet, so both moves pass over A and B without a trace even
    // after the frame.
    events.PointerMove(0, {0, 0});
    events.PointerMove(0, {100, 0});
    world.Frame(kFrame);
    EXPECT_TRUE(journal.empty());
    Down({0, 0}, 0, PointerKind::Mouse);
    Move({100, 0});
    Up({100, 0});
    EXPECT_EQ(journal, (Journal{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}));
    journal.clear();
    Move({0, 0});  // button up again: no hover
    EXPECT_TRUE(journal.empty());
}

// Later siblings lie over earlier ones and children over their parent, but a child does not rise
// above its parent's later sibling. Child covers x from 30 to 50, where front, reaching to 50,
// hides it until it is switched off.
TEST_F(EventSystemTest, TopmostActiveRaycastTargetWins) {
    Node* back = Block("back", {0, 0}, {300, 300});
    Node* front = Block("front", {0, 0});
    Node* child = Block("child", {40, 0}, {20, 20}, back);  // drawn over its parent, under "front"
    EXPECT_EQ(events.Raycast({0, 0}), front);
    // Beyond front's edge at 50, within back's at 150.
    EXPECT_EQ(events.Raycast({100, 0}), back);
    front->SetActive(false);
    EXPECT_EQ(events.Raycast({40, 0}), child);
    // A node that is no target lets the point through to its parent.
    child->SetRaycastTarget(false);
    EXPECT_EQ(events.Raycast({40, 0}), back);
    front->SetActive(true);
    front->SetAsFirstSibling();  // now under "back"
    EXPECT_EQ(events.Raycast({0, 0}), back);
    EXPECT_EQ(events.Raycast({500, 0}), nullptr);
}

// View covers y from -100 to 100 and row from 70 to 170, so row sticks out over under, which
// starts at 100. At y = 90 the mask accepts the point and row is hit; at 150 it refuses, and the
// search goes on below view.
TEST_F(EventSystemTest, HitFilterLetsPointsOutsideAMaskFallThrough) {
    Node* under = Block("under", {0, 150}, {300, 100});
    Node* view = Block("view", {0, 0}, {200, 200});
    auto* clip = view->AddComponent<Clip>();
    Node* row = Block("row", {0, 120}, {200, 100}, view);  // half scrolled out at the top
    EXPECT_EQ(events.Raycast({0, 90}), row);
    EXPECT_EQ(events.Raycast({0, 150}), under);
    // A disabled filter no longer clips, so the part of row outside view can be hit. Destroying it
    // afterwards must leave that result unchanged.
    clip->SetEnabled(false);
    EXPECT_EQ(events.Raycast({0, 150}), row);
    view->DestroyComponent(clip);
    world.Frame(kFrame);
    EXPECT_EQ(events.Raycast({0, 150}), row);
}

TEST_F(EventSystemTest, HitTestUsesTheRotatedScaledRectangle) {
    Node* diamond = Block("diamond", {0, 0});
    diamond->SetLocalRotation(45.0f);
    EXPECT_EQ(events.Raycast({0, 65}), diamond);   // the tip reaches 70.7
    // This point is 63.6 from the centre along the diagonal, while the turned square's side is
    // only 50 away in that direction.
    EXPECT_EQ(events.Raycast({45, 45}), nullptr);  // inside the unrotated square's corner
    diamond->SetLocalRotation(0.0f);
    diamond->SetLocalScale({2.0f, 1.0f});
    EXPECT_EQ(events.Raycast({90, 0}), diamond);
    // Scaling widens x to 100 either side and leaves y at 50. The turned square would have held
    // this point, so the miss also shows that the rotation is gone.
    EXPECT_EQ(events.Raycast({0, 60}), nullptr);
}

// Press and release land on different cells, yet board gets a Click, because both cells lead to
// the same handling node.
TEST_F(EventSystemTest, EventsBubbleToTheNearestHandler) {
    Node* board = ProbeBlock("board", {0, 0}, {300, 100});
    Block("cellA", {-100, 0}, {100, 100}, board);  // no handlers of their own
    Block("cellB", {0, 0}, {100, 100}, board);
    Down({-100, 0});
    Move({0, 0});  // between two children of the same handler: nothing
    Up({0, 0});
    EXPECT_EQ(journal, (Journal{"board:Enter", "board:Down", "board:Up", "board:Click", "board:Exit"}));
}

// Enter and Exit go to each handling node from the hit one up to the root, while Down stops at the
// nearest, so area gets no Down. Frame lies between them and is passed over.
TEST_F(EventSystemTest, EnterAndExitReachEveryHandlingAncestorNearestFirst) {
    Node* area = ProbeBlock("area", {0, 0}, {600, 200});
    Node* frame = Block("frame", {0, 0}, {400, 100}, area);  // no handlers of its own
    ProbeBlock("A", {-100, 0}, {100, 100}, frame);
    ProbeBlock("B", {0, 0}, {100, 100}, frame);
    Down({-100, 0});  // a press without movement enters the block and the area around it
    EXPECT_EQ(journal, (Journal{"A:Enter", "area:Enter", "A:Down"}));
    journal.clear();
    Move({0, 0});  // still inside the area: only the blocks hear it
    EXPECT_EQ(journal, (Journal{"A:Exit", "B:Enter"}));
    journal.clear();
    // Frame ends at x = 200 and area at 300, so area itself is hit here.
    Move({250, 0});  // off the blocks, still on the area
    EXPECT_EQ(journal, (Journal{"B:Exit"}));
    journal.clear();
    Move({0, 0});
    Up({0, 0});
    // Up goes to A, where the press began. Neither block gets a Click, because the release is on
    // B.
    EXPECT_EQ(journal, (Journal{"B:Enter", "A:Up", "B:Exit", "area:Exit"}));
}

// With cell's handler off, cell is treated as a plain block and board becomes the nearest handler,
// for Enter as well as Down.
TEST_F(EventSystemTest, DisabledHandlersAreSkipped) {
    Node* board = ProbeBlock("board", {0, 0}, {300, 100});
    Node* cell = ProbeBlock("cell", {0, 0}, {100, 100}, board);
    cell->GetComponent<Probe>()->SetEnabled(false);
    Down({0, 0});
    EXPECT_EQ(journal, (Journal{"board:Enter", "board:Down"}));
}

// The press lands on button, and the drag goes to scroll, its nearest ancestor that handles drags.
// Button still gets its Up, but no Click once the drag has begun.
TEST_F(EventSystemTest, DragBeginsAfterTheThresholdAndTakesTheClickAway) {
    Node* scroll = Block("scroll", {0, 0}, {400, 400});
    auto* dragger = scroll->AddComponent<Dragger>(journal);
    ProbeBlock("button", {0, 0}, {100, 100}, scroll);
    Down({0, 0});
    Move({0, 5});  // under the threshold
    EXPECT_EQ(journal, (Journal{"button:Enter", "button:Down"}));
    // This one sample passes the threshold and yields both BeginDrag and the first Drag.
    Move({0, 30});
    Move({0, 40});
    // Measured from the previous sample, 40 - 30 = 10, and not from the press.
    EXPECT_EQ(dragger->lastDelta, (Vec2{0, 10}));
    Up({0, 40});
    EXPECT_EQ(journal, (Journal{"button:Enter", "button:Down", "scroll:BeginDrag", "scroll:Drag",
                                "scroll:Drag", "button:Up", "scroll:EndDrag", "button:Exit"}));
}

TEST_F(EventSystemTest, DestroyedPressedNodeGetsNothingMore) {
    Node* a = ProbeBlock("A", {0, 0});
    Down({0, 0});
    // The node goes while it is both pressed and hovered. It gets no Exit, Up or Click, and the
    // pointer must still come out released.
    a->Destroy();
    Move({10, 0});
    Up({10, 0});
    EXPECT_EQ(journal, (Journal{"A:Enter", "A:Down"}));
    EXPECT_FALSE(events.IsPressed(0));
}

TEST_F(EventSystemTest, PointersAreTrackedSeparately) {
    ProbeBlock("A", {0, 0});
    ProbeBlock("B", {300, 0});
    // Three samples of two pointers in one frame are handled in the order they were queued.
    // Releasing pointer 1 leaves the press of pointer 2 on B.
    events.PointerDown(1, PointerKind::Touch, {0, 0});
    events.PointerDown(2, PointerKind::Touch, {300, 0});
    events.PointerUp(1, {0, 0});
    world.Frame(kFrame);
    EXPECT_EQ(journal, (Journal{"A:Enter", "A:Down", "B:Enter", "B:Down", "A:Up", "A:Click", "A:Exit"}));
    EXPECT_TRUE(events.IsPressed(2));
    EXPECT_EQ(events.PressedNode(2)->Name(), "B");
}

// A cancelled press ends like a release where the pointer is: A gets Up, Click and Exit.
TEST_F(EventSystemTest, CancelAllReleasesEveryPress) {
    ProbeBlock("A", {0, 0});
    Down({0, 0});
    events.CancelAll();
    world.Frame(kFrame);
    EXPECT_EQ(journal, (Journal{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
    EXPECT_FALSE(events.IsPressed(0));
}

TEST_F(EventSystemTest, SamplesWaitForThePointerPhaseOfTheFrame) {
    ProbeBlock("A", {0, 0});
    events.PointerDown(0, PointerKind::Touch, {0, 0});
    EXPECT_TRUE(journal.empty());
    world.Frame(kFrame);
    // The two entries are Enter and Down, held back until the frame ran.
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
