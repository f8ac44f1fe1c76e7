/*
 * Turns queued pointer samples into handler calls on the node tree. The pointer calls and
 * CancelAll only append to queue_; Process drains it, passing each sample through the
 * second-finger filter and then to the press, move or release step. A press lives in pointers_
 * from HandleDown until HandleUp erases it, and its nodes are held there as handles, because
 * handlers may destroy them between samples. HoverTo sends the enters and exits along the way, and
 * HandleUp the last exits.
 */
#include "engine/EventSystem.h"

#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

bool IsLive(const Component& c) {
    return c.IsActiveAndEnabled();
}

// Asks by role bits alone, without the cast Send makes. Both use the same live-and-role test, so a
// node picked here has a component that Send will consider.
template <class H>
bool Handles(const Node& node) {
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* c = node.ComponentAt(i);
        if (IsLive(*c) && (c->PointerRoles() & kPointerRole<H>)) return true;
    }
    return false;
}

// Nearest ancestor-or-self with a live component implementing H.
template <class H>
Node* HandlerNode(Node* node) {
    for (; node; node = node->Parent()) {
        if (Handles<H>(*node)) return node;
    }
    return nullptr;
}

// Every ancestor-or-self handling enter or exit, nearest first.
void EnterExitChain(Node* node, std::vector<Node*>& chain) {
    chain.clear();
    for (; node; node = node->Parent()) {
        if (Handles<IPointerEnterHandler>(*node) || Handles<IPointerExitHandler>(*node))
            chain.push_back(node);
    }
}

// Order counts as well as membership. A handle whose node is gone yields null, which equals no
// node of a chain, so a dead entry makes HoverTo run in full.
bool SameNodes(const std::vector<NodeHandle>& handles, const std::vector<Node*>& nodes) {
    if (handles.size() != nodes.size()) return false;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (handles[i].Get() != nodes[i]) return false;
    }
    return true;
}

bool Holds(const std::vector<NodeHandle>& chain, Node* node) {
    for (const NodeHandle& h : chain) {
        if (h.Get() == node) return true;
    }
    return false;
}

// Every live component of the node implementing H gets the call, in component order.
template <class H, class Call>
void Send(Node* node, const Call& call) {
    if (!node) return;
    const NodeHandle alive = node->Handle();
    for (size_t i = 0; i < node->ComponentCount() && alive.Alive(); ++i) {
        Component* c = node->ComponentAt(i);
        // Asked again for each component, since an earlier handler on this node may have disabled
        // a later one.
        if (!IsLive(*c) || !(c->PointerRoles() & kPointerRole<H>)) continue;
        if (auto* h = dynamic_cast<H*>(c)) call(*h);
    }
}

}  // namespace

EventSystem::EventSystem(Node& root) : root_(root) {}

void EventSystem::PointerDown(int pointerId, PointerKind kind, Vec2 position) {
    queue_.push_back({SampleType::Down, pointerId, kind, position});
}

void EventSystem::PointerMove(int pointerId, Vec2 position) {
    // The kind is a filler: HandleMove does not read it, and events take theirs from the Down
    // sample.
    queue_.push_back({SampleType::Move, pointerId, PointerKind::Touch, position});
}

void EventSystem::PointerUp(int pointerId, Vec2 position) {
    queue_.push_back({SampleType::Up, pointerId, PointerKind::Touch, position});
}

void EventSystem::CancelAll() {
    queue_.push_back({SampleType::Cancel, 0, PointerKind::Touch, {}});
}

void EventSystem::SetInterpolationStep(float step) {
    // MoveTo divides by step_, so zero, negative, infinite and NaN values are dropped and the
    // previous step stays.
    if (std::isfinite(step) && step > 0.0f) step_ = step;
}

void EventSystem::Process() {
    while (!queue_.empty()) {
        // Copied and popped before dispatch, so a handler may queue further samples; the loop
        // reaches those in the same call.
        const Sample sample = queue_.front();
        queue_.pop_front();
        if (SkipsSecondFinger(sample)) continue;
        switch (sample.type) {
            case SampleType::Down:
                HandleDown(sample);
                break;
            case SampleType::Move:
                HandleMove(sample);
                break;
            case SampleType::Up:
                HandleUp(sample.pointerId, sample.position);
                break;
            case SampleType::Cancel: {
                // HandleUp erases from pointers_, so the pressed ids are gathered first rather
                // than released inside the iteration.
                std::vector<std::pair<int, Vec2>> pressed;
                for (const auto& [id, p] : pointers_) {
                    if (p.down) pressed.emplace_back(id, p.position);
                }
                for (const auto& [id, position] : pressed) HandleUp(id, position);
                break;
            }
        }
    }
}

