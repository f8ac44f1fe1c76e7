/*
 * Turns a node's local rectangle into a screen-aligned clip in design pixels, and tests pointer
 * hits against that same clip so that drawing and input agree on what is visible.
 */
#include "engine/gfx/RectMask.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/gfx/Drawable.h"

namespace engine {

ClipRect RectMask::DesignClip() const {
    const Node& node = *GetNode();
    const Rect r = node.LocalRect();
    const Affine m = kWorldToDesign * node.WorldMatrix();
    // All four corners are needed, since under rotation any of them may hold an extreme.
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                             m.Apply({r.x + r.w, r.y + r.h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectMask::AcceptsHit(Vec2 worldPoint) const {
    const Vec2 p = WorldToDesign(worldPoint);
    const ClipRect c = DesignClip();
    return p.x >= c.x && p.x <= c.x + c.w && p.y >= c.y && p.y <= c.y + c.h;
}

}  // namespace engine
