/*
 * Moves a content node within a viewport node by dragging, then lets it coast or spring back. Drag
 * events move the content at once and add up the distance; LateUpdate turns that sum into a
 * velocity while the drag lasts, and afterwards coasts with it or pulls the content back inside
 * the edges. Distances and speeds are in the viewport's local space, and MoveContent converts them
 * to the space of the content's parent.
 */
#include "engine/gfx/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/gfx/RectMask.h"

namespace engine {
namespace {

constexpr float kSpringTime = 0.1f;  // seconds to cover most of the way back
constexpr float kStopSpeed = 1.0f;

}  // namespace

void ScrollView::SetContent(Node* content) {
    content_ = content ? content->Handle() : NodeHandle();
}

void ScrollView::SetDirections(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void ScrollView::SetInertia(bool on, float decelerationRate) {
    inertia_ = on;
    deceleration_ = std::clamp(decelerationRate, 0.0f, 1.0f);
}

void ScrollView::Awake() {
    GetNode()->SetRaycastTarget(true);
    if (!GetNode()->GetComponent<RectMask>()) GetNode()->AddComponent<RectMask>();
}

// Takes all four corners through world space, so scaled or rotated content gives its bounding box;
// no content gives an empty rectangle.
Rect ScrollView::ContentBounds() const {
    Node* content = content_.Get();
    if (!content) return {};
    const Rect r = content->LocalRect();
    const Node& view = *GetNode();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 corner :
         {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        Vec2 p = view.InverseTransformPoint(content->TransformPoint(corner));
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Y points up, so the top edge is y + h. With a viewport spanning 0 to 400 and content 1000 high
// whose top is at 350, the result is +50 in y. A locked axis stays 0.
Vec2 ScrollView::Overshoot(const Rect& c) const {
    const Rect v = GetNode()->LocalRect();
    Vec2 o;
    if (horizontal_) {
        if (c.w <= v.w || c.x > v.x) {
            o.x = v.x - c.x;  // narrower content sticks to the left edge
        } else if (c.x + c.w < v.x + v.w) {
            o.x = v.x + v.w - (c.x + c.w);
        }
    }
    if (vertical_) {
        const float cTop = c.y + c.h, vTop = v.y + v.h;
        if (c.h <= v.h || cTop < vTop) {
            o.y = vTop - cTop;  // shorter content sticks to the top edge
        } else if (c.y > v.y) {
            o.y = v.y - c.y;
        }
    }
    return o;
}

void ScrollView::MoveContent(Vec2 delta) {
    Node* content = content_.Get();
    if (!content || (delta.x == 0 && delta.y == 0)) return;
    Node* parent = content->Parent();
    const Node& view = *GetNode();
    // The same displacement expressed in the content's parent space.
    Vec2 a = parent->InverseTransformPoint(view.TransformPoint({0, 0}));
    Vec2 b = parent->InverseTransformPoint(view.TransformPoint(delta));
    content->SetLocalPosition(content->LocalPosition() + (b - a));
}

// An axis with nothing to scroll reports left or top. For content 1000 high in a view of 400, a
// top edge 150 above the view's gives 1 - 150 / 600 = 0.75.
Vec2 ScrollView::NormalizedPosition() const {
    const Rect c = ContentBounds(), v = GetNode()->LocalRect();
    Vec2 n{0, 1};
    if (c.w > v.w) n.x = std::clamp((v.x - c.x) / (c.w - v.w), 0.0f, 1.0f);
    if (c.h > v.h) n.y = std::clamp(1 - ((c.y + c.h) - (v.y + v.h)) / (c.h - v.h), 0.0f, 1.0f);
    return n;
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
    const Rect c = ContentBounds(), v = GetNode()->LocalRect();
    Vec2 delta;
    if (horizontal_ && c.w > v.w) delta.x = (v.x - std::clamp(n.x, 0.0f, 1.0f) * (c.w - v.w)) - c.x;
    if (vertical_ && c.h > v.h) {
        const float top = (v.y + v.h) + (1 - std::clamp(n.y, 0.0f, 1.0f)) * (c.h - v.h);
        delta.y = top - (c.y + c.h);
    }
    velocity_ = {};
    MoveContent(delta);
}

void ScrollView::OnPointerDown(const PointerEvent&) {
    velocity_ = {};
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const Node& view = *GetNode();
    Vec2 delta =
        view.InverseTransformPoint(event.position) - view.InverseTransformPoint(event.position - event.delta);
    if (!horizontal_) delta.x = 0;
    if (!vertical_) delta.y = 0;
    if (elastic_) {
        // Past an edge the content follows at half the finger's speed.
        const Vec2 o = Overshoot(ContentBounds());
        // The overshoot points back towards the edge, so a delta of the opposite sign pulls
        // further out and is halved; a drag back in keeps full speed.
        if (o.x != 0 && (o.x > 0) != (delta.x > 0)) delta.x *= 0.5f;
        if (o.y != 0 && (o.y > 0) != (delta.y > 0)) delta.y *= 0.5f;
    }
    MoveContent(delta);
    if (!elastic_) MoveContent(Overshoot(ContentBounds()));
    frameDrag_ += delta;
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollView::LateUpdate() {
    const float dt = GetWorld()->GetClock().UnscaledDeltaTime();
    if (dragging_) {
        // Averaging with the last velocity evens out single frames, and a finger held still halves
        // it each frame, so a pause before release leaves little coasting.
        if (dt > 0) velocity_ = Vec2::Lerp(velocity_, frameDrag_ / dt, 0.5f);
    } else {
        Vec2 o = Overshoot(ContentBounds());
        Vec2 step;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& s = axis == 0 ? step.x : step.y;
            const float over = axis == 0 ? o.x : o.y;
            if (over != 0 && elastic_) {
                // A gap of 100 closes by about 63 in a 0.1 s frame, and even a very long frame
                // can't carry the content past the edge.
                s = over * (1 - std::exp(-dt / kSpringTime));
                if (std::abs(over - s) < 0.5f) s = over;
                v = 0;
            } else if (inertia_) {
                // The rate is the share of speed kept per second: at 0.135 a speed of 1000 falls
                // to 135 after one second, whatever the frame rate.
                v *= std::pow(deceleration_, dt);
                if (std::abs(v) < kStopSpeed) v = 0;
                s = v * dt;
            } else {
                v = 0;
            }
        }
        MoveContent(step);
        if (!elastic_) MoveContent(Overshoot(ContentBounds()));
    }
    frameDrag_ = {};
    const Rect bounds = ContentBounds();
    if (bounds != lastBounds_) {
        // Stored before the callback, so content moved by the callback is reported at the next
        // LateUpdate.
        lastBounds_ = bounds;
        if (onChanged_) onChanged_(NormalizedPosition());
    }
}

}  // namespace engine