// An ignored finger stays ignored until its own Up, even after the first one lifts. With
// multi-touch off: 0 down, 1 down (ignored), 0 up, 1 move (still dropped), 1 up (dropped, and 1 is
// forgotten); the next down of 1 counts. Cancel empties the set but is itself let through, so that
// Process can end the presses.
bool EventSystem::SkipsSecondFinger(const Sample& sample) {
    if (sample.type == SampleType::Cancel) {
        ignored_.clear();
        return false;
    }
    if (ignored_.count(sample.pointerId)) {
        if (sample.type == SampleType::Up) ignored_.erase(sample.pointerId);
        return true;
    }
    if (multiTouch_ || sample.type != SampleType::Down) return false;
    for (const auto& [id, p] : pointers_) {
        // A repeated Down of the pressed finger itself passes, so that HandleDown can release the
        // lost press.
        if (id != sample.pointerId && p.down) {
            ignored_.insert(sample.pointerId);
            return true;
        }
    }
    return false;
}

Node* EventSystem::Raycast(Vec2 position) const {
    return HitTest(root_, position);
}

bool EventSystem::IsPressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.down;
}

Node* EventSystem::PressedNode(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() ? it->second.pressed.Get() : nullptr;
}

Node* EventSystem::HoveredNode(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() ? it->second.hovered.Get() : nullptr;
}

PointerEvent EventSystem::MakeEvent(const Pointer& pointer, int pointerId, Vec2 position, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = pointerId;
    e.kind = pointer.kind;
    e.position = position;
    e.pressPosition = pointer.pressPosition;
    e.delta = delta;
    // Resolved at this moment: the enter events of a fresh press carry a null pressed, because
    // HandleDown fills it after HoverTo.
    e.pressed = pointer.pressed.Get();
    e.hovered = pointer.hovered.Get();
    return e;
}

