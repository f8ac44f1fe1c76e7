#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/gfx/Renderer.h"

namespace engine {

// Maps world space (y up, origin at the screen centre) to design pixels (y down, origin
// at the top-left corner).
inline constexpr Affine kWorldToDesign{1.0f, 0.0f, 0.0f, -1.0f, kDesignWidth / 2, kDesignHeight / 2};

inline Vec2 WorldToDesign(Vec2 world) {
    return kWorldToDesign.Apply(world);
}
inline Vec2 DesignToWorld(Vec2 design) {
    return {design.x - kDesignWidth / 2, kDesignHeight / 2 - design.y};
}

struct DrawContext {
    Renderer& renderer;
    Affine LocalToDesign(const Node& node) const { return kWorldToDesign * node.WorldMatrix(); }
};

// A component that draws its node. The scene renderer calls Draw for every enabled
// drawable of every active node, parents before children, siblings in order.
class Drawable : public Component {
  public:
    Drawable() { draws_ = true; }
    virtual void Draw(DrawContext& context) = 0;
};

}  // namespace engine
