#pragma once
// Where things are drawn on the screen: a node's rectangle and a label's letters, in world
// coordinates (y up, origin at the screen centre).
#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/gfx/Text.h"

namespace flowtest {

inline engine::Rect WorldRect(const engine::Node& node, engine::Rect local) {
    const engine::Vec2 a = node.TransformPoint({local.x, local.y});
    const engine::Vec2 b = node.TransformPoint({local.x + local.w, local.y + local.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

inline engine::Rect WorldRect(const engine::Node& node) {
    return WorldRect(node, node.LocalRect());
}

// The box of a label's laid-out letters.
inline engine::Rect InkRect(engine::Node& label) {
    const engine::TextLayout& layout = label.GetComponent<engine::Text>()->Layout();
    const engine::Rect r = label.LocalRect();
    const float left = r.x + layout.left, top = r.y + r.h - layout.top;
    return WorldRect(label, {left, top - layout.height, layout.width, layout.height});
}

}  // namespace flowtest