void EventSystem::HoverTo(Pointer& pointer, int pointerId, Vec2 position, Node* hit) {
    // A swipe asks for the same node's handlers step after step.
    if (hit != chainOf_ || Node::TreeVersion() != chainTree_ || Component::LiveVersion() != chainLive_) {
        EnterExitChain(hit, chainScratch_);
        chainOf_ = hit;
        chainTree_ = Node::TreeVersion();
        chainLive_ = Component::LiveVersion();
    }
    // Over the same node inside the same handlers: nothing enters or leaves.
    if (pointer.hovered.Get() == hit && SameNodes(pointer.entered, chainScratch_)) return;
    // The pointer's state changes before any handler runs, so HoveredNode and the event name the
    // new node even during exit calls.
    pointer.hovered = hit ? hit->Handle() : NodeHandle{};
    std::vector<NodeHandle> chain;
    chain.reserve(chainScratch_.size());
    for (Node* n : chainScratch_) chain.push_back(n->Handle());
    // With previous {A, P} and chain {B, P}, A gets the exit, B the enter, and the shared ancestor
    // P neither.
    const std::vector<NodeHandle> previous = std::move(pointer.entered);
    pointer.entered = chain;
    const PointerEvent e = MakeEvent(pointer, pointerId, position, {});
    // Nodes the pointer stays inside (the common ancestors) hear nothing.
    for (const NodeHandle& left : previous) {
        if (Holds(chain, left.Get())) continue;
        Send<IPointerExitHandler>(left.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    // An exit handler may have destroyed an entered node; Send skips dead handles.
    for (const NodeHandle& reached : chain) {
        if (Holds(previous, reached.Get())) continue;
        Send<IPointerEnterHandler>(reached.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
}

void EventSystem::HandleDown(const Sample& sample) {
    auto existing = pointers_.find(sample.pointerId);
    if (existing != pointers_.end() && existing->second.down) {
        // A press without its release (a lost event): release it where it was.
        HandleUp(sample.pointerId, existing->second.position);
    }
    Pointer& p = pointers_[sample.pointerId];
    p = Pointer{};
    p.kind = sample.kind;
    p.down = true;
    p.position = sample.position;
    p.pressPosition = sample.position;
    HoverTo(p, sample.pointerId, sample.position, Raycast(sample.position));

    // Read back through the handle, not from the raycast: an enter handler may have destroyed the
    // node, and null then leaves the press without targets.
    Node* hit = p.hovered.Get();
    Node* clickTarget = HandlerNode<IPointerClickHandler>(hit);
    Node* pressTarget = HandlerNode<IPointerDownHandler>(hit);
    // A node that handles clicks but not downs still counts as pressed, so PressedNode reports it
    // and HandleUp offers it the release.
    if (!pressTarget) pressTarget = clickTarget;
    Node* dragTarget = HandlerNode<IDragHandler>(hit);
    p.pressed = pressTarget ? pressTarget->Handle() : NodeHandle{};
    p.clickTarget = clickTarget ? clickTarget->Handle() : NodeHandle{};
    p.dragTarget = dragTarget ? dragTarget->Handle() : NodeHandle{};
    p.clickEligible = true;
    const PointerEvent e = MakeEvent(p, sample.pointerId, sample.position, {});
    Send<IPointerDownHandler>(pressTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::HandleMove(const Sample& sample) {
    auto it = pointers_.find(sample.pointerId);
    // Without a press nothing hovers: the mouse behaves as a finger.
    if (it == pointers_.end() || !it->second.down) return;
    MoveTo(it->second, sample.pointerId, sample.position);
}

void EventSystem::MoveTo(Pointer& p, int pointerId, Vec2 position) {
    const Vec2 from = p.position;
    const float distance = Vec2::Distance(from, position);
    // An unmoved pointer sends no drag and no hover change; HandleUp relies on its own raycast in
    // that case.
    if (distance <= 0.0f) return;
    // Rounded up so that no step exceeds step_: 10 units at a step of 4 give 3 steps of about
    // 3.33.
    const int steps = std::max(1, static_cast<int>(std::ceil(distance / step_)));
    path_.Begin(root_, from, position, steps);
    // Steps are asked in rising order, since PathHits::At collects its targets again when they go
    // back. It also does so when a handler called here changes the tree.
    for (int k = 1; k <= steps; ++k) HoverTo(p, pointerId, path_.Point(k), path_.At(k));
    p.position = position;

    Node* dragTarget = p.dragTarget.Get();
    if (!dragTarget) return;
    const PointerEvent e = MakeEvent(p, pointerId, position, position - from);
    if (!p.dragging) {
        // Measured from the press, not the previous sample, so slow movement adds up: with a
        // threshold of 10, three moves of 4 in one direction start the drag on the third.
        if (Vec2::Distance(p.pressPosition, position) < dragThreshold_) return;
        p.dragging = true;
        // A drag taken over by another node (a scroll view under a button) is no click.
        if (dragTarget != p.clickTarget.Get()) p.clickEligible = false;
        Send<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    // The handle is resolved again because OnBeginDrag may have destroyed the node. The sample
    // that starts a drag thus delivers both calls with the same event, whose delta spans the whole
    // sample rather than one step.
    Send<IDragHandler>(p.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::HandleUp(int pointerId, Vec2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.down) return;
    Pointer& p = it->second;
    MoveTo(p, pointerId, position);

    // MoveTo does no hit test when the position is unchanged, so the node under the release is
    // looked up afresh.
    Node* hit = Raycast(position);
    p.hovered = hit ? hit->Handle() : NodeHandle{};
    const PointerEvent e = MakeEvent(p, pointerId, position, {});
    Send<IPointerUpHandler>(p.pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Resolved after the up handlers, and the raycast below is repeated for the same reason: they
    // may have removed or covered the node. Comparing handler nodes rather than hit nodes lets a
    // press on one child of a button and a release on another still click.
    Node* clickTarget = p.clickTarget.Get();
    if (p.clickEligible && clickTarget &&
        HandlerNode<IPointerClickHandler>(Raycast(position)) == clickTarget) {
        Send<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // Comes after the click, which a drag does not rule out when one node handles both.
    if (p.dragging) {
        Send<IEndDragHandler>(p.dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    // A lifted finger leaves whatever it was over, and every ancestor it was inside.
    const std::vector<NodeHandle> entered = std::move(p.entered);
    p.entered.clear();
    for (const NodeHandle& left : entered) {
        Send<IPointerExitHandler>(left.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    // Erased last, so IsPressed stays true for the handlers of the release; p is invalid from here
    // on.
    pointers_.erase(pointerId);
}

}  // namespace engine
