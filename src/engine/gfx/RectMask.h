#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/gfx/Renderer.h"

namespace engine {

class Node;

// Clips the node's children to its rectangle (the screen-aligned bounds of it, so a
// rotated mask clips to its bounding box). Masks nest: a child mask clips within its
// parent's.
class RectMask : public Component {
  public:
    // The clip in design pixels for this node.
    ClipRect DesignClip() const;

    // Whether a world point is inside every enabled mask above the node, i.e. whether the
    // node can be seen (and so pressed) there.
    static bool IsVisibleAt(const Node& node, Vec2 world);
};

}  // namespace engine
