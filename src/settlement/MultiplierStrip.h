#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Assets;
}

namespace settlement {

// The multiplier machine's strip: one cell per multiplier, side by side, scrolled through a
// texture rectangle whose x is in strip widths (values beyond 0..1 wrap around). The cell
// under the strip's centre is the one shown as drawn. Cells are laid out again whenever
// the rectangle changes, so a tween of the rectangle spins the strip.
class MultiplierStrip : public engine::Component {
  public:
    // Builds the cells under the node, cellWidth design pixels each.
    void Build(const std::vector<float>& multipliers, float cellWidth, engine::Assets& assets);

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
    void Layout();

    engine::Rect uv_{0, 0, 1, 1};
    float cellWidth_ = 0;
    std::vector<engine::Node*> cells_;
};

}  // namespace settlement
