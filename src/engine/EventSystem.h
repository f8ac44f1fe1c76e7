#pragma once
// Pointer events in world coordinates (y up, the root's origin at the screen centre).
// The app converts window pixels and feeds samples; the World processes them in its
// pointer phase, in the order they came.
//
//   events.PointerDown(0, engine::PointerKind::Touch, {x, y});
//   events.PointerMove(0, {x2, y2});
//   events.PointerUp(0, {x2, y2});
//
// Hit test: the topmost node (later children on top of earlier ones and of their parent)
// that is active, is a raycast target and contains the point in its rotated, scaled
// rectangle, skipping subtrees whose IHitFilter refuses the point (masks). Each event
// goes to the nearest ancestor-or-self of the hit node with an enabled component
// handling it.
//   - Press: enter (if the pointer was not already over that node), then down.
//   - Move while pressed: the path since the previous sample is walked in small steps, so
//     every node crossed gets its exit and enter in order; then drag (begin-drag once the
//     pointer has moved DragThreshold() from the press).
//   - Release: up to the node that got the press, wherever the pointer is; click when the
//     release is over that same node and no drag went elsewhere; end-drag; then exit to
//     the node under the pointer (a lifted finger leaves it).
//   - Mouse and touch behave alike (the mouse is a finger): no hover; moves without a
//     press do nothing.
// Enter/exit go to every ancestor-or-self that handles either of them, nearest first, as
// a finger entering a block is also inside the area around it: a press on a block enters
// the block and then its handling ancestors. Moving between two children of one such node
// sends that node nothing.
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/HitTest.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/PointerHandlers.h"

namespace engine {

class EventSystem {
  public:
    explicit EventSystem(Node& root);

    void PointerDown(int pointerId, PointerKind kind, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    // Ends every press as a release at its last position (focus loss, app pause).
    void CancelAll();

    // Processes queued samples in order; the World calls it once per frame.
    void Process();

    // Topmost hit node at a world point, or null.
    Node* Raycast(Vec2 position) const;
    bool IsPressed(int pointerId) const;
    Node* PressedNode(int pointerId) const;
    Node* HoveredNode(int pointerId) const;

    // Longest step of the interpolated path (world units); keep it below the smallest target.
    float InterpolationStep() const { return step_; }
    void SetInterpolationStep(float step);
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float distance) { dragThreshold_ = distance; }

    // Off: while one finger is down, every other finger is ignored until it lifts.
    bool MultiTouch() const { return multiTouch_; }
    void SetMultiTouch(bool on) { multiTouch_ = on; }

  private:
    enum class SampleType { Down, Move, Up, Cancel };
    struct Sample {
        SampleType type;
        int pointerId;
        PointerKind kind;
        Vec2 position;
    };
    struct Pointer {
        PointerKind kind = PointerKind::Touch;
        bool down = false;
        Vec2 position;
        Vec2 pressPosition;
        NodeHandle hovered;               // hit node currently entered
        std::vector<NodeHandle> entered;  // enter/exit handlers it is inside, nearest first
        NodeHandle pressed;               // where the down went
        NodeHandle clickTarget;           // click handler at the press
        NodeHandle dragTarget;
        bool dragging = false;
        bool clickEligible = false;
    };

    bool SkipsSecondFinger(const Sample& sample);
    void HandleDown(const Sample& sample);
    void HandleMove(const Sample& sample);
    void HandleUp(int pointerId, Vec2 position);
    // Walks the path to `position` (enter/exit on the way), then drags.
    void MoveTo(Pointer& pointer, int pointerId, Vec2 position);
    // The pointer is at position, over hit: enter and exit as it changed.
    void HoverTo(Pointer& pointer, int pointerId, Vec2 position, Node* hit);
    PointerEvent MakeEvent(const Pointer& pointer, int pointerId, Vec2 position, Vec2 delta) const;

    Node& root_;
    std::deque<Sample> queue_;
    std::unordered_map<int, Pointer> pointers_;
    float step_ = 4.0f;
    float dragThreshold_ = 10.0f;
    bool multiTouch_ = true;
    std::unordered_set<int> ignored_;  // fingers that came down while another was down
    PathHits path_;                    // kept, with its buffers, from move to move
    // The enter/exit handlers around chainOf_, nearest first, as they stood at these versions.
    std::vector<Node*> chainScratch_;
    Node* chainOf_ = nullptr;
    std::uint64_t chainTree_ = 0;
    std::uint64_t chainLive_ = 0;
};

}  // namespace engine
