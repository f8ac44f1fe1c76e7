#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Assets;
}

namespace settlement {

// The multiplier machine's strip: the strip picture holds one cell per multiplier, side by
// side, and is scrolled through its texture rectangle, whose x is in strip widths (values
// beyond 0..1 repeat the picture). The cell under the node's centre is the one shown as
// drawn, so a tween of the rectangle spins the strip.
class MultiplierStrip : public engine::Component {
  public:
    // Shows the strip picture on the node, whose width is the whole strip.
    void Build(const std::string& picture, engine::Assets& assets);

    void SetUvRect(engine::Rect uv);
    engine::Rect UvRect() const { return uv_; }

    // The rectangle x at which the strip stops with cell index centred after full turns,
    // with zeroPosIndex the strip offset of the centre position in cells.
    static float LandingX(int index, int turns, int zeroPosIndex, int cellCount);
    // The cell under the centre for a rectangle x.
    static int CentredCell(float x, int cellCount);
    // "×1.1", "×10".
    static std::string MultiplierText(float multiplier);

  private:
    engine::Rect uv_{0, 0, 1, 1};
};

}  // namespace settlement
