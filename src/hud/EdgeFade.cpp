#include "hud/EdgeFade.h"

#include <algorithm>

#include "engine/Node.h"

namespace ui {

namespace {

struct Span {
    float left, right;
};

// The horizontal extent of a node's rectangle in world space.
Span WorldSpan(const engine::Node& node) {
    const engine::Rect r = node.LocalRect();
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

float EdgeFade::Opacity(float inside, float width) {
    if (width <= 0) return 1;
    return std::clamp(2 * inside / width - 1, 0.0f, 1.0f);
}

void EdgeFade::LateUpdate() {
    if (!strip) return;
    const Span window = WorldSpan(*GetNode());
    for (size_t i = 0; i < strip->ChildCount(); ++i) {
        engine::Node* item = strip->Child(i);
        const Span span = WorldSpan(*item);
        const float inside =
            std::max(0.0f, std::min(span.right, window.right) - std::max(span.left, window.left));
        item->SetGroupAlpha(Opacity(inside, span.right - span.left));
    }
}

}  // namespace ui
