/*
 * Computes the overlap of two clip rectangles; disjoint ones give zero width or height, never a
 * negative size.
 */
#include "engine/gfx/Renderer.h"

#include <algorithm>

namespace engine {

ClipRect ClipRect::Intersect(const ClipRect& o) const {
    float left = std::max(x, o.x), top = std::max(y, o.y);
    float right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace engine
