#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandlers.h"
#include "engine/gfx/Renderer.h"

namespace engine {

// Clips the node's children to its rectangle (the screen-aligned bounds of it, so a
// rotated mask clips to its bounding box), for drawing and for pointer hits: a press
// outside falls through to what is visible there. Masks nest: a child mask clips within
// its parent's.
class RectMask : public Component, public IHitFilter {
  public:
    // The clip in design pixels for this node.
    ClipRect DesignClip() const;

    bool AcceptsHit(Vec2 worldPoint) const override;
};

}  // namespace engine
