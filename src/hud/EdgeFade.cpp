/*
 * Fades the strip's items by how much of their width lies within the window. Each LateUpdate
 * compares the placements of window and items with those remembered, recomputes opacity only where
 * something changed, and applies it to every item.
 */
#include "hud/EdgeFade.h"

#include <algorithm>
#include <cstring>

#include "engine/Node.h"

namespace ui {

namespace {

struct Span {
    float left, right;
};

// The horizontal extent of a node's rectangle in world space.
Span WorldSpan(const engine::Node& node) {
    const engine::Rect r = node.LocalRect();
    // Starts inside out, so the first corner sets both ends. All four corners are tried because a
    // rotated or mirrored node can have any of them leftmost.
    Span span{1e30f, -1e30f};
    for (const engine::Vec2 corner : {engine::Vec2{r.x, r.y}, engine::Vec2{r.x + r.w, r.y},
                                      engine::Vec2{r.x, r.y + r.h}, engine::Vec2{r.x + r.w, r.y + r.h}}) {
        const float x = node.TransformPoint(corner).x;
        span.left = std::min(span.left, x);
        span.right = std::max(span.right, x);
    }
    return span;
}

}  // namespace

bool EdgeFade::Placement::operator==(const Placement& other) const {
    // memcmp would also compare padding bytes, whose values are unspecified.
    static_assert(sizeof(Placement) == sizeof(engine::Affine) + sizeof(engine::Rect), "no padding");
    return std::memcmp(this, &other, sizeof(Placement)) == 0;
}

EdgeFade::Placement EdgeFade::PlacementOf(const engine::Node& node) {
    return {node.WorldMatrix(), node.LocalRect()};
}

float EdgeFade::Opacity(float inside, float width) {
    if (width <= 0) return 1;
    // An item 100 wide is opaque with 100 inside, at 0.5 with 75, and invisible from 50 down.
    return std::clamp(2 * inside / width - 1, 0.0f, 1.0f);
}

void EdgeFade::LateUpdate() {
    if (!strip) return;
    const Placement window = PlacementOf(*GetNode());
    // Everything is worked out again when the window moved or the strip changed its items.
    const bool known = known_ && window == window_ && items_.size() == strip->ChildCount();
    window_ = window;
    known_ = true;
    items_.resize(strip->ChildCount());
    bool haveWindowSpan = false;
    Span windowSpan{};
    for (size_t i = 0; i < items_.size(); ++i) {
        engine::Node* item = strip->Child(i);
        Item& seen = items_[i];
        const Placement placement = PlacementOf(*item);
        if (!known || !(placement == seen.placement)) {
            // The window's span is worked out at most once a frame, and only if some item needs
            // it.
            if (!haveWindowSpan) {
                windowSpan = WorldSpan(*GetNode());
                haveWindowSpan = true;
            }
            const Span span = WorldSpan(*item);
            // An item wholly outside gives a negative overlap, taken as zero.
            const float inside =
                std::max(0.0f, std::min(span.right, windowSpan.right) - std::max(span.left, windowSpan.left));
            seen = {placement, Opacity(inside, span.right - span.left)};
        }
        // Set every frame, as anything else that set it is overruled.
        item->SetGroupAlpha(seen.opacity);
    }
}

}  // namespace ui
